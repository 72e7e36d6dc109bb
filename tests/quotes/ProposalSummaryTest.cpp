// Where the proposal stands, kept up to date row by row.
#include "ProposalSummary.h"
#include "Formats.h"
#include "ItemQuote.h"
#include "QuoteBatch.h"
#include "SaveBatch.h"
#include "TableFixture.h"
#include "TestRegistry.h"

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

    // Only "COTOU" items count as quoted and add their total; a blank or "NÃO COTOU" item is not
    // quoted, whatever total it holds.
    void countsAndTotalAsLoaded()
    {
        TableFixture files;
        files.writeDataFile(Records::proposalItem(), {item(1, "COTOU", 1234.56), item(2, "NÃO COTOU", 7), item(3),
                                                      item(4, "COTOU", 0.004)});
        auto items = files.open(Records::proposalItem());
        ProposalSummary summary(*items);
        QCOMPARE(summary.quotedCount(), 2);
        QCOMPARE(summary.notQuotedCount(), 2);
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 2 · Não cotados: 2 · Total: 1.234,5640"));
    }

    // A post changes only its row's share; rows added, removed, loaded or put back by a failed
    // batch are counted again. Each change is announced with the new text.
    void followsEveryChangeOfTheTable()
    {
        TableFixture files;
        files.writeDataFile(Records::proposalItem(), {item(1), item(2), item(3)});
        auto items = files.open(Records::proposalItem());
        ProposalSummary summary(*items);
        QSignalSpy changed(&summary, &ProposalSummary::changed);
        QuoteBatch::apply(*items, {{0, {}, 2.5}, {2, {}, 0.0}});
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 1 · Não cotados: 2 · Total: 2,5000"));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last().first().toString(), summary.text());

        items->insert();
        items->setText(u"Nitem", QStringLiteral("4"));
        items->setText(u"STATUS", ItemQuote::quoted);
        items->setFloat(u"PR_TOTAL", 10);
        items->post();
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 2 · Não cotados: 2 · Total: 12,5000"));
        items->moveTo(0);
        items->deleteRow();
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 1 · Não cotados: 2 · Total: 10,0000"));
        {
            SaveBatch batch({items.get()});
            items->moveTo(0);
            items->edit();
            items->setText(u"STATUS", ItemQuote::quoted);
            items->setFloat(u"PR_TOTAL", 5);
            items->post();
            QCOMPARE(summary.quotedCount(), 2);
        } // not committed: put back
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 1 · Não cotados: 2 · Total: 10,0000"));
        items->close();
        QCOMPARE(summary.text(), QStringLiteral("Cotados: 0 · Não cotados: 0 · Total: 0,0000"));
    }

    // Thousands of prices changed one by one, each a sum that a running total would get wrong in
    // its last bits: the total is always that of a summary counted afresh.
    void theTotalNeverDrifts()
    {
        TableFixture files;
        QList<QVariantMap> rows;
        for (int i = 0; i < 300; ++i)
            rows.append(item(1000 + i));
        files.writeDataFile(Records::proposalItem(), rows);
        auto items = files.open(Records::proposalItem());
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
        QVERIFY(summary.total() == fresh.total());
        double plain = 0;
        for (int row = 0; row < items->recordCount(); ++row)
            if (items->postedValue(row, Records::proposalItem().fieldIndex(u"STATUS")) == ItemQuote::quoted)
                plain += items->postedValue(row, Records::proposalItem().fieldIndex(u"PR_TOTAL")).toDouble();
        QCOMPARE(summary.text(), fresh.text());
        QVERIFY(std::abs(summary.total() - plain) < 1e-6);
    }
};

RUZODA_TEST(ProposalSummaryTest)
#include "ProposalSummaryTest.moc"
