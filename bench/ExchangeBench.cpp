// Import of the municipality's files and writing of the return files, through the whole operation.
#include "SampleData.h"
#include "ScriptedDesktop.h"
#include "Timing.h"
#include "exchange/ExchangeContext.h"
#include "exchange/Import.h"
#include "exchange/ReturnFiles.h"
#include "records/Schemas.h"
#include "records/Table.h"
#include "shared/AppError.h"
#include "shared/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Sample count for each import size, for the floor and for the return files.
constexpr int runs = 11;

// A file that cannot be opened reads as an empty array.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Each line is "|"-separated and ends in CRLF, and toLatin1 gives its accented letters one byte
// each. Item 7 becomes "045/2015|00007|100007|...|MARCA|8|CX", with the same tender number the
// tender file carries.
QString writeItemFile(const QString& path, int items)
{
    QByteArray bytes;
    for (int i = 1; i <= items; ++i)
        bytes += QStringLiteral(
                     "045/2015|%1|%2|CANETA ESFEROGR\u00C1FICA AZUL PONTA M\u00C9DIA CAIXA COM 50|MARCA|%3|CX\r\n")
                     .arg(i, 5, 10, QChar(u'0'))
                     .arg(100000 + i)
                     .arg(i % 500 + 1)
                     .toLatin1();
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The three tables on a sample schema folder, as the program holds them.
struct Program {
    explicit Program(const QString& folder)
    {
        writeSampleSchemaFolder(folder, 0);
        // Each table uses folder/schema/ plus its schema's data file name, and saves after every
        // post as the program does. Any post made during a timed import therefore also writes its
        // file.
        for (Table* table : {&tenders, &items, &suppliers}) {
            table->setDataFile(folder + QStringLiteral("/schema/") + table->schema().dataFileName());
            table->setAfterPost([](Table& posted) { posted.save(); });
            table->open();
        }
    }
    ExchangeContext context()
    {
        // The last member is a callback that ignores the text it is given.
        return {tenders, items, suppliers, desktop, open, save, [](const QString&) {}};
    }

    Table tenders{Schemas::tender(), QStringLiteral("IBpregao")};
    Table items{Schemas::proposalItem(), QStringLiteral("IBProposta")};
    Table suppliers{Schemas::supplier(), QStringLiteral("IBFornecedor")};
    ScriptedDesktop desktop;
    FileDialogSettings open;
    FileDialogSettings save;
};

// The input files are written once. Each run imports into a fresh Program, so it starts from the
// same sample data rather than from the previous run's rows.
double import(const QTemporaryDir& dir, int items)
{
    const QString tenderFile = dir.filePath(QStringLiteral("pregao.for"));
    QFile tender(tenderFile);
    tender.open(QIODevice::WriteOnly);
    tender.write("045/2015|10/03/2015|PREFEITURA MUNICIPAL DE EXEMPLO|98.765.432/0001-98|20/03/2015\r\n");
    tender.close();
    const QString itemFile = writeItemFile(dir.filePath(QStringLiteral("itens-%1.for").arg(items)), items);
    QList<double> samples;
    QStringList dataFiles;
    for (int run = 0; run < runs; ++run) {
        // Folders such as "import-10000-3" keep every run's data files apart.
        Program program(dir.filePath(QStringLiteral("import-%1-%2").arg(items).arg(run)));
        program.desktop.openAnswers = {tenderFile, itemFile};
        ExchangeContext context = program.context();
        samples.append(timeRuns(1, [&] { importMunicipalityFiles(context); }).first());
        // Only the last run's data file paths are kept, and their bytes after an import feed the
        // floor.
        dataFiles = {program.tenders.dataFile(), program.items.dataFile(), program.suppliers.dataFile()};
    }
    QList<QByteArray> dataBytes;
    for (const QString& path : std::as_const(dataFiles))
        dataBytes.append(readAll(path));
    // What no import can beat: reading its two files, and writing each data file once.
    const double floor = median(timeRuns(runs, [&] {
        readAll(tenderFile);
        readAll(itemFile);
        // Every data file is written over the same plain.xml, so the floor pays one atomic write
        // per data file.
        for (const QByteArray& bytes : std::as_const(dataBytes))
            writeFileAtomically(dir.filePath(QStringLiteral("plain.xml")), bytes, QStringLiteral("o arquivo"));
    }));
    const double result = median(samples);
    std::printf("import of %5d items: median %.1f ms; floor: reading both files and writing each data file once "
                "%.2f ms\n",
                items, result, floor);
    return result;
}

void returnFiles(const QTemporaryDir& dir)
{
    Program program(dir.filePath(QStringLiteral("return")));
    // The items table is closed while its data file is replaced by 10,000 sample items, then
    // opened again to load them.
    program.items.close();
    writeProposalItems(program.items.dataFile(), 10000);
    program.items.open();
    ExchangeContext context = program.context();
    const double written = median(timeRuns(runs, [&] {
        // Three save paths are queued on every run, one for each return file, so all 11 runs have
        // answers.
        for (const char* name : {"1.for", "2.for", "3.for"})
            program.desktop.saveAnswers.append(dir.filePath(QString::fromLatin1(name)));
        writeReturnFiles(context);
    }));
    // The size is that of 2.for as the last run left it, in millions of bytes.
    std::printf("the three return files for 10000 items: median %.1f ms (%.1f MB proposal file)\n", written,
                QFile(dir.filePath(QStringLiteral("2.for"))).size() / 1e6);
}

// Run in a child process, so that the figure is that process's own peak: an import whose item
// file is `itemFile`, refused or not.
int importPeak(const QString& itemFile)
{
    // The child uses its own temporary directory, so its files stay apart from the parent's.
    QTemporaryDir dir;
    const QString tenderFile = dir.filePath(QStringLiteral("pregao.for"));
    QFile tender(tenderFile);
    tender.open(QIODevice::WriteOnly);
    tender.write("045/2015|10/03/2015|PREFEITURA MUNICIPAL DE EXEMPLO|98.765.432/0001-98|20/03/2015\r\n");
    tender.close();
    Program program(dir.filePath(QStringLiteral("peak")));
    program.desktop.openAnswers = {tenderFile, itemFile};
    ExchangeContext context = program.context();
    // An AppError from a refused file is swallowed, so the peak is still printed as a bare number
    // on standard output.
    try {
        importMunicipalityFiles(context);
    } catch (const AppError&) {
    }
    std::printf("%.2f\n", peakMemoryMiB());
    return 0;
}

QString lineEndsFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Blocks are at most 1 MiB. The 100 MiB file takes 100 writes of 1 MiB, and the one-byte file
    // takes a single write of one line end. Only whole blocks are written, which lands exactly on
    // both sizes used here.
    const QByteArray block(std::min<qint64>(bytes, 1024 * 1024), '\n');
    for (qint64 written = 0; written < bytes; written += block.size())
        file.write(block);
    return path;
}

