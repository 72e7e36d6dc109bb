/*
 * Tests how a Table's changes reach its XML data file. Each test writes data files through
 * TableFixture, opens Table objects on them, changes rows, then compares the file's bytes or
 * parsed rows. The anonymous-namespace helpers build rows, files and file times for those checks.
 * Two tests run this same executable as child processes with "--save-in-a-loop" or
 * "--append-tenders", to kill saves mid-way or to save at the same moment. SaveLock's wait is
 * process-wide, so the test that shortens it restores it through a scope guard; FileSizeLimit
 * objects are scoped so that the limit ends with their block.
 */
#include "ErrorOf.h"
#include "FileSizeLimit.h"
#include "TableFixture.h"
#include "TestRegistry.h"
#include "records/SaveBatch.h"
#include "records/SaveLock.h"
#include "shared/AppError.h"
#include "shared/SystemReasons.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTest>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace {

// Builds one row keyed by field name. Rows that share a number and keep the default city compare
// equal, which the duplicate-row test relies on.
QVariantMap tender(const QString& number, const QString& city = QStringLiteral("EXEMPLO"))
{
    return {{QStringLiteral("NUM_PREGAO"), number}, {QStringLiteral("PREFEITURA"), city}};
}

// Keeps file order, so a comparison checks both which rows exist and their order; a missing number
// field yields an empty string.
QStringList tenderNumbers(const QList<QVariantMap>& rows)
{
    QStringList numbers;
    for (const QVariantMap& row : rows)
        numbers.append(row.value(QStringLiteral("NUM_PREGAO")).toString());
    return numbers;
}

// The tests read the file right after this call, so with the table's default after-post behaviour
// the post is what writes the data file.
void addTender(Table& table, const QString& number)
{
    table.insert();
    table.setText(u"NUM_PREGAO", number);
    table.post();
}

// QVERIFY and QCOMPARE return from this helper only; the failure is still recorded, but the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Temporary files of atomic saves of the data file at `path` (<name>.ruzoda-tmp-XXXXXX).
QStringList temporaryFiles(const QString& path)
{
    // Each '?' matches exactly one character, so a name with seven trailing characters is not a
    // leftover. Only names are returned, and callers join them to the folder when they need paths.
    const QFileInfo data(path);
    return data.absoluteDir().entryList({data.fileName() + QStringLiteral(".ruzoda-tmp-??????")}, QDir::Files);
}

// The file must be open before QFile::setFileTime can change its time; the lock test uses this to
// make the lock file look 10 s old.
void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// About one save of the kill test's table, so that kills fall in every step of a save.
constexpr int killWindowUs = 100000;

} // namespace

// Each private slot is one test case, and each *_data slot feeds rows to the test of the same name
// through QFETCH.
class SaveTest : public QObject {
    Q_OBJECT

private slots:
    void theDataFileIsTheBase()
    {
        // A save applies this copy's changes on top of what the file holds at that moment, not on
        // top of the snapshot the copy read.
        TableFixture files;
        files.writeDataFile(Schemas::tender(), {tender("1")});
        auto mine = files.open(Schemas::tender());
        auto other = files.open(Schemas::tender());
        addTender(*other, QStringLiteral("2"));
        addTender(*mine, QStringLiteral("3"));
        QCOMPARE(tenderNumbers(files.fileRows(Schemas::tender())), QStringList({"1", "2", "3"}));
        // Only "1" and "3": posting does not reload the row another copy added.
        QCOMPARE(mine->recordCount(), 2);

        mine->close();
        // createEmpty empties this table in memory only; the next post still appends to the three
        // rows already in the file.
        mine->createEmpty();
        addTender(*mine, QStringLiteral("4"));
        QCOMPARE(tenderNumbers(files.fileRows(Schemas::tender())), QStringList({"1", "2", "3", "4"}));
    }

    void deletionsWaitForTheNextPost()
    {
        TableFixture files;
        files.writeDataFile(Schemas::tender(), {tender("1"), tender("2"), tender("3")});
        const QByteArray before = files.fileBytes(Schemas::tender());
        auto table = files.open(Schemas::tender());
        // Removes the first row, "1", in memory only.
        table->deleteRow();
        QCOMPARE(files.fileBytes(Schemas::tender()), before);
        table->close();
        table->open();
        QCOMPARE(table->recordCount(), 3);

        table->deleteRow();
        // After the delete the cursor is on "2", so next moves to "3", which is the row that gets
        // edited. The single post then writes both the delete and the edit.
        table->next();
        table->edit();
        table->setText(u"PREFEITURA", QStringLiteral("OUTRA"));
        table->post();
        QCOMPARE(files.fileRows(Schemas::tender()), QList<QVariantMap>({tender("2"), tender("3", "OUTRA")}));
    }

