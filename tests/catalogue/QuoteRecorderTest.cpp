// The price catalogue following the proposal items as they are quoted: one item at a time, many
// at once in one write, and nothing of work the tables put back.
#include "catalogue/QuoteRecorder.h"
#include "TableFixture.h"
#include "TestRegistry.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/PriceCatalogue.h"
#include "catalogue/Sqlite.h"
#include "quotes/QuoteBatch.h"
#include "records/ControlsSuspended.h"
#include "records/SaveBatch.h"

#include <QTest>

namespace {

struct Program {
    Program()
    {
        files.writeDataFile(Schemas::tender(), {{{"NUM_PREGAO", "045/2026"},
                                                 {"DATA", QDate(2026, 12, 1)},
                                                 {"PREFEITURA", "PREFEITURA MUNICIPAL DE CAMPINAS"},
                                                 {"CNPJ_PREF", "46.068.425/0001-33"}}});
        QList<QVariantMap> rows;
        for (const char* number : {"1", "2", "3"})
            rows.append({{"NUM_PREGAO", "045/2026"},
                         {"Nitem", QString::fromLatin1(number)},
                         {"DESCRICAO", QStringLiteral("CANETA ESFEROGRAFICA AZUL %1").arg(number)},
                         {"QTD", 10.0}});
        files.writeDataFile(Schemas::proposalItem(), rows);
        tenders = files.open(Schemas::tender(), QStringLiteral("IBpregao"));
        items = files.open(Schemas::proposalItem());
        recorder = std::make_unique<QuoteRecorder>(*tenders, *items, writer);
    }

    // The lines in the catalogue once the writer has written what it was given.
    qint64 lineCount()
    {
        writer.waitUntilWritten();
        return catalogue.lineCount();
    }

    TableFixture files;
    std::unique_ptr<Table> tenders;
    std::unique_ptr<Table> items;
    QTemporaryDir folder;
    PriceCatalogue catalogue{folder.filePath(PriceCatalogue::fileName)};
    QStringList failures;
    CatalogueWriter writer{folder.filePath(PriceCatalogue::fileName),
                           [this](const QString& error) { failures.append(error); }};
    std::unique_ptr<QuoteRecorder> recorder;
};

} // namespace

class QuoteRecorderTest : public QObject {
    Q_OBJECT

private slots:
    // Quoted, the item is suggested from the tender it was quoted in; set back to not quoted, it
    // no longer is.
    void oneItemAtATime()
    {
        Program program;
        QuoteBatch::apply(*program.items, {{0, QStringLiteral("BIC"), 1.25}});
        QCOMPARE(program.lineCount(), 1);
        const std::optional<Suggestion> suggestion =
            program.catalogue.suggest({"46.068.425/0001-33", {}, "CANETA ESFEROGRAFICA AZUL 1", "UN"});
        QVERIFY(suggestion);
        QCOMPARE(suggestion->line.brand, QStringLiteral("BIC"));
        QCOMPARE(suggestion->line.municipality, QStringLiteral("PREFEITURA MUNICIPAL DE CAMPINAS"));
        QCOMPARE(suggestion->line.tenderDate, QDate(2026, 12, 1));
        program.items->moveTo(0);
        program.items->edit();
        program.items->setText(u"STATUS", QStringLiteral("NÃO COTOU"));
        program.items->post();
        QCOMPARE(program.lineCount(), 0);
        QVERIFY(program.failures.isEmpty());
    }

    // Work over many items is written once it ends, as one transaction.
    void manyItemsAtOnce()
    {
        Program program;
        {
            const ControlsSuspended suspended({program.items.get()});
            QuoteBatch::apply(*program.items, {{0, QStringLiteral("BIC"), 1.25},
                                               {1, QStringLiteral("FABER"), 1.5},
                                               {2, QStringLiteral("PILOT"), 2.0}});
            QCOMPARE(program.lineCount(), 0);
        }
        QCOMPARE(program.lineCount(), 3);
    }

    // A batch cut short puts the items back as they were: the catalogue stays as it was too.
    void workPutBackIsNotRecorded()
    {
        Program program;
        {
            SaveBatch batch({program.items.get()});
            QuoteBatch::apply(*program.items, {{0, QStringLiteral("BIC"), 1.25}, {1, QStringLiteral("FABER"), 1.5}});
        }
        QCOMPARE(program.items->postedValue(0, program.items->schema().fieldIndex(u"MARCA")).toString().trimmed(),
                 QString());
        QCOMPARE(program.lineCount(), 0);
    }

    // A catalogue that cannot be written is said once, on the window's thread, and the quotes go
    // on being posted.
    void aCatalogueThatCannotBeWrittenIsSaidOnce()
    {
        Program program;
        SqliteDatabase(program.folder.filePath(PriceCatalogue::fileName))
            .execute("DROP TABLE words; DROP TABLE lines;");
        QuoteBatch::apply(*program.items, {{0, QStringLiteral("BIC"), 1.25}});
        QuoteBatch::apply(*program.items, {{1, QStringLiteral("FABER"), 1.5}});
        program.writer.waitUntilWritten();
        QTRY_COMPARE(program.failures.size(), 1);
        QCOMPARE(program.items->postedValue(1, program.items->schema().fieldIndex(u"MARCA")).toString().trimmed(),
                 QStringLiteral("FABER"));
    }
};

RUZODA_TEST(QuoteRecorderTest)
#include "QuoteRecorderTest.moc"
