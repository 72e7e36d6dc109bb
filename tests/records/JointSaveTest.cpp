// Several data files replaced as one: after a failing rename or a kill at any moment, all old or
// all new, never a mix.
#include "records/JointSave.h"
#include "ErrorOf.h"
#include "ImmutableFile.h"
#include "TableFixture.h"
#include "TestRegistry.h"
#include "records/SaveBatch.h"
#include "shared/AtomicFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

namespace {

const QList<const RecordSchema*> schemas{&Schemas::tender(), &Schemas::proposalItem(), &Schemas::supplier()};
const QString changedFields[] = {QStringLiteral("PREFEITURA"), QStringLiteral("MARCA"), QStringLiteral("RAZAO")};

// The files of the program's own making left in the data folder.
QStringList programFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.ruzoda-*")}, QDir::Files | QDir::Hidden);
}

// The text of the first `attribute="…"` in the file.
QByteArray firstValue(const QString& path, const QByteArray& attribute)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "missing";
    const QByteArray bytes = file.readAll();
    const qsizetype start = bytes.indexOf(' ' + attribute + "=\"");
    if (start < 0)
        return "none";
    const qsizetype from = start + attribute.size() + 3;
    return bytes.mid(from, bytes.indexOf('"', from) - from);
}

} // namespace

class JointSaveTest : public QObject {
    Q_OBJECT

private slots:
    // The rename of each data file in turn fails: the files are all as they were, the tables too,
    // nothing of the attempt is left, and the error says the save was undone.
    void aFailingRenameLeavesEveryFileAsItWas_data()
    {
        QTest::addColumn<int>("failing");
        QTest::newRow("pregao.xml") << 0;
        QTest::newRow("itens.xml") << 1;
        QTest::newRow("Fornecedor.xml") << 2;
    }

    void aFailingRenameLeavesEveryFileAsItWas()
    {
        QFETCH(int, failing);
        TableFixture files;
        files.writeDataFile(Schemas::tender(), {{{"NUM_PREGAO", "1"}}});
        files.writeDataFile(Schemas::proposalItem(), {{{"NUM_PREGAO", "1"}, {"Nitem", "1"}}});
        files.writeDataFile(Schemas::supplier(), {{{"Num_pregao", "1"}, {"RAZAO", "ACME"}}});
        std::vector<std::unique_ptr<Table>> tables;
        QList<QByteArray> before;
        for (const RecordSchema* schema : schemas) {
            tables.push_back(files.open(*schema));
            before.append(files.fileBytes(*schema));
        }
        const QString blocked = files.path(*schemas[failing]);
        const ImmutableFile block(blocked);
        if (!block.isSet())
            QSKIP("the file system here cannot make a file immutable");
        const QString error = errorOf([&] {
            SaveBatch batch({tables[0].get(), tables[1].get(), tables[2].get()});
            for (qsizetype i = 0; i < schemas.size(); ++i) {
                tables[i]->first();
                tables[i]->edit();
                tables[i]->setText(changedFields[i], QStringLiteral("NOVO"));
                tables[i]->post();
            }
            batch.commit();
        });
        QVERIFY2(error.endsWith(QStringLiteral(
                     "A última gravação foi interrompida e foi desfeita: pregao.xml, itens.xml, Fornecedor.xml.")),
                 qPrintable(error));
        QVERIFY2(error.startsWith(QStringLiteral("Não foi possível gravar o arquivo de dados %1: ").arg(blocked)),
                 qPrintable(error));
        for (qsizetype i = 0; i < schemas.size(); ++i) {
            QCOMPARE(files.fileBytes(*schemas[i]), before[i]);
            tables[i]->first();
            QCOMPARE(tables[i]->text(changedFields[i]), i == 2 ? QStringLiteral("ACME") : QString());
        }
        QCOMPARE(programFiles(QFileInfo(blocked).path()), QStringList());
    }

    // A copy replacing two files (10,000 rows) as one is killed at random moments: once what the
    // next start does has run, both files are from the same batch, and no record is left.
    void aKilledJointSaveIsUndoneAtTheNextStart()
    {
        TableFixture files;
        QList<QVariantMap> items;
        for (int i = 0; i < 10000; ++i)
            items.append({{"NUM_PREGAO", "1"}, {"Nitem", QString::number(i)}, {"MARCA", "0"}});
        const QString itemsPath = files.writeDataFile(Schemas::proposalItem(), items);
        const QString tendersPath =
            files.writeDataFile(Schemas::tender(), {{{"NUM_PREGAO", "1"}, {"PREFEITURA", "0"}}});
        const QString folder = QFileInfo(itemsPath).path();
        QRandomGenerator random(20261213);
        int generation = 0;
        int undone = 0;
        QElapsedTimer clock;
        clock.start();
        const int kills = 200;
        for (int kill = 0; kill < kills; ++kill) {
            QProcess copy;
            copy.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--batch-in-a-loop"), tendersPath, itemsPath, QString::number(generation)});
            QVERIFY(copy.waitForReadyRead(30000));
            QThread::usleep(random.bounded(60000));
            copy.kill();
            QVERIFY(copy.waitForFinished(30000));
            undone += JointSave::recover(folder).isEmpty() ? 0 : 1;
            const QByteArray city = firstValue(tendersPath, "PREFEITURA");
            QVERIFY2(
                city == firstValue(itemsPath, "MARCA"),
                qPrintable(QStringLiteral("kill %1: %2 and %3").arg(kill).arg(city, firstValue(itemsPath, "MARCA"))));
            QVERIFY(QDir(folder).entryList({QStringLiteral("*.ruzoda-batch")}, QDir::Files | QDir::Hidden).isEmpty());
            generation = city.toInt();
        }
        qInfo("%d kills: %d joint saves undone at the next start, %d batches done; %lld ms", kills, undone, generation,
              clock.elapsed());
        QVERIFY(generation > 0);
    }
};

RUZODA_TEST(JointSaveTest)
#include "JointSaveTest.moc"