    void aChangedRowIsFoundByItsOldValues()
    {
        TableFixture files;
        files.writeDataFile(Schemas::tender(), {tender("1"), tender("2"), tender("1")});
        auto table = files.open(Schemas::tender());
        // The third row is a duplicate of the first; the change is matched to a file row through
        // the values this copy read.
        table->last();
        table->edit();
        table->setText(u"PREFEITURA", QStringLiteral("NOVA"));
        table->post();
        // Both copies of "1" look alike: the first one in the file takes the change.
        QCOMPARE(files.fileRows(Schemas::tender()),
                 QList<QVariantMap>({tender("1", "NOVA"), tender("2"), tender("1")}));

        // A second copy changes "2" first, so the first copy's old values of "2" no longer match
        // any row in the file; its edit then lands as a new row.
        auto other = files.open(Schemas::tender());
        QVERIFY(other->locate(u"NUM_PREGAO", QStringLiteral("2")));
        other->edit();
        other->setText(u"PREFEITURA", QStringLiteral("OUTRO"));
        other->post();
        QVERIFY(table->locate(u"NUM_PREGAO", QStringLiteral("2")));
        table->edit();
        table->setText(u"PREFEITURA", QStringLiteral("MINHA"));
        table->post();
        // The row this copy read has changed meanwhile: what the user typed is kept all the same.
        QCOMPARE(files.fileRows(Schemas::tender()),
                 QList<QVariantMap>({tender("1", "NOVA"), tender("2", "OUTRO"), tender("1"), tender("2", "MINHA")}));
    }

    void closeDropsWhatWasNotSaved()
    {
        TableFixture files;
        files.writeDataFile(Schemas::tender(), {tender("1")});
        auto table = files.open(Schemas::tender());
        // With the after-post action cleared, the post leaves the row pending instead of saving
        // it, and close throws it away.
        table->setAfterPost({});
        addTender(*table, QStringLiteral("2"));
        QVERIFY(table->hasPendingChanges());
        table->close();
        table->open();
        QCOMPARE(table->recordCount(), 1);
    }

    void valuesReadBackAsWritten()
    {
        TableFixture files;
        files.writeDataFile(Schemas::proposalItem(), {});
        auto table = files.open(Schemas::proposalItem());
        table->insert();
        table->setText(u"Nitem", QStringLiteral("1"));
        // XML markup characters, quotes, a tab, CR LF and non-ASCII letters must all come back
        // exactly as written.
        table->setText(u"DESCRICAO", QStringLiteral("<a & \"b\"> 'c'\tÇÃO\r\nfim"));
        // BEL cannot appear in an XML 1.0 document, so it is read back as '?'.
        table->setText(u"MARCA", QStringLiteral("bell\u0007"));
        table->setFloat(u"PR_UNITA", 0.1);
        table->setFloat(u"PR_TOTAL", 1e-5);
        // The three doubles are compared exactly, so the written text must round-trip each value
        // without loss.
        table->setFloat(u"QTD", 1.5e300);
        table->post();
        table->close();
        table->open();
        QCOMPARE(table->text(u"DESCRICAO"), QStringLiteral("<a & \"b\"> 'c'\tÇÃO\r\nfim"));
        QCOMPARE(table->text(u"MARCA"), QStringLiteral("bell?"));
        QCOMPARE(table->floatValue(u"PR_UNITA"), 0.1);
        QCOMPARE(table->floatValue(u"PR_TOTAL"), 1e-5);
        QCOMPARE(table->floatValue(u"QTD"), 1.5e300);
        // Fields never set stay null, not zero or empty.
        QVERIFY(table->isNull(u"PERC"));
        QVERIFY(table->isNull(u"STATUS"));
    }

    void aFailedSaveLeavesTheOldFileWhole()
    {
        TableFixture files;
        files.writeDataFile(Schemas::tender(), {tender("1")});
        const QByteArray before = files.fileBytes(Schemas::tender());
        auto table = files.open(Schemas::tender());
        {
            // The limit leaves 10 bytes of room, and the 50-character city needs more, so the
            // write fails. The limit ends with this block, before the retry.
            FileSizeLimit limit(before.size() + 10);
            table->insert();
            table->setText(u"PREFEITURA", QString(50, u'X'));
            try {
                table->post();
                QFAIL("the save did not fail");
            } catch (const AppError& error) {
                // The error must name the data file.
                QVERIFY2(error.text().contains(files.path(Schemas::tender())), qPrintable(error.text()));
            }
        }
        QCOMPARE(files.fileBytes(Schemas::tender()), before);
        // The failed row stays in memory and pending, so the later save() writes it without being
        // typed again.
        QCOMPARE(table->recordCount(), 2);
        QVERIFY(table->hasPendingChanges());
        table->save();
        QCOMPARE(files.fileRows(Schemas::tender()).size(), 2);
    }

