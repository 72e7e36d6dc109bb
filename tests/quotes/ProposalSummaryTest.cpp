// Where the proposal stands, kept up to date row by row.
#include "quotes/ProposalSummary.h"
#include "TableFixture.h"
#include "TestRegistry.h"
#include "quotes/ItemQuote.h"
#include "quotes/QuoteBatch.h"
#include "records/SaveBatch.h"
#include "shared/Formats.h"
#include "shared/Money.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

QVariantMap item(int number, const char* status = nullptr, double total = 0)
{
    QVariantMap row{{"NUM_PREGAO", "9/2026"}, {"Nitem", QString::number(number)}, {"QTD", 1}};
    if (status)
        row.insert({{"STATUS", status}, {"PR_TOTAL", total}});
    return row;
}

} // namespace

class ProposalSummaryTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Formats::applyProcessFormats(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Only "COTOU" items count as quoted and add their total, each rounded to centavos (half away
    // from zero) before it is added; a blank or "NÃO COTOU" item is not quoted, whatever total it
    // holds. A total too large to be money is not added into a wrong value.
    void countsAndTotalAsLoaded()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(),
                            {item(1, "COTOU", 1234.56), item(2, "NÃO COTOU", 7), item(3), item(4, "COTOU", 0.004),
                             item(5, "COTOU", 0.005), item(6, "COTOU", 0.005), item(7, "COTOU", 2473342.155)});
        auto items = files.open(Schemas::proposalItem());
        ProposalSummary summary(*items);
        QCOMPARE(summary.quotedCount(), 5);
        QCOMPARE(summary.notQuotedCount(), 2);
        QCOMPARE(summary.totalCentavos(), 123456 + 1 + 1 + 247334216);
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 5 · Não cotados: 2 · Total: R$ 2.474.576,74"));

        items->moveTo(0);
        items->edit();
        items->setFloat(u"PR_TOTAL", 1e13);
        items->post();
        QCOMPARE(summary.totalCentavos(), std::nullopt);
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 5 · Não cotados: 2 · Total: grande demais"));
        items->edit();
        items->setFloat(u"PR_TOTAL", 1);
        items->post();
        QCOMPARE(summary.totalCentavos(), 100 + 1 + 1 + 247334216);
    }

    // Each post, insert and delete takes away and adds only its row's share; rows loaded or put
    // back by a failed batch are counted again. A change is announced with the new text, a batch's
    // changes once, when it ends.
    void followsEveryChangeOfTheTable()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {item(1), item(2), item(3)});
        auto items = files.open(Schemas::proposalItem());
        ProposalSummary summary(*items);
        QSignalSpy changed(&summary, &ProposalSummary::changed);
        QuoteBatch::apply(*items, {{0, {}, 2.5}, {2, {}, 0.0}});
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 1 · Não cotados: 2 · Total: R$ 2,50"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().first().toString(), summary.text());

        items->insert();
        items->setText(u"Nitem", QStringLiteral("4"));
        items->setText(u"STATUS", QuoteRules::quoted);
        items->setFloat(u"PR_TOTAL", 10);
        items->post();
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 2 · Não cotados: 2 · Total: R$ 12,50"));
        items->moveTo(0);
        items->deleteRow();
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 1 · Não cotados: 2 · Total: R$ 10,00"));
        {
            SaveBatch batch({items.get()});
            items->moveTo(0);
            items->edit();
            items->setText(u"STATUS", QuoteRules::quoted);
            items->setFloat(u"PR_TOTAL", 5);
            items->post();
            QCOMPARE(summary.quotedCount(), 2);
        } // not committed: put back
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 1 · Não cotados: 2 · Total: R$ 10,00"));
        items->close();
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 0 · Não cotados: 0 · Total: R$ 0,00"));
    }

    // Thousands of prices changed one by one: the total is always that of a summary counted afresh,
    // and the sum of the items' totals each rounded to centavos.
    void theTotalNeverDrifts()
    {
        TableFixture files;
        QList<QVariantMap> rows;
        for (int i = 0; i < 300; ++i)
            rows.append(item(1000 + i));
        files.writeDataFile(Schemas::proposalItem(), rows);
        auto items = files.open(Schemas::proposalItem());
        items->setAfterPost({});
        ProposalSummary summary(*items);
        QRandomGenerator random(14);
        for (int step = 0; step < 3000; ++step) {
            items->moveTo(int(random.bounded(300)));
            items->edit();
            ItemQuote::apply(*items, {-1, {}, random.bounded(2) ? 0.1 * random.bounded(100000) : 0.0});
            items->post();
        }
        const ProposalSummary fresh(*items);
        QCOMPARE(summary.quotedCount(), fresh.quotedCount());
        QCOMPARE(summary.totalCentavos(), fresh.totalCentavos());
        qint64 plain = 0;
        for (int row = 0; row < items->recordCount(); ++row)
            if (items->postedValue(row, Schemas::proposalItem().fieldIndex(u"STATUS")) == QuoteRules::quoted)
                plain += roundedCentavos(
                    items->postedValue(row, Schemas::proposalItem().fieldIndex(u"PR_TOTAL")).toDouble());
        QCOMPARE(summary.text(), fresh.text());
        QCOMPARE(summary.totalCentavos(), plain);
    }
};

RUZODA_TEST(ProposalSummaryTest)
#include "ProposalSummaryTest.moc"
