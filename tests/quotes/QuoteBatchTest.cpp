// Many proposal items quoted as one step.
#include "quotes/QuoteBatch.h"
#include "ErrorOf.h"
#include "TableFixture.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// The row has no STATUS, MARCA or prices, so every item starts unquoted.
QVariantMap item(const QString& number, double quantity)
{
    return {{"NUM_PREGAO", "017/2024"}, {"Nitem", number}, {"DESCRICAO", "ITEM " + number}, {"QTD", quantity}};
}

} // namespace

class QuoteBatchTest : public QObject {
    Q_OBJECT

private slots:
    void changesAreQuotedAsTheEditorQuotes()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {item("1", 10), item("2", 3), item("3", 4)});
        auto items = files.open(Schemas::proposalItem());
        items->moveTo(1);
        // Each change gives a table row, a brand and a unit price. Row 0 at 1.5 with QTD 10 must
        // total 15 and be COTOU. Row 2 at 0 must total 0 and be NÃO COTOU. Row 1 is not listed.
        QuoteBatch::apply(*items, {{0, QStringLiteral("FABER"), 1.5}, {2, std::nullopt, 0.0}});
        // The batch moves through rows 0 and 2 but must return to the row that was current before
        // it.
        QCOMPARE(items->currentIndex(), 1);
        // The rows are read back from the data file, which shows the batch was saved and not only
        // posted.
        const QList<QVariantMap> rows = files.fileRows(Schemas::proposalItem());
        QCOMPARE(rows.at(0).value("MARCA").toString(), QStringLiteral("FABER"));
        QCOMPARE(rows.at(0).value("PR_TOTAL").toDouble(), 15.0);
        QCOMPARE(rows.at(0).value("STATUS").toString(), QStringLiteral("COTOU"));
        // The item left out of the batch gets no STATUS at all.
        QVERIFY(!rows.at(1).contains("STATUS"));
        QCOMPARE(rows.at(2).value("PR_TOTAL").toDouble(), 0.0);
        QCOMPARE(rows.at(2).value("STATUS").toString(), QStringLiteral("NÃO COTOU"));
        QVERIFY(!items->hasPendingChanges());
    }

    void aFailingChangeChangesNothing()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {item("1", 10), item("2", 1e300)});
        const QByteArray before = files.fileBytes(Schemas::proposalItem());
        auto items = files.open(Schemas::proposalItem());
        QCOMPARE(errorOf([&] {
                     // Row 0 alone would succeed (2 × 10 = 20). Row 1's 1e10 × 1e300 cannot be
                     // stored, so the whole batch raises the invalid-number text followed by the
                     // too-large line.
                     QuoteBatch::apply(*items, {{0, {}, 2.0}, {1, {}, 1e10}});
                 }),
                 QStringLiteral("'10000000000' is not a valid floating point value.\n"
                                "O Preço Total (Quantidade × Preço Unitário) seria grande demais para ser guardado."));
        // The unchanged file bytes show that even row 0's valid change was not saved.
        QCOMPARE(files.fileBytes(Schemas::proposalItem()), before);
        QCOMPARE(items->currentIndex(), 0);
        // In the open table, row 0 is put back too: its unit price is still null and nothing is
        // pending.
        QVERIFY(items->isNull(u"PR_UNITA"));
        QVERIFY(!items->hasPendingChanges());
    }
};

RUZODA_TEST(QuoteBatchTest)
#include "QuoteBatchTest.moc"
