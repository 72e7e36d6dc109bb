#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo as software centres read them.
#   validate-desktop-files.sh <desktop entry> <metainfo>
# Exits 77 (skipped) when desktop-file-utils or appstream is not installed.
set -euo pipefail
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
desktop-file-validate "$1"
appstreamcli validate --no-net "$2"
