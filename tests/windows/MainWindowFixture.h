#pragma once

#include "ScriptedDesktop.h"
#include "book/ProposalBook.h"
#include "records/Schemas.h"
#include "windows/ProgramWindows.h"
#include "windows/main/MainWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantMap>
#include <memory>

// A program folder with its schema folder, and the program's windows started on it.
class MainWindowFixture {
public:
    MainWindowFixture(const QList<QVariantMap>& tenders = {}, const QList<QVariantMap>& items = {},
                      const QList<QVariantMap>& suppliers = {});

    QString dataFile(const RecordSchema& schema) const;
    ProgramWindows& create();
    // Creates the windows, shows the main window and waits until it is on the screen.
    MainWindow& start();
    MainWindow& mainWindow() const { return m_windows->mainWindow(); }
    ProposalBook& book() const { return m_windows->book(); }
    template <typename T> T* control(const char* name) const
    {
        return mainWindow().findChild<T*>(QString::fromLatin1(name));
    }

    ScriptedDesktop desktop;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ProgramWindows> m_windows;
};

// Closes each modal window as soon as it is shown, noting its name.
class ModalCloser : public QObject {
public:
    ModalCloser();
    QStringList seen;

private:
    QTimer m_timer;
};
