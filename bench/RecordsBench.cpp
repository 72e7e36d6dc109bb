// Figures for the table store: saving after one post, opening, memory, and grouped saves.
#include "SampleData.h"
#include "Timing.h"
#include "records/FileIdentity.h"
#include "records/SaveBatch.h"
#include "records/Schemas.h"
#include "records/Table.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Samples per figure. saveAfterOnePost takes two saves and two floor writes for each sample.
constexpr int runs = 31;

// Sets a price that differs every round, 2.5 for round 0 and 5.5 for round 3, so each post changes
// the current row.
void quoteOnce(Table& table, int round)
{
    table.edit();
    table.setFloat(u"PR_UNITA", 2.5 + round);
    table.post();
}

// One write of `bytes` through QSaveFile: what no save of them can beat.
// One write of `bytes` through QSaveFile: what no save of them can beat.
double plainWrite(const QString& path, const QByteArray& bytes)
{
    return timeRuns(1,
                    [&] {
                        // QSaveFile writes to a temporary file and replaces the target only on
                        // commit(). Unbuffered hands each write straight to the file.
                        QSaveFile out(path);
                        out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
                        out.write(bytes);
                        out.commit();
                    })
        .first();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void saveAfterOnePost(const QTemporaryDir& dir, int items)
{
    const QString path = dir.filePath(QStringLiteral("itens-%1.xml").arg(items));
    const QString plainPath = dir.filePath(QStringLiteral("plain.xml"));
    writeProposalItems(path, items);
    auto table = openProposalItems(path);
    // The last row is the one quoted, both here and after each reopening.
    table->last();
    int round = 0;
    // Each save is timed beside a plain write of the bytes it wrote, so that both meet the same
    // disk; each first save comes right after the table is opened again.
    QList<double> saves;
    QList<double> firstSaves;
    QList<double> floors;
    for (int i = 0; i < runs; ++i) {
        // round grows with every post, so all 62 posts set a different price.
        saves += timeRuns(1, [&] { quoteOnce(*table, round++); });
        // The floor rewrites exactly the bytes this save left in the file, into a neighbouring
        // file in the same folder.
        floors += plainWrite(plainPath, fileBytes(path));
        // Closing and reopening makes the next post the first save of a freshly opened table.
        table->close();
        table->open();
        table->last();
        firstSaves += timeRuns(1, [&] { quoteOnce(*table, round++); });
        floors += plainWrite(plainPath, fileBytes(path));
    }
    const double save = median(saves);
    const double firstSave = median(firstSaves);
    const double floor = median(floors);
    std::printf("%5d items (%.1f MB file), floor: one QSaveFile write of the same bytes %.2f ms\n", items,
                fileBytes(path).size() / 1e6, floor);
    std::printf("  save after one post: median %.2f ms, %.2f x the floor (goal 1.5 x)\n", save, save / floor);
    std::printf("  first save after opening: median %.2f ms, %.2f x the floor (goal 3 x)\n", firstSave,
                firstSave / floor);
}

// The median time to open the table on the data file at `path`.
double openTime(const QString& path)
{
    // One table is reused: each run closes it and opens it again on the same file.
    Table table(Schemas::proposalItem(), QStringLiteral("IBProposta"));
    table.setDataFile(path);
    return median(timeRuns(runs, [&] {
        table.close();
        table.open();
    }));
}

// The rows of a data file as a hand edit leaves them: indented with a tab, the first field last.
QByteArray writtenOtherwise(const QByteArray& bytes)
{
    QByteArray other;
    // Splitting on '\n', adding one back after each line and then chopping the last keeps the line
    // count, and whether the file ended in a line end.
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.startsWith("    <row ")) {
            // firstEnd points just past the closing quote of the first attribute. For `    <row
            // a="1" b="2"/>`, firstEnd is 14. The slice from 15 without the final "/>" gives
            // b="2", and the slice from 9 gives a="1", so the row becomes a tab plus `<row b="2"
            // a="1"/>`. Rows are taken to end in "/>".
            const qsizetype firstEnd = line.indexOf("\" ") + 1;
            other += "\t<row " + line.sliced(firstEnd + 1, line.size() - firstEnd - 3) + ' '
                     + line.sliced(9, firstEnd - 9) + "/>";
        } else {
            other += line;
        }
        other += '\n';
    }
    other.chop(1);
    return other;
}