    void unreadableDataFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        const QByteArray good = QByteArrayLiteral("<?xml version=\"1.0\"?>\n<table name=\"pregao\">\n<fields>\n"
                                                  "<field name=\"NUM_PREGAO\" kind=\"text\" size=\"15\"/>\n"
                                                  "<field name=\"DATA\" kind=\"date\"/>\n"
                                                  "<field name=\"PREFEITURA\" kind=\"text\" size=\"50\"/>\n"
                                                  "<field name=\"CNPJ_PREF\" kind=\"text\" size=\"18\"/>\n"
                                                  "<field name=\"prazo_proposta\" kind=\"text\" size=\"15\"/>\n"
                                                  "</fields>\n<rows>\n<row NUM_PREGAO=\"1\" DATA=\"2015-03-10\"/>\n");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("(linha 1)");
        QTest::newRow("not XML") << QByteArrayLiteral("NUM_PREGAO|DATA\n1|10/03/2015\n") << QStringLiteral("(linha 1)");
        QTest::newRow("truncated") << good << QStringLiteral("(linha 12): Premature end of document");
        QTest::newRow("missing end") << good + "</rows>\n" << QStringLiteral("(linha 13): Premature end of document");
        QTest::newRow("other table") << QByteArray(good).replace("pregao", "itens") + "</rows></table>"
                                     << QStringLiteral("a tabela não é \"pregao\"");
        QTest::newRow("unknown field") << good + "<row PRECO=\"1\"/></rows></table>"
                                       << QStringLiteral("campo desconhecido: PRECO");
        QTest::newRow("date of the wrong kind")
            << QByteArray(good).replace("2015-03-10", "10/03/2015") + "</rows></table>"
            << QStringLiteral("valor '10/03/2015' inválido para o campo DATA");
        QTest::newRow("field of another size") << QByteArray(good).replace("\"50\"", "\"40\"") + "</rows></table>"
                                               << QStringLiteral("o campo PREFEITURA não está declarado como esperado");
        QByteArray crowded = "<row";
        for (int i = 0; i < 100000; ++i)
            crowded += " a" + QByteArray::number(i) + "=\"\"";
        QTest::newRow("a row of 100,000 attributes")
            << good + crowded + "/></rows></table>" << QStringLiteral("(linha 12): elemento com mais de 256 atributos");
        QTest::newRow("document type") << QByteArrayLiteral(
            "<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY e \"x\">]><table/>")
                                       << QStringLiteral("declarações de documento não são aceitas");
        QTest::newRow("external entity")
            << QByteArray(good).replace("<table",
                                        "<!DOCTYPE table [\n<!ENTITY e SYSTEM \"file:///etc/passwd\">\n]>\n<table")
                   + "<row NUM_PREGAO=\"&e;\"/></rows></table>"
            << QStringLiteral("(linha 2): declarações de documento não são aceitas");
        QTest::newRow("document type among the rows")
            << good + "<!DOCTYPE t>" << QStringLiteral("(linha 12): declarações de documento não são aceitas");
        QTest::newRow("undeclared entity") << good + "<row NUM_PREGAO=\"&nbsp;\"/></rows></table>"
                                           << QStringLiteral("(linha 12): Entity 'nbsp' not declared.");
        QTest::newRow("attribute twice") << good + "<row NUM_PREGAO=\"1\" NUM_PREGAO=\"2\"/></rows></table>"
                                         << QStringLiteral("(linha 12): Attribute 'NUM_PREGAO' redefined.");
        QTest::newRow("encoding unknown") << QByteArray(good).replace("?>", " encoding=\"x-unknown\"?>")
                                          << QStringLiteral("(linha 1): Encoding x-unknown is unsupported");
        // Read as something else, its texts would be saved with U+FFFD in place of each character.
        QTest::newRow("a character its declared encoding lacks")
            << QByteArray(good).replace("?>", " encoding=\"US-ASCII\"?>")
                   + "<row NUM_PREGAO=\"\xC3\x81\"/></rows></table>"
            << QStringLiteral("(linha 12): ");
        QTest::newRow("XML 1.1") << QByteArray(good).replace("1.0", "1.1")
                                 << QStringLiteral("(linha 1): Unsupported XML version.");
        // Text out of place is told where it ends.
        QTest::newRow("text between rows")
            << good + "texto\n\n</rows></table>" << QStringLiteral("(linha 14): texto fora de lugar");
        QTest::newRow("reference between rows")
            << good + "&#32;\n</rows></table>" << QStringLiteral("(linha 13): texto fora de lugar");
        QTest::newRow("character section between rows")
            << good + "<![CDATA[\n]]></rows></table>" << QStringLiteral("(linha 13): texto fora de lugar");
        QTest::newRow("text before a fault of the markup")
            << good + "texto\n<1row/></rows></table>" << QStringLiteral("(linha 13): texto fora de lugar");
        // A fault of a row is told at the line where the row's start ends; a line ends with LF, CR
        // LF or CR.
        QTest::newRow("value on a later line of its row")
            << good + "<row NUM_PREGAO=\"2\"\n DATA=\"10/03/2015\"\n/></rows></table>"
            << QStringLiteral("(linha 14): valor '10/03/2015' inválido para o campo DATA");
        QTest::newRow("CR LF line ends") << QByteArray(good).replace("\n", "\r\n") + "\r\n<row PRECO=\"1\"/>"
                                         << QStringLiteral("(linha 13): campo desconhecido: PRECO");
        QTest::newRow("CR line ends") << QByteArray(good).replace("\n", "\r") + "\r<row PRECO=\"1\"/>"
                                      << QStringLiteral("(linha 13): campo desconhecido: PRECO");
        QStringEncoder utf16(QStringEncoder::Utf16, QStringEncoder::Flag::WriteBom);
        QTest::newRow("UTF-16") << QByteArray(
            utf16(QString::fromUtf8(good + "<row NUM_PREGAO=\"\u010D\u010A\" DATA=\"x\"\n/></rows></table>")))
                                << QStringLiteral("(linha 13): valor 'x' inválido para o campo DATA");
    }

    void unreadableDataFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        TableFixture files;
        // The fixture is used only to get the file's path; the raw bytes then overwrite it.
        const QString path = files.writeDataFile(Schemas::tender(), {});
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        Table table(Schemas::tender(), QStringLiteral("IBpregao"));
        table.setDataFile(path);
        try {
            table.open();
            QFAIL("opened");
        } catch (const AppError& error) {
            QVERIFY2(error.text().startsWith(QStringLiteral("O arquivo de dados %1 não pode ser lido").arg(path)),
                     qPrintable(error.text()));
            QVERIFY2(error.text().contains(expected), qPrintable(error.text()));
        }
        // A failed open leaves the table closed, and an edit on it throws instead of acting on an
        // empty table.
        QVERIFY(!table.isOpen());
        QVERIFY_THROWS_EXCEPTION(AppError, table.edit());
        // Opening never rewrites or repairs a file it cannot read.
        QCOMPARE(files.fileBytes(Schemas::tender()), bytes);
    }

    void numbersThatCannotBeStoredMakeTheFileUnreadable_data()
    {
        QTest::addColumn<QString>("price");
        // The first three are not finite; "1e999" overflows a double. Each must be refused when
        // the file is read.
        for (const char* price : {"inf", "-inf", "nan", "1e999"})
            QTest::newRow(price) << QString::fromLatin1(price);
    }

    void numbersThatCannotBeStoredMakeTheFileUnreadable()
    {
        QFETCH(QString, price);
        TableFixture files;
        const QString path = files.writeDataFile(Schemas::proposalItem(), {{{"Nitem", "1"}, {"PR_UNITA", 1.5}}});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Relies on the fixture writing the price as PR_UNITA="1.5".
        const QByteArray bytes = file.readAll().replace("PR_UNITA=\"1.5\"", "PR_UNITA=\"" + price.toLatin1() + '"');
        file.resize(0);
        file.write(bytes);
        file.close();
        Table table(Schemas::proposalItem(), QStringLiteral("IBProposta"));
        table.setDataFile(path);
        QCOMPARE(errorOf([&] { table.open(); }),
                 QStringLiteral(
                     "O arquivo de dados %1 não pode ser lido (linha 17): valor '%2' inválido para o campo PR_UNITA")
                     .arg(path, price));
    }

    void textsAreCutAtWholeCharacters()
    {
        // CODITEM holds 6 UTF-16 units: five letters and an emoji are seven.
        const QString tooLong = QStringLiteral("ABCDE") + QString::fromUtf8("\xF0\x9F\x98\x80");
        TableFixture files;
        QList<QVariantMap> rows;
        for (int i = 0; i < 100; ++i)
            rows.append(
                {{"Nitem", QStringLiteral("%1").arg(i, 3, 10, QChar(u'0'))}, {"CODITEM", i == 0 ? tooLong : "ABCDEF"}});
        files.writeDataFile(Schemas::proposalItem(), rows);
        auto table = files.open(Schemas::proposalItem());
        QCOMPARE(table->text(u"CODITEM"), QStringLiteral("ABCDE"));
        table->edit();
        table->setText(u"MARCA", QStringLiteral("M"));
        table->post();
        const QList<QVariantMap> saved = files.fileRows(Schemas::proposalItem());
        QCOMPARE(saved.size(), 100);
        QCOMPARE(saved.first().value(QStringLiteral("CODITEM")).toString(), QStringLiteral("ABCDE"));
        // Saving the edited first row leaves the other rows as they were.
        QCOMPARE(saved.last().value(QStringLiteral("CODITEM")).toString(), QStringLiteral("ABCDEF"));
        table->edit();
        table->setText(u"CODITEM", QStringLiteral("X") + tooLong);
        // "X" plus the seven units is eight; cut at 6 gives "XABCDE".
        QCOMPARE(table->text(u"CODITEM"), QStringLiteral("XABCDE"));
        table->setText(u"CODITEM", tooLong.mid(1));
        // "BCDE" plus the emoji is exactly 6 units, so it is kept whole.
        QCOMPARE(table->text(u"CODITEM"), tooLong.mid(1));
    }

    void aTextTheXmlCannotHoldFailsTheSave()
    {
        TableFixture files;
        const QString path = files.writeDataFile(Schemas::tender(), {tender("1")});
        const QByteArray before = files.fileBytes(Schemas::tender());
        // Calls the DataFile save directly with a hand-built change set, so no Table checks the
        // text first.
        DataFile file(Schemas::tender());
        file.setPath(path);
        PendingChanges changes;
        RowValues halfCharacter(Schemas::tender().fieldCount());
        // A lone high surrogate cannot be written as XML text. A second, empty row is inserted
        // with it.
        halfCharacter[0] = QString(QChar(0xD83D));
        changes.inserted = {halfCharacter, RowValues(Schemas::tender().fieldCount())};
        QVERIFY(errorOf([&] { file.save(changes); }).contains(path));
        // The failed save leaves the file exactly as it was.
        QCOMPARE(files.fileBytes(Schemas::tender()), before);
    }

    void aMissingDataFileCannotBeOpened()
    {
        TableFixture files;
        Table table(Schemas::tender(), QStringLiteral("IBpregao"));
        table.setDataFile(files.path(Schemas::tender()));
        QVERIFY_THROWS_EXCEPTION(AppError, table.open());
        QVERIFY(!table.isOpen());
        // A failed open does not create the missing file.
        QVERIFY(!QFile::exists(files.path(Schemas::tender())));
    }

    // Only the program's own leftovers go: a user's copies beside the data file, whatever their
    // names, are never deleted.
    void aSaveRemovesTheTemporaryFilesOfSavesCutShort()
    {
        // Each leftover holds the first 40 bytes of the data file, like a save that was cut short.
        TableFixture files;
        const QString path = files.writeDataFile(Schemas::tender(), {tender("1")});
        const QByteArray cutShort = files.fileBytes(Schemas::tender()).left(40);
        const QStringList abandoned = {path + QStringLiteral(".ruzoda-tmp-aBcDeF"),
                                       path + QStringLiteral(".ruzoda-tmp-Xy12Zw")};
        // None of these matches the data file's name with ".ruzoda-tmp-" and exactly six
        // characters: the endings differ, "aBcDeFg" has seven characters, and the last belongs to
        // another data file.
        const QStringList others = {path + QStringLiteral(".bak"),
                                    path + QStringLiteral(".backup"),
                                    path + QStringLiteral(".antigo"),
                                    path + QStringLiteral(".copia1"),
                                    path + QStringLiteral(".2024v1"),
                                    path + QStringLiteral(".aBcDeF"),
                                    path + QStringLiteral(".ruzoda-tmp-aBcDeFg"),
                                    files.path(Schemas::proposalItem()) + QStringLiteral(".ruzoda-tmp-aBcDeF")};
        for (const QString& name : abandoned + others)
            writeFile(name, cutShort);
        auto table = files.open(Schemas::tender());
        addTender(*table, QStringLiteral("2"));
        for (const QString& name : abandoned)
            QVERIFY2(!QFile::exists(name), qPrintable(name));
        for (const QString& name : others)
            QVERIFY2(QFile::exists(name), qPrintable(name));
        QCOMPARE(tenderNumbers(files.fileRows(Schemas::tender())), QStringList({"1", "2"}));
    }

    void anAbandonedLockIsTakenAndALiveOneWaitedFor_data()
    {
        QTest::addColumn<bool>("holderAlive");
        QTest::newRow("empty lock of a copy killed while creating it") << false;
        QTest::newRow("lock of a running copy") << true;
    }

    void anAbandonedLockIsTakenAndALiveOneWaitedFor()
    {
        QFETCH(bool, holderAlive);
        TableFixture files;
        const QString path = files.writeDataFile(Schemas::tender(), {tender("1")});
        const QString lockPath = path + QStringLiteral(".lock");
        QLockFile liveLock(lockPath);
        if (holderAlive)
            QVERIFY(liveLock.tryLock());
        else
            writeFile(lockPath, {});
        // The lock is made 10 s old in both cases; in the live case that age alone must not free
        // it.
        setModified(lockPath, QDateTime::currentDateTime().addSecs(-10));
        auto table = files.open(Schemas::tender());
        // A short wait, so that the test does not wait the program's 10 s.
        const int wait = SaveLock::waitMs();
        SaveLock::setWaitMs(500);
        // The scope guard restores the wait even when a QCOMPARE below returns early.
        const auto restore = qScopeGuard([wait] { SaveLock::setWaitMs(wait); });
        QElapsedTimer waited;
        waited.start();
        const QString error = errorOf([&] { addTender(*table, QStringLiteral("2")); });
        if (holderAlive) {
            QCOMPARE(error, QStringLiteral("Não foi possível gravar o arquivo de dados %1: ele está em uso por outra "
                                           "cópia do programa. Tente de novo.")
                                .arg(path));
            // A live lock is waited on for the whole wait, and the save then gives up with a
            // message and leaves the lock where it is.
            QVERIFY(waited.elapsed() >= 500);
            QVERIFY(QFile::exists(lockPath));
        } else {
            QCOMPARE(error, QStringLiteral("no error"));
            // An empty lock with no live holder is taken at once, well within the wait.
            QVERIFY(waited.elapsed() < 500);
            QCOMPARE(tenderNumbers(files.fileRows(Schemas::tender())), QStringList({"1", "2"}));
        }
    }

    void aFailedSaveTellsTheSystemsReason_data()
    {
        QTest::addColumn<bool>("folderRemoved");
        QTest::addColumn<qint64>("sizeLimit");  // bytes a file may hold; 0 for no limit
        QTest::addColumn<bool>("pastDataFile"); // the limit counts from the data file's size
        QTest::addColumn<int>("systemError");
        // Removing the folder makes every file in it unreachable (ENOENT). A 5-byte limit fails
        // the first write; the data file's size plus 10 bytes fails part way through the data.
        QTest::newRow("folder removed") << true << qint64(0) << false << ENOENT;
        QTest::newRow("disk full before anything is written") << false << qint64(5) << false << EFBIG;
        QTest::newRow("disk full while the data file is written") << false << qint64(10) << true << EFBIG;
    }

    void aFailedSaveTellsTheSystemsReason()
    {
        QFETCH(bool, folderRemoved);
        QFETCH(qint64, sizeLimit);
        QFETCH(bool, pastDataFile);
        QFETCH(int, systemError);
        TableFixture files;
        const QString path = files.writeDataFile(Schemas::tender(), {tender("1")});
        auto table = files.open(Schemas::tender());
        if (folderRemoved)
            QVERIFY(QDir(QFileInfo(path).absolutePath()).removeRecursively());
        std::optional<FileSizeLimit> limit;
        if (sizeLimit > 0)
            limit.emplace(rlim_t(sizeLimit + (pastDataFile ? QFileInfo(path).size() : 0)));
        const QString error = errorOf([&] {
            table->insert();
            table->setText(u"PREFEITURA", QString(50, u'X'));
            table->post();
        });
        limit.reset();
        const QString reason = systemReason(systemError);
        QCOMPARE(error, QStringLiteral("Não foi possível gravar o arquivo de dados %1: %2").arg(path, reason));
        // Whatever the failure, the save leaves neither a temporary file nor its lock behind.
        QVERIFY(temporaryFiles(path).isEmpty());
        QVERIFY(!QFile::exists(path + QStringLiteral(".lock")));
    }

    void anotherCopysChangeBehindAnUnchangedIdentityIsRead()
    {
        TableFixture files;
        const QString path = files.writeDataFile(Schemas::tender(), {tender("1", QStringLiteral("A"))});
        // Zeroed so that only what stat fills in is read; its access and modification times are
        // put back later to the nanosecond.
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
        auto table = files.open(Schemas::tender());
        // Another copy's save where the inode was reused and the clock is coarse: the same
        // device, inode, size and modification time, other contents.
        QByteArray changed = files.fileBytes(Schemas::tender());
        // "A" and "B" have the same length, so the size does not change. writeFile truncates the
        // same file, so the inode stays the same too.
        changed.replace("PREFEITURA=\"A\"", "PREFEITURA=\"B\"");
        writeFile(path, changed);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        addTender(*table, QStringLiteral("2"));
        const QList<QVariantMap> rows = files.fileRows(Schemas::tender());
        QCOMPARE(tenderNumbers(rows), QStringList({"1", "2"}));
        // The save must read the file's contents instead of trusting its unchanged identity, or
        // the other copy's "B" would be lost.
        QCOMPARE(rows.at(0).value(QStringLiteral("PREFEITURA")).toString(), QStringLiteral("B"));
    }

    // A copy saving a large table is killed at random moments: the file is always the one
    // before or the one after the save under way, and a save's leftovers go with the next save.
    void aKilledSaveLeavesTheOldOrTheNewFile()
    {
        TableFixture files;
        QList<QVariantMap> written;
        // 10,000 rows make one save take long enough for a random kill to fall inside it.
        for (int i = 0; i < 10000; ++i)
            written.append(tender(QString::number(i), QStringLiteral("0")));
        const QString path = files.writeDataFile(Schemas::tender(), written);
        // A save writes the rows as the fixture does: only the first tender's city changes.
        const QByteArray firstBytes = files.fileBytes(Schemas::tender());
        const QByteArray firstRow = "NUM_PREGAO=\"0\" PREFEITURA=\"";
        // The file contents expected after a given number of saves: the first row's city holds
        // that number, starting from "0".
        const auto bytesOf = [&](int generation) {
            return QByteArray(firstBytes).replace(firstRow + "0\"", firstRow + QByteArray::number(generation) + '"');
        };
        // A fixed seed gives the same delays on every run.
        QRandomGenerator random(20261213);
        int generation = 0;
        int olds = 0;
        int news = 0;
        int leftovers = 0;
        QElapsedTimer clock;
        clock.start();
        const int kills = 50;
        for (int kill = 0; kill < kills; ++kill) {
            const QStringList abandoned = temporaryFiles(path);
            leftovers += abandoned.isEmpty() ? 0 : 1;
            QProcess copy;
            copy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save-in-a-loop"), path});
            // Waits for the child's first output before the random delay starts.
            QVERIFY(copy.waitForReadyRead(30000));
            QThread::usleep(random.bounded(killWindowUs));
            copy.kill();
            QVERIFY(copy.waitForFinished(30000)); // reaped, so that its lock is seen as abandoned
            // The last "saved N" line in the child's output is the latest save it reported; with
            // no such line the count stays as it was.
            int saved = generation;
            for (const QByteArray& line : copy.readAllStandardOutput().split('\n')) {
                if (line.startsWith("saved "))
                    saved = line.mid(6).toInt();
            }
            // Once the child has finished a save, the temporary files found before it started must
            // be gone.
            if (saved > generation) {
                for (const QString& name : abandoned)
                    QVERIFY2(!QFile::exists(QFileInfo(path).dir().filePath(name)), qPrintable(name));
            }
            const QByteArray bytes = files.fileBytes(Schemas::tender());
            // The file must be either the last reported save or the one after it. For example,
            // with saved = 5 the file is bytesOf(5) or bytesOf(6); anything else is a torn file.
            if (bytes == bytesOf(saved)) {
                ++olds;
            } else {
                QVERIFY2(bytes == bytesOf(saved + 1),
                         qPrintable(QStringLiteral("kill %1 during save %2").arg(kill).arg(saved + 1)));
                ++news;
                ++saved;
            }
            generation = saved;
        }
        qInfo("%d kills: %d old files, %d new files, %d with a temporary file left; %lld ms", kills, olds, news,
              leftovers, clock.elapsed());
        // Fifty kills later the file still holds all 10,000 rows.
        QCOMPARE(files.fileRows(Schemas::tender()).size(), written.size());
        auto table = files.open(Schemas::tender(), QStringLiteral("IBpregao"));
        // One ordinary save clears every remaining leftover and releases its lock.
        addTender(*table, QStringLiteral("fim"));
        QCOMPARE(temporaryFiles(path), QStringList());
        QVERIFY(!QFile::exists(path + QStringLiteral(".lock")));
    }

    void twoCopiesSavingAtOnceKeepEachOthersRows()
    {
        TableFixture files;
        files.writeDataFile(Schemas::tender(), {});
        const int rowsEach = 40;
        QList<QProcess*> copies;
        for (const char* name : {"A", "B"}) {
            // Parented to the test object, so the QProcess objects are deleted with it.
            auto* copy = new QProcess(this);
            copy->start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--append-tenders"), files.path(Schemas::tender()), QString::fromLatin1(name),
                         QString::number(rowsEach)});
            copies.append(copy);
        }
        for (QProcess* copy : copies) {
            QVERIFY(copy->waitForFinished(120000));
            QCOMPARE(copy->exitCode(), 0);
        }
        const QStringList numbers = tenderNumbers(files.fileRows(Schemas::tender()));
        QCOMPARE(numbers.size(), 2 * rowsEach);
        // filter matches "A-" anywhere in a number, so exactly 40 of the 80 rows come from copy A;
        // no row was lost to the other copy's save.
        QCOMPARE(numbers.filter(QStringLiteral("A-")).size(), rowsEach);
    }

    void aSaveBatchWritesEachTableOnceAtItsCommit()
    {
        TableFixture files;
        files.writeDataFile(Schemas::tender(), {tender("1")});
        const QByteArray before = files.fileBytes(Schemas::tender());
        auto table = files.open(Schemas::tender());
        {
            // While the batch is alive, posts do not write the file.
            SaveBatch batch({table.get()});
            addTender(*table, QStringLiteral("2"));
            QCOMPARE(files.fileBytes(Schemas::tender()), before);
            // A save asked for before a close goes with the batch.
            table->close();
            // The save asked for before the close is not lost when the table is emptied.
            table->createEmpty();
            addTender(*table, QStringLiteral("3"));
            QCOMPARE(files.fileBytes(Schemas::tender()), before);
            // One commit writes "2" and "3" together.
            batch.commit();
            QCOMPARE(tenderNumbers(files.fileRows(Schemas::tender())), QStringList({"1", "2", "3"}));
        }
        // Once the batch is gone, a post writes the file at once again.
        addTender(*table, QStringLiteral("4"));
        QCOMPARE(tenderNumbers(files.fileRows(Schemas::tender())), QStringList({"1", "2", "3", "4"}));
    }

    void aSaveBatchCutShortChangesNothing_data()
    {
        QTest::addColumn<bool>("failAtCommit");
        QTest::newRow("error during the operation") << false;
        QTest::newRow("second file cannot be written") << true;
    }

    void aSaveBatchCutShortChangesNothing()
    {
        QFETCH(bool, failAtCommit);
        TableFixture files;
        files.writeDataFile(Schemas::tender(), {tender("1"), tender("2")});
        files.writeDataFile(Schemas::proposalItem(), {});
        const QByteArray tendersBefore = files.fileBytes(Schemas::tender());
        const QByteArray itemsBefore = files.fileBytes(Schemas::proposalItem());
        auto tenders = files.open(Schemas::tender(), QStringLiteral("IBpregao"));
        auto items = files.open(Schemas::proposalItem());
        // Puts the cursor on index 1, so the check below proves the cursor is restored.
        tenders->last();
        const QString error = errorOf([&] {
            // When the lambda leaves by an exception, the batch is destroyed during unwinding
            // without a commit.
            SaveBatch batch({tenders.get(), items.get()});
            tenders->deleteRow();
            addTender(*tenders, QStringLiteral("3"));
            tenders->close();
            tenders->createEmpty();
            for (int i = 0; i < 50; ++i) {
                items->insert();
                items->setText(u"DESCRICAO", QString(200, u'D'));
                items->post();
            }
            if (!failAtCommit)
                throw AppError(QStringLiteral("linha ruim"));
            // The room over the pregao file's size is small next to 50 items of 200 characters
            // each, so writing the items file fails. The limit ends when the lambda returns.
            FileSizeLimit limit(tendersBefore.size() + 1000);
            batch.commit();
        });
        // Either the thrown error or a write error that names the items file.
        QVERIFY2(error == QStringLiteral("linha ruim") || error.contains(files.path(Schemas::proposalItem())),
                 qPrintable(error));
        // Neither file changes, whichever failure cut the batch short.
        QCOMPARE(files.fileBytes(Schemas::tender()), tendersBefore);
        QCOMPARE(files.fileBytes(Schemas::proposalItem()), itemsBefore);
        // The tables are back as they were, cursor included, and save as usual.
        QCOMPARE(tenders->state(), TableState::Browse);
        QCOMPARE(tenders->currentIndex(), 1);
        QCOMPARE(items->recordCount(), 0);
        // The delete of "2" and the insert of "3" were undone, so this save writes 1, 2 and 4.
        addTender(*tenders, QStringLiteral("4"));
        QCOMPARE(tenderNumbers(files.fileRows(Schemas::tender())), QStringList({"1", "2", "4"}));
    }
};

RUZODA_TEST(SaveTest)
#include "SaveTest.moc"
