#pragma once

#include "shared/DataFolder.h"

#include <QCommandLineParser>

// The program's command line: --data DIR names the data folder; --help and --version print their
// text, and --catalogue-import and --suggest run the price catalogue's commands, each ending the
// program without a window.
class CommandLine {
public:
    explicit CommandLine(const QStringList& arguments);

    // Help, version or a catalogue command asked for: run without opening a window, so without a
    // display.
    bool asksForText() const;
    // False when the program only prints (help, version, or the fault in the command line).
    bool opensWindows() const { return m_error.isEmpty() && !asksForText(); }
    // Prints the fault (exit code 2), the help or the version with the data folder, or runs the
    // catalogue command asked for; the program's exit code.
    int print() const;
    // The data folder of this run (the application object tells where the program file is).
    DataFolder dataFolder() const;

private:
    int runCatalogueCommand() const;

    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QCommandLineOption m_data;
    QCommandLineOption m_catalogueImport;
    QCommandLineOption m_suggest;
    QString m_error;
};