void openTenThousand(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("open.xml"));
    const QString otherPath = dir.filePath(QStringLiteral("open-other.xml"));
    writeProposalItems(path, 10000);
    QFile other(otherPath);
    other.open(QIODevice::WriteOnly);
    other.write(writtenOtherwise(fileBytes(path)));
    other.close();
    const double open = openTime(path);
    // The floor only reads the same file's bytes, with no parsing.
    const double floor = median(timeRuns(runs, [&] { fileBytes(path); }));
    std::printf("opening 10000 items: median %.2f ms (goal < 25 ms); floor: reading the file's bytes %.2f ms\n", open,
                floor);
    std::printf("opening 10000 items written otherwise (indented with a tab, the first field last): median %.2f ms\n",
                openTime(otherPath));
}

void groupedSaves(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("batch.xml"));
    // Starts from an empty data file and records its identity, to see later whether the posts
    // rewrote it.
    writeProposalItems(path, 0);
    auto table = openProposalItems(path);
    const std::optional<FileIdentity> before = FileIdentity::ofPath(path);
    double posting = 0;
    double committing = 0;
    bool rewrittenDuringBatch = false;
    {
        // The batch lives until the end of this block, after the timed commit.
        SaveBatch batch({table.get()});
        posting = timeRuns(1, [&] {
                      for (int i = 0; i < 10000; ++i) {
                          table->insert();
                          table->setText(u"Nitem", QString::number(i));
                          table->setText(u"DESCRICAO", QStringLiteral("ITEM %1").arg(i));
                          table->setFloat(u"QTD", i);
                          table->post();
                      }
                  }).first();
        // A changed identity means the file was rewritten while the batch was still open.
        rewrittenDuringBatch = FileIdentity::ofPath(path) != before;
        committing = timeRuns(1, [&] { batch.commit(); }).first();
    }
    const QString unbatchedPath = dir.filePath(QStringLiteral("unbatched.xml"));
    writeProposalItems(unbatchedPath, 0);
    auto unbatched = openProposalItems(unbatchedPath);
    // The contrast posts a tenth as many rows, and each sets only Nitem.
    const double oneByOne = timeRuns(1, [&] {
                                for (int i = 0; i < 1000; ++i) {
                                    unbatched->insert();
                                    unbatched->setText(u"Nitem", QString::number(i));
                                    unbatched->post();
                                }
                            }).first();
    std::printf("10000 posts in one save batch: posting %.1f ms, the one save at the end %.1f ms, "
                "file rewritten before the commit: %s\n",
                posting, committing, rewrittenDuringBatch ? "yes" : "no");
    std::printf("for contrast, 1000 posts each saved at once: %.1f ms\n", oneByOne);
}

// Run in a child process, so that each figure is that process's own peak.
int holdItems(const QString& path)
{
    auto table = openProposalItems(path);
    // The peak is read after one post, so the figure covers a post as well as the opening.
    quoteOnce(*table, 0);
    std::printf("%.2f\n", peakMemoryMiB());
    return 0;
}

void memory(const QTemporaryDir& dir)
{
    const QString empty = dir.filePath(QStringLiteral("mem-empty.xml"));
    const QString full = dir.filePath(QStringLiteral("mem-full.xml"));
    // The smaller file holds one item, not none, so the printed difference is the cost of the
    // other 9,999 items.
    writeProposalItems(empty, 1);
    writeProposalItems(full, 10000);
    const double emptyPeak = childPeakMemoryMiB({QStringLiteral("--hold"), empty});
    const double fullPeak = childPeakMemoryMiB({QStringLiteral("--hold"), full});
    std::printf("peak memory: %.1f MiB with 10000 items, %.1f MiB with one item: %.1f MiB more\n", fullPeak, emptyPeak,
                fullPeak - emptyPeak);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // A child is started with exactly "--hold" and a path, and it only prints its peak.
    if (app.arguments().size() == 3 && app.arguments().at(1) == u"--hold")
        return holdItems(app.arguments().at(2));
    QTemporaryDir dir;
    saveAfterOnePost(dir, 1000);
    saveAfterOnePost(dir, 10000);
    openTenThousand(dir);
    groupedSaves(dir);
    memory(dir);
    return 0;
}
