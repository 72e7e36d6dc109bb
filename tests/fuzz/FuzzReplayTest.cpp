/*
 * Replays every stored fuzz input through its entry point as an ordinary Qt test. The data slot
 * walks the corpus and regressions folders under the source tree, which hold one subfolder per
 * entry name. It adds one row per file, carrying the entry's index in the list and the file's
 * path. The test slot then reads that file whole and passes its bytes to the entry.
 */
#include "FuzzEntries.h"
#include "TestRegistry.h"

#include <QDir>
#include <QTest>

namespace {

using Entry = void (*)(QByteArrayView);

// Each name is also a folder name under corpus and regressions; test rows store an index into this
// list rather than the function itself.
const QList<std::pair<QString, Entry>> entries = {
    {QStringLiteral("datafile"), FuzzEntries::dataFile}, {QStringLiteral("exchange"), FuzzEntries::exchange},
    {QStringLiteral("formats"), FuzzEntries::formats},   {QStringLiteral("xlsx"), FuzzEntries::xlsx},
    {QStringLiteral("csv"), FuzzEntries::csv},
};

} // namespace

// Every seed and every input that once found a fault goes through its target's entry again; a
// fault aborts the run with what differed.
class FuzzReplayTest : public QObject {
    Q_OBJECT

private slots:
    void inputsPass_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("path");
        const QDir fuzz(QStringLiteral(RUZODA_SOURCE_DIR "/fuzz"));
        for (const QString& folder : {QStringLiteral("corpus"), QStringLiteral("regressions")}) {
            for (int entry = 0; entry < entries.size(); ++entry) {
                const QDir inputs(fuzz.filePath(folder + u'/' + entries[entry].first));
                // Files are sorted by name so the rows keep a stable order; a folder that does not
                // exist lists nothing and adds no rows.
                for (const QString& name : inputs.entryList(QDir::Files, QDir::Name)) {
                    const QString row = folder + u'/' + entries[entry].first + u'/' + name;
                    QTest::newRow(qPrintable(row)) << entry << inputs.filePath(name);
                }
            }
        }
        // Checked after the loops because an absent corpus would otherwise leave no rows, and the
        // test would pass having replayed nothing.
        QVERIFY2(QDir(fuzz.filePath(QStringLiteral("corpus/datafile"))).exists(), "no fuzz corpus");
    }

    void inputsPass()
    {
        QFETCH(int, entry);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        // The entry gets the whole file at once; whether the row passes depends only on what
        // happens inside the entry.
        entries[entry].second(file.readAll());
    }
};

RUZODA_TEST(FuzzReplayTest)
#include "FuzzReplayTest.moc"
