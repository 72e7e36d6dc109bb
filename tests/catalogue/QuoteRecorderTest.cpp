// The price catalogue following the proposal items as they are quoted: one item at a time, and
// many at once in one write.
#include "catalogue/QuoteRecorder.h"
#include "TableFixture.h"
#include "TestRegistry.h"
#include "catalogue/PriceCatalogue.h"
#include "quotes/QuoteBatch.h"
#include "records/ControlsSuspended.h"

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
        recorder = std::make_unique<QuoteRecorder>(*tenders, *items, catalogue,
                                                   [this](const QString& error) { failures.append(error); });
    }

    TableFixture files;
    std::unique_ptr<Table> tenders;
    std::unique_ptr<Table> items;
    QTemporaryDir folder;
    PriceCatalogue catalogue{folder.filePath(PriceCatalogue::fileName)};
    QStringList failures;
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
        QCOMPARE(program.catalogue.lineCount(), 1);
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
        QCOMPARE(program.catalogue.lineCount(), 0);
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
            QCOMPARE(program.catalogue.lineCount(), 0);
        }
        QCOMPARE(program.catalogue.lineCount(), 3);
    }
};

RUZODA_TEST(QuoteRecorderTest)
#include "QuoteRecorderTest.moc"
