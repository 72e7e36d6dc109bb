#pragma once

#include <QString>

// The folder that holds the three data files, and the empty data files a new one starts from.
class DataFolder {
public:
    explicit DataFolder(QString path, QString templatePath = {});

    // The folder for this run: `requested` when given; else the folder "schema" beside the program
    // file when there is one (a build or a portable copy); else "schema" in the user's application
    // data folder. The template of the last two is the installed share/ruzoda/schema beside the
    // program's folder, or the empty data files built into the program where none is installed.
    static DataFolder choose(const QString& programFolder, const QString& requested);

    const QString& path() const { return m_path; }
    QString filePath(const QString& fileName) const;

    // Creates the folder when it is missing and copies into it each template data file it lacks;
    // an existing file is never replaced. Fails, naming the folder, when it cannot be created or
    // written.
    void prepare() const;

private:
    void copyMissingFile(const QString& fileName) const;

    QString m_path;
    QString m_templatePath;
};
