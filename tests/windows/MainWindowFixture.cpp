/*
 * Sets up the program folder for window tests. The constructor writes the tender, item and
 * supplier data files into a "schema" subfolder of a temporary directory and points the scripted
 * desktop there; create then builds the program's windows on that desktop, and start shows the
 * main window. ModalCloser polls for modal windows and ends each one it finds.
 */
#include "MainWindowFixture.h"

#include "DataFiles.h"

#include <QDialog>
#include <QDir>
#include <QTest>

MainWindowFixture::MainWindowFixture(const QList<QVariantMap>& tenders, const QList<QVariantMap>& items,
                                     const QList<QVariantMap>& suppliers)
{
    // The schema folder must exist before the data files are written into it.
    QDir(m_dir.path()).mkpath(QStringLiteral("schema"));
    desktop.folder = m_dir.filePath(QStringLiteral("schema"));
    writeDataFile(dataFile(Schemas::tender()), Schemas::tender(), tenders);
    writeDataFile(dataFile(Schemas::proposalItem()), Schemas::proposalItem(), items);
    writeDataFile(dataFile(Schemas::supplier()), Schemas::supplier(), suppliers);
}

QString MainWindowFixture::dataFile(const RecordSchema& schema) const
{
    return m_dir.filePath(QStringLiteral("schema/") + schema.dataFileName());
}

ProgramWindows& MainWindowFixture::create()
{
    m_windows = std::make_unique<ProgramWindows>(desktop);
    return *m_windows;
}

MainWindow& MainWindowFixture::start()
{
    // start builds the windows only when create has not run yet, so a fixture that called create
    // first keeps those same windows.
    if (!m_windows)
        create();
    mainWindow().show();
    mainWindow().activateWindow();
    // Only a warning, so that the test goes on and reports its own failing checks.
    if (!QTest::qWaitForWindowExposed(&mainWindow()))
        qWarning("the main window was not exposed");
    return mainWindow();
}

ModalCloser::ModalCloser()
{
    // The timer polls every 5 ms. Its timeouts also fire inside a modal window's own event loop,
    // so a modal is closed while the code that opened it is still waiting.
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen.append(modal->objectName());
            // As a program step would end it: the supplier registration refuses a close request
            // while its record is being edited.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    m_timer.start();
}
