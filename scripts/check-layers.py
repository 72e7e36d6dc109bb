#!/usr/bin/env python3
"""Fails when a source includes a folder its layer may not see, or a layer without windows includes
a widget header. Usage: check-layers.py <widget header folder>...

Headers are included by their path from src/, so the folder of every include is known."""
import os
import re
import subprocess
import sys

# Each folder of src/ and the folders it may include besides its own, lowest layer first.
LAYERS = {
    'shared': [],
    'shared/widgets': ['shared'],
    'records': ['shared'],
    'quotes': ['shared', 'records'],
    'quotes/sheet': ['shared', 'records', 'quotes'],
    'exchange': ['shared', 'records'],
    'catalogue': ['shared', 'records', 'exchange'],
    'report': ['shared', 'records'],
    'report/preview': ['shared', 'shared/widgets', 'records', 'report'],
    'documents': ['shared', 'records', 'quotes', 'report'],
    'book': ['shared', 'records', 'quotes', 'exchange', 'catalogue', 'documents'],
    'windows/controls': ['shared', 'shared/widgets', 'records'],
}
# A window sees everything below the windows, the controls and the price sheet's commands, never
# another window: windows meet only through the proposal book and ProgramWindows.
BELOW_WINDOWS = ['shared', 'shared/widgets', 'records', 'quotes', 'quotes/sheet', 'exchange', 'catalogue', 'report',
                 'report/preview', 'documents', 'book', 'windows/controls', 'windows/sheet']
WINDOWS = ['main', 'editor', 'supplier', 'report', 'letter', 'search', 'grid', 'sheet', 'catalogue']
for window in WINDOWS:
    LAYERS['windows/' + window] = BELOW_WINDOWS
LAYERS['windows'] = sorted(set(BELOW_WINDOWS + ['windows/' + w for w in WINDOWS]))
# Layers that make no window.
WITHOUT_WIDGETS = ['shared', 'records', 'quotes', 'quotes/sheet', 'exchange', 'catalogue', 'report', 'documents',
                   'book']


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    os.chdir(root)
    widget_headers = set()
    for folder in sys.argv[1:]:
        widget_headers.update(name for name in os.listdir(folder) if name.startswith('Q'))
    faults = []
    sources = subprocess.check_output(['git', 'ls-files', 'src/*.h', 'src/*.cpp']).decode().split()
    for path in sources:
        folder = os.path.relpath(os.path.dirname(path), 'src')
        if folder not in LAYERS:
            faults.append('%s: the folder %s has no layer' % (path, folder))
            continue
        allowed = set(LAYERS[folder] + [folder])
        with open(path, encoding='utf-8') as source:
            text = source.read()
        for included in re.findall(r'^#include "([^"]+)"', text, re.M):
            if '/' not in included:
                faults.append('%s: "%s" is not included by its path from src/' % (path, included))
            elif os.path.dirname(included) not in allowed:
                faults.append('%s: %s may not include %s' % (path, folder, included))
        if folder in WITHOUT_WIDGETS:
            for included in re.findall(r'^#include <([^>]+)>', text, re.M):
                if os.path.basename(included) in widget_headers:
                    faults.append('%s: %s makes no window, yet includes <%s>' % (path, folder, included))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
