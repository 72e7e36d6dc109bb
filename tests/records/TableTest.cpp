/*
 * Qt Test suite for Table, run on data files written by TableFixture and opened with saving after
 * each post. It covers navigation and eof, the sort order of proposal items by Nitem, state
 * signals around the post hooks, and the signals that grids and controls hear, including nested
 * suspension. It also covers implicit posts on moves, locate, typed field values, auto numbers,
 * deletion, the blank key sweep and errors on closed tables. init sets Brazilian Portuguese
 * formats before every test, which is why the texts use a decimal comma, a thousands dot and
 * day/month/year dates.
 */
#include "ErrorOf.h"
#include "TableFixture.h"
#include "TestRegistry.h"
#include "records/BlankKeySweep.h"
#include "shared/AppError.h"
#include "shared/Formats.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

namespace {

QVariantMap item(const QString& nitem, const QString& description = {})
{
    // Every item shares the tender number 045/2015; DESCRICAO is added only when given, so items
    // without it keep that field null.
    QVariantMap row{{QStringLiteral("Nitem"), nitem}, {QStringLiteral("NUM_PREGAO"), QStringLiteral("045/2015")}};
    if (!description.isEmpty())
        row.insert(QStringLiteral("DESCRICAO"), description);
    return row;
}

} // namespace

class TableTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test slot, so every test starts from the same process
    // formats, whatever an earlier test changed.
    void init() { Formats::applyProcessFormats(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void navigationAndEndOfTable()
    {
        TableFixture files;
        files.writeDataFile(Schemas::tender(), {{{"NUM_PREGAO", "A"}}, {{"NUM_PREGAO", "B"}}, {{"NUM_PREGAO", "C"}}});
        auto table = files.open(Schemas::tender(), QStringLiteral("IBpregao"));
        QCOMPARE(table->recordCount(), 3);
        QCOMPARE(table->text(u"NUM_PREGAO"), QStringLiteral("A"));
        QVERIFY(!table->eof());
        // A prior on the first row leaves the cursor there.
        table->prior();
        QCOMPARE(table->text(u"NUM_PREGAO"), QStringLiteral("A"));
        table->next();
        table->next();
        QCOMPARE(table->text(u"NUM_PREGAO"), QStringLiteral("C"));
        QVERIFY(!table->eof());
        // A next past the last row keeps the cursor on C and only raises eof; a prior then goes
        // back to B and clears it.
        table->next();
        QCOMPARE(table->text(u"NUM_PREGAO"), QStringLiteral("C"));
        QVERIFY(table->eof());
        table->prior();
        QCOMPARE(table->text(u"NUM_PREGAO"), QStringLiteral("B"));
        QVERIFY(!table->eof());
        // last also reports eof, unlike reaching C with next.
        table->last();
        QCOMPARE(table->text(u"NUM_PREGAO"), QStringLiteral("C"));
        QVERIFY(table->eof());
        table->first();
        QVERIFY(!table->eof());

        table->close();
        // createEmpty on a closed table opens it with no rows; text then returns an empty string
        // rather than failing.
        table->createEmpty();
        QVERIFY(table->eof());
        QCOMPARE(table->recordCount(), 0);
        QCOMPARE(table->text(u"NUM_PREGAO"), QString());
    }

    void proposalItemsAreKeptInNitemOrder()
    {
        TableFixture files;
        // The rows are written out of order, with two equal keys and one lower- and one upper-case
        // letter, so the expected order below shows how the table sorts them.
        files.writeDataFile(Schemas::proposalItem(), {item("2", "first two"), item("10"), item("1"),
                                                      item("2", "second two"), item("a"), item("B")});
        auto table = files.open(Schemas::proposalItem());
        // Keys compare as text, character by character, with upper case before lower case: "10"
        // sorts before "2" and "B" before "a". Equal keys keep their file order.
        QCOMPARE(columnTexts(*table, "Nitem"), QStringList({"1", "10", "2", "2", "B", "a"}));
        // The first "2" in table order is found, which is the row written first.
        table->locate(u"Nitem", QStringLiteral("2"));
        QCOMPARE(table->text(u"DESCRICAO"), QStringLiteral("first two"));

        table->insert();
        table->setText(u"Nitem", QStringLiteral("2"));
        table->setText(u"DESCRICAO", QStringLiteral("third two"));
        table->post();
        // A new "2" goes after the two existing ones: indices 0 to 4 hold 1, 10, 2, 2 and the new
        // 2. The cursor follows the posted row.
        QCOMPARE(table->currentIndex(), 4);
        table->insert();
        table->setText(u"Nitem", QStringLiteral("0"));
        table->post();
        // Key "0" sorts before everything, so the row lands at index 0 and the earlier rows shift
        // down by one.
        QCOMPARE(table->currentIndex(), 0);
        // After the shift, indices 3, 4 and 5 hold the three "2" rows in insertion order.
        QCOMPARE(columnTexts(*table, "DESCRICAO").mid(3, 3), QStringList({"first two", "second two", "third two"}));

        QVERIFY(table->locate(u"DESCRICAO", QStringLiteral("first two")));
        table->edit();
        table->setText(u"Nitem", QStringLiteral("3"));
        // Changing the key re-sorts the row, which leaves the "2" group and goes between the
        // remaining 2s and B; the cursor moves with it.
        table->post();
        QCOMPARE(table->text(u"Nitem"), QStringLiteral("3"));
        QCOMPARE(columnTexts(*table, "Nitem"), QStringList({"0", "1", "10", "2", "2", "3", "B", "a"}));
    }

    void statesAreReportedAndPostIsFollowedByItsEvent()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {});
        Table table(Schemas::proposalItem(), QStringLiteral("IBProposta"));
        table.setDataFile(files.path(Schemas::proposalItem()));
        QStringList events;
        connect(&table, &Table::stateChanged, this,
                [&](TableState state) { events.append(QStringLiteral("state %1").arg(int(state))); });
        // The before-post hook runs while the row is still in Insert, so it can still set fields
        // that end up in the posted row.
        table.setBeforePost([&](Table& posting) {
            QCOMPARE(posting.state(), TableState::Insert);
            posting.setText(u"STATUS", QStringLiteral("COTOU"));
            events.append(QStringLiteral("before post"));
        });
        table.setAfterPost([&](Table& posted) {
            // The after-post hook runs once the table is back in Browse.
            QCOMPARE(posted.state(), TableState::Browse);
            events.append(QStringLiteral("after post"));
        });

        table.open();
        table.edit(); // empty table: a new row
        QCOMPARE(table.state(), TableState::Insert);
        table.post();
        QCOMPARE(table.text(u"STATUS"), QStringLiteral("COTOU"));
        table.edit();
        table.cancel();
        table.close();
        // Expected order, with state numbers as signalled: open gives 1 (Browse), edit on an empty
        // table gives 3 (Insert), then the before-post hook, the return to 1, and only then the
        // after-post hook. A second edit gives 2 (Edit), cancel returns to 1, and close gives 0.
        QCOMPARE(events, QStringList({"state 1", "state 3", "before post", "state 1", "after post", "state 2",
                                      "state 1", "state 0"}));
    }

    // A grid follows a row posted where it stands without a reset; a running sum follows what
    // each change takes away and adds.
    void aPostInPlaceNamesItsRowOthersChangeTheRows()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {item("1"), item("2"), item("3")});
        auto table = files.open(Schemas::proposalItem());
        QSignalSpy rows(table.get(), &Table::rowsChanged);
        QSignalSpy posted(table.get(), &Table::rowsPosted);
        QStringList changes;
        const int number = Schemas::proposalItem().fieldIndex(u"Nitem");
        const int status = Schemas::proposalItem().fieldIndex(u"STATUS");
        // Records the Nitem value of each row before and after every change; an empty side stands
        // for no row, as with an insert or a delete.
        connect(table.get(), &Table::valuesChanged, this, [&](const RowValues& before, const RowValues& after) {
            changes.append(before.value(number).toString() + u'>' + after.value(number).toString());
        });

        table->moveTo(1);
        table->edit();
        table->setText(u"STATUS", QStringLiteral("COTOU"));
        // During the edit, postedValue still reads the stored row, so STATUS is not yet set there.
        QVERIFY(!table->postedValue(1, status).isValid());
        table->post();
        QCOMPARE(posted.size(), 1);
        // rowsPosted carries the first and last changed row indices, here row 1 to row 1. Because
        // the row did not move, rowsChanged stays silent.
        QCOMPARE(posted.first(), (QVariantList{1, 1}));
        QCOMPARE(table->postedValue(1, status).toString(), QStringLiteral("COTOU"));
        QCOMPARE(rows.size(), 0);

        table->edit();
        table->setText(u"Nitem", QStringLiteral("4")); // the row moves to the end
        table->post();
        table->insert();
        table->setText(u"Nitem", QStringLiteral("0"));
        table->post();
        // The cursor sits on the row "0" just posted, so that is the row deleted.
        table->deleteRow();
        QCOMPARE(posted.size(), 1);
        // The key change, the insert and the delete each signal rowsChanged instead of rowsPosted.
        QCOMPARE(rows.size(), 3);
        // The four changes in order: STATUS posted in place (2 stays 2), the key change (2 to 4),
        // the insert (nothing to 0), and the delete (0 to nothing).
        QCOMPARE(changes, (QStringList{"2>2", "2>4", ">0", "0>"}));
    }

    // While suspended (nested), the controls hear nothing; the last resume tells them once what
    // changed. What follows every row is told at once.
    void suspendedControlsHearOnceAtTheLastResume()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {item("1"), item("2"), item("3")});
        auto table = files.open(Schemas::proposalItem());
        QStringList heard;
        connect(table.get(), &Table::stateChanged, this,
                [&](TableState state) { heard.append(QStringLiteral("state %1").arg(int(state))); });
        connect(table.get(), &Table::rowsChanged, this, [&] { heard.append(QStringLiteral("rows")); });
        connect(table.get(), &Table::rowsPosted, this,
                [&](int first, int last) { heard.append(QStringLiteral("posted %1-%2").arg(first).arg(last)); });
        connect(table.get(), &Table::cursorMoved, this,
                [&](int row) { heard.append(QStringLiteral("cursor %1").arg(row)); });
        connect(table.get(), &Table::fieldChanged, this,
                [&](int field) { heard.append(QStringLiteral("field %1").arg(field)); });
        connect(table.get(), &Table::controlsResumed, this, [&] { heard.append(QStringLiteral("resumed")); });
        QSignalSpy values(table.get(), &Table::valuesChanged);
        QSignalSpy edits(table.get(), &Table::editStarted);

        table->suspendControls();
        // Suspension nests: two suspends need two resumes before the controls hear anything.
        table->suspendControls();
        for (int row : {2, 1}) {
            table->moveTo(row);
            table->edit();
            table->setText(u"MARCA", QStringLiteral("BIC"));
            table->post();
        }
        // The first resume only lowers the count, so nothing is heard yet, while valuesChanged and
        // editStarted were signalled at once for both rows.
        table->resumeControls();
        QCOMPARE(heard, QStringList());
        QCOMPARE(values.size(), 2);
        QCOMPARE(edits.size(), 2);
        table->resumeControls();
        // The last resume reports once: one posted span covering rows 1 to 2, the cursor where it
        // ended (row 1), field -1 for the whole row, then resumed.
        QCOMPARE(heard, (QStringList{"posted 1-2", "cursor 1", "field -1", "resumed"}));

        heard.clear();
        table->suspendControls();
        table->insert();
        table->setText(u"Nitem", QStringLiteral("9"));
        // Key "9" sorts last among 1, 2 and 3, so the new row is index 3. Since the row count
        // changed, the report is rows rather than a posted span.
        table->post();
        table->edit();
        // The table was left in Edit, so only the final state (2) is reported, not the states
        // passed through while suspended.
        table->resumeControls();
        QCOMPARE(heard, (QStringList{"rows", "state 2", "cursor 3", "field -1", "resumed"}));
    }

    void anErrorBeforeThePostLeavesTheRowInEditing()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {item("1")});
        auto table = files.open(Schemas::proposalItem());
        table->setBeforePost([](Table&) { throw AppError(QStringLiteral("refused")); });
        table->edit();
        table->setText(u"MARCA", QStringLiteral("ACME"));
        // next tries to post the pending edit; the exception from the before-post hook comes out
        // of next.
        QCOMPARE(errorOf([&] { table->next(); }), QStringLiteral("refused"));
        QCOMPARE(table->state(), TableState::Edit);
        QCOMPARE(table->text(u"MARCA"), QStringLiteral("ACME"));
        // The refused post left the edit buffer and state as they were, and nothing reached the
        // file.
        QVERIFY(!files.fileBytes(Schemas::proposalItem()).contains("ACME"));
    }

    void everyChangeOfWhatTheCurrentRowShowsIsReported()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {item("1"), item("2")});
        auto table = files.open(Schemas::proposalItem());
        QSignalSpy changes(table.get(), &Table::fieldChanged);
        // Returns the field indices reported since the last call and clears the spy, so each check
        // sees only what the step before it caused.
        const auto reported = [&] {
            QList<int> fields;
            for (const QList<QVariant>& change : std::as_const(changes))
                fields.append(change.first().toInt());
            changes.clear();
            return fields;
        };
        const int marca = Schemas::proposalItem().fieldIndex(u"MARCA");
        table->edit();
        // Starting an edit changes nothing the row shows, so no field is reported.
        QCOMPARE(reported(), QList<int>());
        table->setText(u"MARCA", QStringLiteral("ACME"));
        QCOMPARE(reported(), QList<int>({marca}));
        table->cancel();
        // Cancel, moving, inserting and reopening each report Table::allFields, because the whole
        // shown row may change.
        QVERIFY(reported().contains(Table::allFields));
        table->next();
        QVERIFY(reported().contains(Table::allFields));
        table->insert();
        QVERIFY(reported().contains(Table::allFields));
        table->cancel();
        // Drops what the insert's cancel reported, so the check after reopening sees only what
        // close and open report.
        reported();
        table->close();
        table->open();
        QVERIFY(reported().contains(Table::allFields));
    }

    void movesEndAPendingEdit()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {item("1"), item("2")});
        auto table = files.open(Schemas::proposalItem());
        int posts = 0;
        table->setAfterPost([&](Table&) { ++posts; });

        table->edit();
        // An edit with no field set is dropped by the move, not posted.
        table->next(); // nothing set: dropped
        QCOMPARE(posts, 0);
        QCOMPARE(table->text(u"Nitem"), QStringLiteral("2"));

        table->edit();
        table->setText(u"MARCA", QStringLiteral("ACME"));
        // An edit with a field set is posted by the move, and the table ends in Browse.
        table->first(); // something set: posted
        QCOMPARE(posts, 1);
        QCOMPARE(table->state(), TableState::Browse);
        table->next();
        QCOMPARE(table->text(u"MARCA"), QStringLiteral("ACME"));

        table->insert();
        table->setText(u"Nitem", QStringLiteral("3"));
        // locate also posts the pending insert, which raises the record count to 3.
        QVERIFY(table->locate(u"Nitem", QStringLiteral("1")));
        QCOMPARE(posts, 2);
        QCOMPARE(table->recordCount(), 3);

        table->insert();
        // An insert with nothing set is dropped by last, leaving the count and the post tally
        // unchanged.
        table->last();
        QCOMPARE(table->recordCount(), 3);
        QCOMPARE(posts, 2);
    }

    void locate()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(),
                            {item("1", "CANETA AZUL"), item("2", "caneta preta"), item("3", "CANETA")});
        auto table = files.open(Schemas::proposalItem());
        // Field names match in any case; an exact match finds only row 3, whose whole text is
        // CANETA.
        QVERIFY(table->locate(u"descricao", QStringLiteral("CANETA")));
        QCOMPARE(table->text(u"Nitem"), QStringLiteral("3"));
        QVERIFY(table->locate(u"DESCRICAO", QStringLiteral("CANETA"), LocateOption::Partial));
        QCOMPARE(table->text(u"Nitem"), QStringLiteral("1"));
        // Value matching is case-sensitive: "caneta azul" misses "CANETA AZUL".
        QVERIFY(!table->locate(u"DESCRICAO", QStringLiteral("caneta azul")));
        QVERIFY(!table->locate(u"DESCRICAO", QStringLiteral("LAPIS"), LocateOption::Partial));
        // A failed locate leaves the cursor where it was, on row 1.
        QCOMPARE(table->text(u"Nitem"), QStringLiteral("1"));
        QVERIFY(table->locate(u"DESCRICAO", QStringLiteral("caneta"), LocateOption::Partial));
        QCOMPARE(table->text(u"Nitem"), QStringLiteral("2"));
    }

    void fieldValues()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {item("1")});
        auto table = files.open(Schemas::proposalItem());
        table->edit();
        table->setText(u"num_pregao", QStringLiteral("12345678901234567890"));
        // Text longer than the field is cut to its width: 20 digits in, 15 kept.
        QCOMPARE(table->text(u"NUM_PREGAO"), QStringLiteral("123456789012345"));

        table->setText(u"PR_UNITA", QStringLiteral("1234,5"));
        // displayText formats with grouping and the field's four decimals, while text returns the
        // value as entered.
        QCOMPARE(table->displayText(u"PR_UNITA"), QStringLiteral("1.234,5000"));
        QCOMPARE(table->text(u"PR_UNITA"), QStringLiteral("1234,5"));
        // Text with a thousands dot is refused, so only the entry form, not the display form, can
        // be set back.
        QCOMPARE(errorOf([&] { table->setText(u"PR_UNITA", QStringLiteral("1.234,5000")); }),
                 QStringLiteral("'1.234,5000' is not a valid floating point value"));
        QCOMPARE(table->floatValue(u"PR_UNITA"), 1234.5);

        table->setText(u"PR_UNITA", QString());
        // Empty text makes the field null, which shows as empty and reads as 0.0 through
        // floatValue.
        QVERIFY(table->isNull(u"PR_UNITA"));
        QCOMPARE(table->displayText(u"PR_UNITA"), QString());
        QCOMPARE(table->floatValue(u"PR_UNITA"), 0.0);
        table->setFloat(u"PR_UNITA", 0);
        // Zero, unlike null, shows with its decimals.
        QCOMPARE(table->displayText(u"PR_UNITA"), QStringLiteral("0,0000"));
        table->setFloat(u"QTD", 1234.5);
        // QTD shows two decimals where PR_UNITA shows four.
        QCOMPARE(table->displayText(u"QTD"), QStringLiteral("1.234,50"));
        for (const auto& [notFinite, text] :
             {std::pair{1e200 * 1e200, "INF"}, {-1e200 * 1e200, "-INF"}, {std::nan(""), "NAN"}})
            QCOMPARE(errorOf([&] { table->setFloat(u"QTD", notFinite); }),
                     QStringLiteral("'%1' is not a valid floating point value").arg(QLatin1String(text)));
        // Each refused non-finite value left the last accepted one, 1234.5, in place.
        QCOMPARE(table->floatValue(u"QTD"), 1234.5);

        QCOMPARE(errorOf([&] { table->text(u"PRECO"); }),
                 QStringLiteral("A tabela IBProposta não tem o campo 'PRECO'."));
        table->post();
        // After post the table is in Browse, where setting a field is refused.
        QCOMPARE(errorOf([&] { table->setText(u"MARCA", QStringLiteral("X")); }),
                 QStringLiteral("A tabela IBProposta não está em edição."));
    }

    void datesAndAutoNumbers()
    {
        TableFixture files;
        files.writeDataFile(Schemas::supplier(),
                            {{{"codigo", 7}, {"Num_pregao", "1"}}, {{"codigo", 3}, {"Num_pregao", "2"}}});
        auto suppliers = files.open(Schemas::supplier(), QStringLiteral("IBFornecedor"));
        suppliers->insert();
        // The new code is one above the highest stored code: the rows hold 7 and 3, so the insert
        // gets 8, not 4.
        QCOMPARE(suppliers->text(u"CODIGO"), QStringLiteral("8"));

        files.writeDataFile(Schemas::tender(), {});
        auto tenders = files.open(Schemas::tender(), QStringLiteral("IBpregao"));
        tenders->insert();
        tenders->setText(u"DATA", QStringLiteral("10/03/2015"));
        QCOMPARE(tenders->dateValue(u"DATA"), QDate(2015, 3, 10));
        QCOMPARE(errorOf([&] { tenders->setText(u"DATA", QStringLiteral("31/02/2015")); }),
                 QStringLiteral("'31/02/2015' is not a valid date"));
        // A refused date leaves the earlier value in place.
        QCOMPARE(tenders->text(u"DATA"), QStringLiteral("10/03/2015"));
    }

    void deleteMovesToTheNextRow()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {item("1"), item("2"), item("3")});
        auto table = files.open(Schemas::proposalItem());
        table->next();
        table->deleteRow();
        // Deleting row 2 moves the cursor to the row after it, 3.
        QCOMPARE(table->text(u"Nitem"), QStringLiteral("3"));
        table->deleteRow();
        // With no row after the deleted last one, the cursor goes to the row before, 1.
        QCOMPARE(table->text(u"Nitem"), QStringLiteral("1"));
        table->deleteRow();
        QVERIFY(table->eof());
        // Deleting from an empty table is an error.
        QCOMPARE(errorOf([&] { table->deleteRow(); }),
                 QStringLiteral("A tabela IBProposta está vazia: não há registro para excluir."));
    }

    void theBlankKeySweep()
    {
        TableFixture files;
        // Keys of spaces, an empty key and a missing key; keys with other whitespace (a leading
        // space, a tab) are mixed in.
        files.writeDataFile(Schemas::supplier(), {{{"Num_pregao", "   "}},
                                                  {{"Num_pregao", "1"}},
                                                  {{"RAZAO", "SEM PREGAO"}},
                                                  {{"Num_pregao", " 2"}},
                                                  {{"Num_pregao", "\t"}},
                                                  {{"Num_pregao", ""}}});
        const QByteArray before = files.fileBytes(Schemas::supplier());
        auto table = files.open(Schemas::supplier(), QStringLiteral("IBFornecedor"));
        sweepBlankKeys(*table, u"NUM_PREGAO");
        QCOMPARE(table->currentIndex(), 0);
        // The rows whose key was spaces, empty or missing are gone; " 2" and the tab stay. The
        // cursor is at the first row.
        QCOMPARE(columnTexts(*table, "Num_pregao"), QStringList({"1", " 2", "\t"}));
        // The sweep itself leaves the file as it was.
        QCOMPARE(files.fileBytes(Schemas::supplier()), before);
        table->edit();
        table->setText(u"RAZAO", QStringLiteral("X"));
        table->post();
        // The next post saves the whole table, and the swept rows leave the file too.
        QCOMPARE(files.fileRows(Schemas::supplier()).size(), 3);
    }

    void closedTablesRefuseWork()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {item("1")});
        auto table = files.open(Schemas::proposalItem());
        // createEmpty on an open table is refused.
        QCOMPARE(errorOf([&] { table->createEmpty(); }), QStringLiteral("A tabela IBProposta já está aberta."));
        table->close();
        const QString closed = QStringLiteral("A tabela IBProposta está fechada.");
        // Once closed, navigation, insert, reading a field and save are each refused with the same
        // message.
        QCOMPARE(errorOf([&] { table->first(); }), closed);
        QCOMPARE(errorOf([&] { table->insert(); }), closed);
        QCOMPARE(errorOf([&] { table->text(u"Nitem"); }), closed);
        QCOMPARE(errorOf([&] { table->save(); }), closed);
        table->createEmpty();
        // createEmpty reopens the closed table empty and ready to browse.
        QCOMPARE(table->state(), TableState::Browse);
        QCOMPARE(table->recordCount(), 0);
    }
};

RUZODA_TEST(TableTest)
#include "TableTest.moc"
