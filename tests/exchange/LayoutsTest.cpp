/*
 * Tests the line layouts that turn exchange-file lines into field values and back, the whole-file
 * reading and writing of ExchangeFile, and the return-file name base. Layout checks run through a
 * throwaway table. Values read from a line are appended as a record, and that record is written
 * back out. A test can then compare the written line with the one it started from.
 */
#include "DataFiles.h"
#include "ErrorOf.h"
#include "TestRegistry.h"
#include "exchange/ExchangeFile.h"
#include "exchange/LineLayouts.h"
#include "exchange/ReturnNameBase.h"
#include "records/Schemas.h"
#include "records/Table.h"
#include "shared/AppError.h"
#include "shared/Windows1252.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// One sample line per layout; the first three must come back unchanged from a round trip.
const QString tenderExample =
    QStringLiteral("045/2015|10/03/2015|PREFEITURA MUNICIPAL DE EXEMPLO|98.765.432/0001-98|20/03/2015");
const QString proposalExample =
    QStringLiteral("045/2015|1|000123|CANETA ESFEROGRAFICA AZUL|MARCA EXEMPLO|500|UN|1,25|625|COTOU");
const QString supplierExample = QStringLiteral(
    "045/2015|J||12.345.678/0001-95|EMPRESA EXEMPLO LTDA|REPRESENTANTE EXEMPLO|123.456.789-09|1234567|SIM");

// A table on an empty data file, for reading lines into and writing them out of.
struct ScratchTable {
    explicit ScratchTable(const RecordSchema& schema) : table(schema, QStringLiteral("scratch"))
    {
        const QString path = dir.filePath(schema.dataFileName());
        // Writes a data file with no rows, so the table opens before any line is appended.
        writeDataFile(path, schema, {});
        table.setDataFile(path);
        table.open();
    }
    // Declared before table, so the folder exists for the table's whole life and is removed only
    // after the table is gone.
    QTemporaryDir dir;
    Table table;
};

QString fileHolding(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("x.for"));
    QFile file(path);
    // A short write counts as a failure too; qFatal ends the whole run, not just one test.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString roundTrip(const LineLayout& layout, const RecordSchema& schema, const QString& line)
{
    ScratchTable scratch(schema);
    LineLayouts::append(layout, LineLayouts::read(layout, line), scratch.table);
    return LineLayouts::write(layout, scratch.table);
}

QStringList readTexts(const LineLayout& layout, const QString& line)
{
    QStringList texts;
    // Uses QVariant's own conversion, so a date value comes out in ISO form.
    for (const QVariant& value : LineLayouts::read(layout, line))
        texts.append(value.toString());
    return texts;
}

} // namespace

class LayoutsTest : public QObject {
    Q_OBJECT

private slots:
    void theExampleLinesReadBackAsWritten()
    {
        QCOMPARE(roundTrip(LineLayouts::tender(), Schemas::tender(), tenderExample), tenderExample);
        QCOMPARE(roundTrip(LineLayouts::proposal(), Schemas::proposalItem(), proposalExample), proposalExample);
        QCOMPARE(roundTrip(LineLayouts::supplier(), Schemas::supplier(), supplierExample), supplierExample);
        QCOMPARE(readTexts(LineLayouts::item(), QStringLiteral("045/2015|1|000123|CANETA ESFEROGRAFICA AZUL||500|UN")),
                 QStringList({"045/2015", "1", "000123", "CANETA ESFEROGRAFICA AZUL", "", "500", "UN"}));
    }