void lineEndsMemory(const QTemporaryDir& dir)
{
    const QString largeFile = lineEndsFile(dir.filePath(QStringLiteral("line-ends.for")), 100 * 1024 * 1024);
    const QString smallFile = lineEndsFile(dir.filePath(QStringLiteral("one-line-end.for")), 1);
    // Each import runs in its own child started with --import-peak, so the large file's peak
    // cannot carry over to the small one.
    const double large = childPeakMemoryMiB({QStringLiteral("--import-peak"), largeFile});
    const double small = childPeakMemoryMiB({QStringLiteral("--import-peak"), smallFile});
    std::printf("peak memory of an import refused at line 1: %.1f MiB for a 100 MiB file of line ends, "
                "%.1f MiB for a file of one line end\n",
                large, small);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // A child is started with exactly this flag and a path. It only measures the peak and then
    // exits.
    if (app.arguments().size() == 3 && app.arguments().at(1) == u"--import-peak")
        return importPeak(app.arguments().at(2));
    QTemporaryDir dir;
    lineEndsMemory(dir);
    import(dir, 1000);
    // The 1,000-item import before this prints its figure but feeds no goal. The 10,000-item time
    // is the base the 50,000-item time is divided by, so a ratio of 5 would mean linear growth.
    const double tenThousand = import(dir, 10000);
    const double fiftyThousand = import(dir, 50000);
    std::printf("goals: 10000 items in < 25 ms (%.1f ms); 50000 items in <= 5.2 x the time of 10000 (%.2f x)\n",
                tenThousand, fiftyThousand / tenThousand);
    returnFiles(dir);
    return 0;
}