    // The fourth and fifth tender fields start where splitting on '|' would start them, but they
    // take a fixed 18 and 15 characters, across any '|'.
    void fieldTaking_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("tender");
        // The 14 digits plus '|20/' fill the 18; the fifth take starts at the date and ends with
        // the line.
        QTest::newRow("CNPJ without its mask")
            << QStringLiteral("1|10/03/2015|P|98765432000198|20/03/2015")
            << QStringList({"1", "10/03/2015", "P", "98765432000198|20/", "20/03/2015"});
        // With no separator left, the third field reads empty and the text is not passed over.
        // Both takes then start at the name, taking its first 18 and first 15 characters.
        QTest::newRow("three fields") << QStringLiteral("045/2015|10/03/2015|PREFEITURA MUNICIPAL DE EXEMPLO")
                                      << QStringList(
                                             {"045/2015", "10/03/2015", "", "PREFEITURA MUNICIP", "PREFEITURA MUNI"});
        // The CNPJ take begins at 'B' and crosses the next '|', while the fifth field begins after
        // that '|', so the two overlap.
        QTest::newRow("a value holding |")
            << QStringLiteral("1|10/03/2015|A|B|98.765.432/0001-98|20/03/2015")
            << QStringList({"1", "10/03/2015", "A", "B|98.765.432/0001-", "98.765.432/0001"});
        // 'C|20/03/2015|mais|' is 18 characters and '20/03/2015|mais' is 15.
        QTest::newRow("extra fields") << QStringLiteral("1|10/03/2015|P|C|20/03/2015|mais|ainda")
                                      << QStringList({"1", "10/03/2015", "P", "C|20/03/2015|mais|", "20/03/2015|mais"});
    }

    void fieldTaking()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, tender);
        QStringList texts = readTexts(LineLayouts::tender(), line);
        // Turns the date back into dd/MM/yyyy so the expected rows read as in the file.
        texts[1] = QDate::fromString(texts[1], Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(texts, tender);
    }

    void aValueNeverShiftsTheFieldsOfItsLine()
    {
        ScratchTable proposal(Schemas::proposalItem());
        Table& item = proposal.table;
        item.insert();
        // Each value holds a '|' or a CR LF that, written as is, would add a field or a line.
        for (const auto& [field, value] : {std::pair{"NUM_PREGAO", "045/2015"},
                                           {"Nitem", "1"},
                                           {"CODITEM", "000123"},
                                           {"DESCRICAO", "CANETA|AZUL"},
                                           {"MARCA", "A|B\r\nC"},
                                           {"QTD", "500"},
                                           {"UNIDADE", "UN|CX"},
                                           {"PR_UNITA", "1,25"},
                                           {"PR_TOTAL", "625"},
                                           {"STATUS", "COTOU"}})
            item.setText(QString::fromLatin1(field), QString::fromLatin1(value));
        item.post();
        const QString line = LineLayouts::write(LineLayouts::proposal(), item);
        // Writing turns each '|' in these values into '/' and each of CR and LF into a space.
        // 'A|B\r\nC' gives 'A/B  C', and the line keeps ten fields.
        QCOMPARE(line, QStringLiteral("045/2015|1|000123|CANETA/AZUL|A/B  C|500|UN/CX|1,25|625|COTOU"));
        // The two prices read back as doubles, with the comma taken as the decimal point.
        QCOMPARE(LineLayouts::read(LineLayouts::proposal(), line).mid(7, 2), QVariantList({1.25, 625.0}));

        // A field read by a fixed take reads "|" back whole: a CNPJ without its mask keeps its round trip.
        const QString tender = QStringLiteral("1|10/03/2015|P|98765432000198|20/03/2015");
        // The CNPJ value '98765432000198|20/' is written with its '|', so '20/' appears twice
        // before the date.
        QCOMPARE(roundTrip(LineLayouts::tender(), Schemas::tender(), tender),
                 QStringLiteral("1|10/03/2015|P|98765432000198|20/|20/03/2015"));
        // This line has one field more than the example supplier line, yet it comes back byte for
        // byte.
        const QString supplier = QStringLiteral("1|J||X|A/B|R|C|RG|SIM|X");
        QCOMPARE(roundTrip(LineLayouts::supplier(), Schemas::supplier(), supplier), supplier);
    }

    void aFixedTakeNeverSplitsACharacter()
    {
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // 17 nines plus the two-unit emoji make 19 UTF-16 units, so an 18-unit take would end
        // inside the emoji. 14 twos plus the emoji do the same to the 15-unit take.
        const QStringList texts =
            readTexts(LineLayouts::tender(), QStringLiteral("1|10/03/2015|P|") + QString(17, u'9') + emoji
                                                 + QStringLiteral("|") + QString(14, u'2') + emoji);
        // Each take stops short of the emoji instead.
        QCOMPARE(texts.mid(3), QStringList({QString(17, u'9'), QString(14, u'2')}));
    }

    void conversionErrors_data()
    {
        QTest::addColumn<QString>("itemLine");
        QTest::addColumn<QString>("error");
        // The sixth item field is a quantity that needs a comma decimal. A full stop, an empty
        // text and a line too short to reach the field all fail.
        QTest::newRow("full stop") << QStringLiteral("1|1|C|D||12.5|UN")
                                   << QStringLiteral("'12.5' is not a valid floating point value");
        QTest::newRow("empty") << QStringLiteral("1|1|C|D|||UN")
                               << QStringLiteral("'' is not a valid floating point value");
        QTest::newRow("too few separators")
            << QStringLiteral("1|1|C") << QStringLiteral("'' is not a valid floating point value");
    }

    void conversionErrors()
    {
        QFETCH(QString, itemLine);
        QFETCH(QString, error);
        // The read runs twice: once to require the AppError, once to read its text.
        QVERIFY_THROWS_EXCEPTION(AppError, LineLayouts::read(LineLayouts::item(), itemLine));
        try {
            LineLayouts::read(LineLayouts::item(), itemLine);
        } catch (const AppError& raised) {
            QCOMPARE(raised.text(), error);
        }
        QVERIFY_THROWS_EXCEPTION(AppError, LineLayouts::read(LineLayouts::tender(), QStringLiteral("J|F|x|y|z")));
    }

    void numbersAndAccents()
    {
        const auto quantity = [](const char* text) {
            return LineLayouts::read(LineLayouts::item(), QStringLiteral("1|1|C|D||%1|UN").arg(QString::fromUtf8(text)))
                .at(5)
                .toDouble();
        };
        // Spaces round the number are ignored and an exponent is accepted.
        QCOMPARE(quantity(" 12,5 "), 12.5);
        QCOMPARE(quantity("1E3"), 1000.0);

        ScratchTable scratch(Schemas::proposalItem());
        Table& items = scratch.table;
        items.insert();
        items.setText(u"Nitem", QStringLiteral("1"));
        items.setText(u"MARCA", QStringLiteral("MARCA ÇÃO"));
        items.setFloat(u"QTD", 0.0001);
        items.setFloat(u"PR_TOTAL", 0.00001);
        items.setText(u"STATUS", QStringLiteral("NÃO COTOU"));
        items.post();
        const QString line = LineLayouts::write(LineLayouts::proposal(), items);
        // Unset texts are written empty, but the unset unit price is written as 0. 0.0001 keeps
        // its decimals, while 0.00001 becomes 1E-5.
        QCOMPARE(line, QStringLiteral("|1|||MARCA ÇÃO|0,0001||0|1E-5|NÃO COTOU"));
        // After the 11 characters '|1|||MARCA ', each accented capital is one Windows-1252 byte.
        QCOMPARE(Windows1252::encode(line).mid(11, 4), QByteArray("\xC7\xC3O|"));
        const LineValues back = LineLayouts::read(LineLayouts::proposal(), line);
        // Reading strips the brand's accents but keeps the status's.
        QCOMPARE(back.at(4).toString(), QStringLiteral("MARCA CAO"));
        QCOMPARE(back.at(5).toDouble(), 0.0001);
        QCOMPARE(back.at(7).toDouble(), 0.0);
        QCOMPARE(back.at(8).toDouble(), 0.00001);
        QCOMPARE(back.at(9).toString(), QStringLiteral("NÃO COTOU"));
    }

    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // A line ends at CR LF or at LF; a final line end adds no empty line.
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList({"a", "b"});
        QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList({"a", "b"});
        QTest::newRow("no end on the last line") << QByteArray("a\r\nb") << QStringList({"a", "b"});
        // A CR without an LF is removed, joining its neighbours.
        QTest::newRow("a lone CR is dropped") << QByteArray("a\rb\r\n") << QStringList({"ab"});
        QTest::newRow("an empty last line") << QByteArray("a\r\n\r\n") << QStringList({"a", ""});
        QTest::newRow("empty file") << QByteArray() << QStringList({""});
        QTest::newRow("a lone CR after the last line end") << QByteArray("a\r\n\r") << QStringList({"a"});
        // Ctrl-Z ends the file; nothing after it is read, not even a NUL.
        QTest::newRow("Ctrl-Z ends the file") << QByteArray("a\r\nb\r\n\x1A"
                                                            "c\r\n")
                                              << QStringList({"a", "b"});
        // Bytes that are not valid UTF-8 read as Windows-1252. Valid UTF-8 reads as such, and a
        // leading byte-order mark is dropped.
        QTest::newRow("Windows-1252") << QByteArray("A\xC7\xC3O \x80") << QStringList({"AÇÃO €"});
        QTest::newRow("UTF-8") << QByteArray("AÇÃO") << QStringList({"AÇÃO"});
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF"
                                                           "ABC")
                                             << QStringList({"ABC"});
        QTest::newRow("not valid UTF-8") << QByteArray("\xC3\xC7") << QStringList({"ÃÇ"});
        // Cut at Ctrl-Z, the bytes left are not valid UTF-8.
        QTest::newRow("Ctrl-Z splits a character") << QByteArray("A\xC3\x1A\x87") << QStringList({"AÃ"});
        QTest::newRow("NUL after Ctrl-Z") << QByteArrayLiteral("a\r\n\x1A\0\r\n") << QStringList({"a"});
        // The file is read in parts: a character split between two parts is still one character.
        const QByteArray part(64 * 1024 - 1, 'a');
        QTest::newRow("UTF-8 across parts") << part + "Ç\r\nb" << QStringList({QString::fromLatin1(part) + u'Ç', "b"});
        // One invalid byte in the first part makes the whole file Windows-1252. The valid UTF-8
        // 'Ç' in the second part then reads as two characters.
        QTest::newRow("not UTF-8 across parts")
            << part + "\xC3\r\nÇ" << QStringList({QString::fromLatin1(part) + u'Ã', "Ã‡"});
        QTest::newRow("Ctrl-Z in a later part") << part + part + "b\x1A\n"
                                                << QStringList({QString::fromLatin1(part + part + "b")});
    }

    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = fileHolding(dir, bytes);
        QCOMPARE(ExchangeFile::readLines(path), lines);
    }

    void aNulByteIsRefusedAtItsLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::newRow("first line") << QByteArrayLiteral("\0a\r\nb\r\n") << 1;
        QTest::newRow("after a lone CR") << QByteArrayLiteral("a\r\nb\rc\r\n\0") << 3;
        QTest::newRow("UTF-8") << QByteArrayLiteral("Ç\r\nÇ\0") << 2;
    }

    void aNulByteIsRefusedAtItsLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QTemporaryDir dir;
        const QString path = fileHolding(dir, bytes);
        QCOMPARE(errorOf([&] { ExchangeFile::readLines(path); }),
                 QStringLiteral("A linha contém um caractere nulo.\nArquivo %1, linha %2").arg(path).arg(line));
    }

    void writtenFilesEndEveryLineWithCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.for"));
        // Each character outside Windows-1252 becomes one '?', and every line, the last one too,
        // gets CR LF.
        ExchangeFile::writeLines(path, {QStringLiteral("AÇÃO|1"), QStringLiteral("日本")});
        QCOMPARE(fileBytes(path), QByteArray("A\xC7\xC3O|1\r\n??\r\n"));
        ExchangeFile::writeLines(path, {});
        QCOMPARE(fileBytes(path), QByteArray());
    }

    void returnNameBase_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("municipality");
        QTest::addColumn<QString>("base");
        // The number's slash becomes '_' and the municipality follows directly.
        QTest::newRow("example") << QStringLiteral("045/2015") << QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO")
                                 << QStringLiteral("045_2015PREFEITURA MUNICIPAL DE EXEMPLO");
        // Without a slash, the base starts with '_'.
        QTest::newRow("no slash") << QStringLiteral("45") << QStringLiteral("CIDADE") << QStringLiteral("_45CIDADE");
        QTest::newRow("no tender") << QString() << QString() << QStringLiteral("_");
        // At most 15 characters are kept after the first slash.
        QTest::newRow("at most 15 after the slash")
            << QStringLiteral("1/1234567890123456789") << QString() << QStringLiteral("1_123456789012345");
        QTest::newRow("a second slash") << QStringLiteral("1/2/3") << QStringLiteral("A") << QStringLiteral("1_2_3A");
        // Backslash, colon, slash, '*', '?', '"', '<', '>', '|' and tab each become '_'.
        QTest::newRow("other folders") << QStringLiteral("..\\x") << QStringLiteral("C:/A*B?\"<>|\t")
                                       << QStringLiteral("_.._xC__A_B______");
    }

    void returnNameBase()
    {
        QFETCH(QString, number);
        QFETCH(QString, municipality);
        QFETCH(QString, base);
        QCOMPARE(::returnNameBase(number, municipality), base);
    }
};

RUZODA_TEST(LayoutsTest)
#include "LayoutsTest.moc"
