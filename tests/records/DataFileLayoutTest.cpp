/*
 * Checks that the data file reader and writer treat rows as Qt's XML stream writer would write
 * them. RowWriter must produce the same bytes, and refuse the same texts, as that writer.
 * DataFileFormat::parse keeps a row's raw line only when those bytes equal what RowWriter writes
 * for the values read back, and refuses malformed files with a located message. Saving through a
 * table must then give exactly the file that writing every row again would give. Most cases build
 * a file with fileOf from sampleItems, alter one span of bytes, and compare the parsed rows and
 * kept lines against fresh RowWriter output.
 */
#include "ErrorOf.h"
#include "TableFixture.h"
#include "TestRegistry.h"
#include "records/DataFileFormat.h"
#include "records/Schemas.h"

#include <QBuffer>
#include <QDate>
#include <QStringEncoder>
#include <QTest>
#include <QXmlStreamWriter>
#include <tuple>

namespace {

// A row's line as Qt's XML writer writes it, as data files have always been written; `error` tells
// whether the writer refused a text.
QByteArray xmlWriterLine(const RecordSchema& schema, const RowValues& row, bool& error)
{
    // Writes into memory, so the result is exactly the bytes the writer produced, with no XML
    // declaration because writeStartDocument is never called.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.writeCharacters(QStringLiteral("    "));
    // An empty element stays open for attributes until the next write, so the newline written
    // below both closes it as "/>" and ends the line.
    writer.writeEmptyElement(QStringLiteral("row"));
    for (int i = 0; i < schema.fieldCount(); ++i) {
        const QVariant& value = row.at(i);
        // An invalid QVariant means the field is empty, so it gets no attribute at all rather than
        // an empty one.
        if (!value.isValid())
            continue;
        QString text = value.toString();
        // Floats use the shortest text that round-trips and dates use ISO form, because
        // QVariant::toString could render them differently; for example 1e5 becomes "1e+05".
        if (schema.field(i).kind == FieldKind::Float)
            text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        else if (schema.field(i).kind == FieldKind::Date)
            text = value.toDate().toString(Qt::ISODate);
        writer.writeAttribute(schema.field(i).name, text);
    }
    writer.writeCharacters(QStringLiteral("\n"));
    // Read only after the last write, so it covers every attribute value and the closing newline.
    error = writer.hasError();
    return buffer.data();
}

RowValues item(const QString& number, const QString& code, const QString& description, const QString& brand,
               double price)
{
    // Eleven values in schema order: index 0 is the item number, 2 the code, 3 the description, 4
    // the brand and 5 the unit price. Index 6 is left empty, so it is never written, and index 7
    // is price times ten, e.g. 12.5 for 1.25.
    return {number,     QStringLiteral("045/2015"), code, description,         brand, price, {},
            price * 10, QStringLiteral("COTOU"),    10.0, QStringLiteral("CX")};
}

QByteArray fileOf(const RecordSchema& schema, const QList<RowValues>& rows)
{
    // One writer serves every row, and the bytes are simply concatenated: header, one line per
    // row, footer.
    DataFileFormat::RowWriter writer(schema);
    QByteArray bytes = DataFileFormat::header(schema);
    for (const RowValues& row : rows)
        bytes += writer.write(row);
    return bytes + DataFileFormat::footer();
}

const QList<RowValues> sampleItems{
    item(QStringLiteral("1"), QStringLiteral("100001"), QStringLiteral("CANETA <AZUL> & \"PRETA\""),
         QStringLiteral("X"), 1.25),
    item(QStringLiteral("2"), QStringLiteral("100002"), QStringLiteral("LÁPIS\tN.º 2"), QStringLiteral("Y"), 2.5),
    item(QStringLiteral("3"), QStringLiteral("100003"), QStringLiteral("BORRACHA"), QStringLiteral("Y"), 0.1),
};

} // namespace

class DataFileLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void rowsAreWrittenAsTheXmlWriterWritesThem_data()
    {
        // Each case puts this text in both the description and the brand, and this number in the
        // price.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("plain") << QStringLiteral("CANETA AZUL") << 1.25;
        QTest::newRow("markup") << QStringLiteral("<a & \"b\"> 'c'") << 0.1;
        QTest::newRow("tab and line ends") << QStringLiteral("a\tb\r\nc") << 1e-5;
        QTest::newRow("accents") << QStringLiteral("ÇÃO é ü ß") << 1.5e300;
        QTest::newRow("outside the basic plane") << QStringLiteral("\U0001F600 x \U00010000") << 123456789012345678.0;
        // The float in this row is given with more digits than a double holds, so the shortest
        // form has to be found after rounding.
        QTest::newRow("DEL and C1 controls") << QStringLiteral("\u007f\u0085\u009f") << -4685301.7327811327;
        QTest::newRow("replacement character") << QStringLiteral("\uFFFD\uFFFD") << 1e21;
        QTest::newRow("empty text") << QStringLiteral("") << 0.0;
        QTest::newRow("bell") << QStringLiteral("a\u0007") << 1.0;
        // The lone surrogates and U+FFFE are texts the XML writer may refuse, which exercises
        // RowWriter's own refusal.
        QTest::newRow("lone high surrogate") << QString(QChar(0xD800)) + u'x' << 1.0;
        QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) << 1.0;
        QTest::newRow("noncharacter U+FFFE") << QString(QChar(0xFFFE)) << 1.0;
    }

    void rowsAreWrittenAsTheXmlWriterWritesThem()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        const RecordSchema& schema = Schemas::proposalItem();
        const RowValues row = item(QStringLiteral("00001"), QStringLiteral("1"), text, text, number);
        bool refused = false;
        const QByteArray expected = xmlWriterLine(schema, row, refused);
        DataFileFormat::RowWriter writer(schema);
        const QByteArray line = writer.write(row);
        // RowWriter must refuse exactly where Qt's writer sets its error, no more and no less.
        QCOMPARE(writer.hasError(), refused);
        // Bytes are compared only for accepted texts, since nothing is required of a refused
        // line's content.
        if (!refused)
            QCOMPARE(line, expected);
    }

    void datesAndAutoNumbersAreWrittenAsTheXmlWriterWritesThem()
    {
        bool refused = false;
        // Index 1 holds the date and every field after it is empty, so only the first two
        // attributes appear.
        const RowValues tender{QStringLiteral("1/2015"), QDate(2015, 3, 10), {}, {}, {}};
        QCOMPARE(DataFileFormat::RowWriter(Schemas::tender()).write(tender),
                 xmlWriterLine(Schemas::tender(), tender, refused));
        // Every field starts invalid, so only the auto-number in field 0 is written. The loop
        // covers zero, a negative and the largest int.
        RowValues supplier(Schemas::supplier().fieldCount());
        for (int number : {0, 7, -7, 2147483647}) {
            supplier[0] = number;
            QCOMPARE(DataFileFormat::RowWriter(Schemas::supplier()).write(supplier),
                     xmlWriterLine(Schemas::supplier(), supplier, refused));
        }
    }

    // A row keeps its line, to be written again as it is, exactly when the file holds the line
    // RowWriter writes for the row's values; whatever the layout, the values are those written.
    void aRowKeepsItsLineOnlyWhenItIsAsWritten_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("changedRow");          // whose bytes the change touches; -1 for none
        QTest::addColumn<RowValues>("changedValues"); // what that row reads as
        QTest::addColumn<bool>("keepsLine");          // whether that row keeps its line
        QTest::addColumn<QString>("refusal");         // what the file is refused with; empty when read
        // Copies one sample row with a single field replaced, giving what that row should read as
        // after the edit.
        const auto changed = [](int row, int field, const QVariant& value) {
            RowValues values = sampleItems[row];
            values[field] = value;
            return values;
        };
        QTest::newRow("as written") << QByteArray() << QByteArray() << -1 << RowValues() << true << QString();
        // An empty attribute reads as an empty field, the same as an absent one, but RowWriter
        // omits the attribute, so the line is not kept.
        QTest::newRow("empty text") << QByteArray(" MARCA=\"Y\"") << QByteArray(" MARCA=\"\"") << 1
                                    << changed(1, 4, QVariant()) << false << QString();
        // "2.50" still reads as 2.5, but RowWriter writes "2.5", so the row keeps its values and
        // loses its line.
        QTest::newRow("number written otherwise")
            << QByteArray("\"2.5\"") << QByteArray("\"2.50\"") << 1 << sampleItems[1] << false << QString();
        // The row still reads as sampleItems[0], so the extra character does not reach the value;
        // the line differs, so it is not kept.
        QTest::newRow("text longer than its field")
            << QByteArray("\"100001\"") << QByteArray("\"1000012\"") << 0 << sampleItems[0] << false << QString();
        QTest::newRow("character reference")
            << QByteArray("LÁPIS") << QByteArray("L&#193;PIS") << 1 << sampleItems[1] << false << QString();
        // The reference reads as an apostrophe, which changes the value, and RowWriter would not
        // write it that way.
        QTest::newRow("apostrophe reference") << QByteArray("BORRACHA") << QByteArray("BORRACHA&apos;") << 2
                                              << changed(2, 3, QStringLiteral("BORRACHA'")) << false << QString();
        QTest::newRow("unescaped greater-than")
            << QByteArray("&gt;") << QByteArray(">") << 0 << sampleItems[0] << false << QString();
        // Row 2 had no markup, so this checks a raw ">" on its own as well as the one that
        // replaced "&gt;" in row 0.
        QTest::newRow("unescaped greater-than alone")
            << QByteArray("\"BORRACHA\"") << QByteArray("\"BORRACHA>\"") << 2
            << changed(2, 3, QStringLiteral("BORRACHA>")) << false << QString();
        // XML attribute normalization turns a literal tab into a space, so the value becomes
        // "LÁPIS N.º 2" and no longer matches the tab written as "&#9;".
        QTest::newRow("tab as itself") << QByteArray("&#9;") << QByteArray("\t") << 1
                                       << changed(1, 3, QStringLiteral("LÁPIS N.º 2")) << false << QString();
        // The only edit that changes a value and still keeps the line, because RowWriter writes
        // U+FEFF as its raw UTF-8 bytes.
        QTest::newRow("value starting with U+FEFF")
            << QByteArray("\"BORRACHA\"")
            << QByteArray("\"\xEF\xBB\xBF"
                          "BORRACHA\"")
            << 2 << changed(2, 3, QStringLiteral("\uFEFFBORRACHA")) << true << QString();
        QTest::newRow("single quotes") << QByteArray(" MARCA=\"X\"") << QByteArray(" MARCA='X'") << 0 << sampleItems[0]
                                       << false << QString();
        QTest::newRow("two spaces") << QByteArray(" MARCA=\"X\"") << QByteArray("  MARCA=\"X\"") << 0 << sampleItems[0]
                                    << false << QString();
        QTest::newRow("fields out of order")
            << QByteArray(" MARCA=\"X\" PR_UNITA=\"1.25\"") << QByteArray(" PR_UNITA=\"1.25\" MARCA=\"X\"") << 0
            << sampleItems[0] << false << QString();
        QTest::newRow("row in a namespace")
            << QByteArray("<row Nitem=\"1\"") << QByteArray("<r:row xmlns:r=\"urn:r\" Nitem=\"1\"") << 0
            << sampleItems[0] << false << QString();
        // The comment sits between rows and touches none of them, so all three rows keep their
        // lines.
        QTest::newRow("comment between rows")
            << QByteArray("/>\n    <row Nitem=\"2\"") << QByteArray("/>\n<!-- x -->\n    <row Nitem=\"2\"") << -1
            << RowValues() << true << QString();
        QTest::newRow("CR LF line end") << QByteArray("\"CX\"/>\n") << QByteArray("\"CX\"/>\r\n") << 0 << sampleItems[0]
                                        << false << QString();
        QTest::newRow("blank line at the end")
            << QByteArray("</table>\n") << QByteArray("</table>\n\n") << -1 << RowValues() << true << QString();
        // A refusal is checked by substring, so "(linha 18): " only fixes which line the error
        // names, not its wording.
        QTest::newRow("unknown field") << QByteArray("<row ") << QByteArray("<row OUTRO=\"1\" ") << 0 << RowValues()
                                       << false << QStringLiteral("(linha 17): campo desconhecido: OUTRO");
        QTest::newRow("missing quote") << QByteArray("\"Y\"") << QByteArray("\"Y") << 1 << RowValues() << false
                                       << QStringLiteral("(linha 18): ");
        QTest::newRow("malformed UTF-8") << QByteArray("LÁPIS") << QByteArray("L\xC3PIS") << 1 << RowValues() << false
                                         << QStringLiteral("(linha 18): ");
        QTest::newRow("noncharacter U+FFFE") << QByteArray("BORRACHA")
                                             << QByteArray("BORR\xEF\xBF\xBE"
                                                           "ACHA")
                                             << 2 << RowValues() << false << QStringLiteral("(linha 19): ");
        QTest::newRow("bad number") << QByteArray("\"2.5\"") << QByteArray("\"2,5\"") << 1 << RowValues() << false
                                    << QStringLiteral("(linha 18): valor '2,5' inválido para o campo PR_UNITA");
    }

    void aRowKeepsItsLineOnlyWhenItIsAsWritten()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, changedRow);
        QFETCH(RowValues, changedValues);
        QFETCH(bool, keepsLine);
        QFETCH(QString, refusal);
        const RecordSchema& schema = Schemas::proposalItem();
        // The unchanged file from fileOf is the baseline, where each row must keep its line.
        QByteArray bytes = fileOf(schema, sampleItems);
        if (!from.isEmpty()) {
            // Checked first so that a span missing from the file cannot leave the file unchanged
            // and pass as "as written".
            QVERIFY(bytes.contains(from));
            // Only the first occurrence is replaced, which is why each span is chosen to appear
            // first in the intended row.
            bytes.replace(bytes.indexOf(from), from.size(), to);
        }
        QList<DataFileFormat::Row> rows;
        // errorOf runs the parse and returns the thrown message, or "no error" when nothing was
        // thrown.
        const QString error = errorOf([&] { rows = DataFileFormat::parse(bytes, schema, QStringLiteral("f")); });
        if (!refusal.isEmpty()) {
            // The file name passed to parse ("f") must appear in the opening of the message.
            QVERIFY2(error.startsWith(QStringLiteral("O arquivo de dados f não pode ser lido ")), qPrintable(error));
            QVERIFY2(error.contains(refusal), qPrintable(error));
            return;
        }
        QCOMPARE(error, QStringLiteral("no error"));
        QCOMPARE(rows.size(), sampleItems.size());
        DataFileFormat::RowWriter writer(schema);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].values, i == changedRow ? changedValues : sampleItems[i]);
            // A kept line must equal what RowWriter writes now; a row whose bytes were altered
            // must otherwise have an empty line.
            if (i != changedRow || keepsLine)
                QCOMPARE(rows[i].line, writer.write(rows[i].values));
            else
                QVERIFY(rows[i].line.isEmpty());
        }
    }

    // A number, a date or an auto-number keeps its row's line exactly when it stands as RowWriter
    // writes the value it reads as.
    void aValueKeepsItsLineOnlyWhenWrittenSo_data()
    {
        QTest::addColumn<QString>("table"); // "pregao" (DATA), "Fornecedor" (codigo) or "itens" (PR_UNITA)
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("keepsLine");
        const QString items = Schemas::proposalItem().tableName();
        // Text, the value it reads as, and whether the line is kept. Only RowWriter's own spelling
        // is kept: "1e-05" but not "0.00001", "1e+05" but not "100000", while "120000" is kept as
        // written.
        const QList<std::tuple<const char*, double, bool>> numbers{
            {"2.5", 2.5, true},
            {"-2.5", -2.5, true},
            {"2.50", 2.5, false},
            {"02.5", 2.5, false},
            {"+2.5", 2.5, false},
            {".5", 0.5, false},
            {"5.", 5, false},
            {"0", 0, true},
            {"-0", -0.0, false},
            {"0.0", 0, false},
            {"0.05", 0.05, true},
            {"0.00001", 1e-5, false},
            {"1e-05", 1e-5, true},
            {"10000", 1e4, true},
            {"100000", 1e5, false},
            {"1e+05", 1e5, true},
            {"120000", 1.2e5, true},
            {"123456789012345", 123456789012345.0, true},
            {"1234567890123456", 1234567890123456.0, true},
            {"0.1000000000000000055511151231257827", 0.1, false},
            {"0.30000000000000004", 0.30000000000000004, true},
            {"0.300000000000000044", 0.30000000000000004, false},
        };
        // The tuple's text also serves as the QTest row name.
        for (const auto& [text, value, keepsLine] : numbers)
            QTest::newRow(text) << items << QByteArray(text) << QVariant(value) << keepsLine;
        const QString tenders = Schemas::tender().tableName();
        QTest::newRow("date") << tenders << QByteArray("2024-02-29") << QVariant(QDate(2024, 2, 29)) << true;
        QTest::newRow("date of the first year")
            << tenders << QByteArray("0001-01-01") << QVariant(QDate(1, 1, 1)) << true;
        // The time is dropped and the value reads as the date alone, but the text differs from the
        // ISO date RowWriter writes.
        QTest::newRow("date with a time")
            << tenders << QByteArray("2024-02-29T10:00") << QVariant(QDate(2024, 2, 29)) << false;
        QTest::newRow("date with slashes")
            << tenders << QByteArray("2024/02/29") << QVariant(QDate(2024, 2, 29)) << false;
        const QString suppliers = Schemas::supplier().tableName();
        // Auto-numbers are ints, so "042" and "+7" read as 42 and 7 but are not the canonical
        // decimal form.
        for (const auto& [text, value, keepsLine] : QList<std::tuple<const char*, int, bool>>{
                 {"42", 42, true},
                 {"-7", -7, true},
                 {"0", 0, true},
                 {"042", 42, false},
                 {"+7", 7, false},
                 {"-0", 0, false},
                 {"2147483647", 2147483647, true},
             })
            QTest::newRow(qPrintable(QStringLiteral("auto-number %1").arg(QLatin1StringView(text))))
                << suppliers << QByteArray(text) << QVariant(value) << keepsLine;
    }

    void aValueKeepsItsLineOnlyWhenWrittenSo()
    {
        QFETCH(QString, table);
        QFETCH(QByteArray, text);
        QFETCH(QVariant, value);
        QFETCH(bool, keepsLine);
        // The table name picks the schema; any name other than those of tender and supplier falls
        // to the item schema.
        const RecordSchema& schema = table == Schemas::tender().tableName()     ? Schemas::tender()
                                     : table == Schemas::supplier().tableName() ? Schemas::supplier()
                                                                                : Schemas::proposalItem();
        // Field 1 is the tender's date, as in the tender row above; 0 is the supplier's
        // auto-number and 5 the item's unit price.
        const int field = table == Schemas::tender().tableName() ? 1 : table == Schemas::supplier().tableName() ? 0 : 5;
        // A single-attribute line shaped like RowWriter output, so only the value's spelling
        // decides whether it is kept.
        const QByteArray line = "    <row " + schema.field(field).name.toUtf8() + "=\"" + text + "\"/>\n";
        QList<DataFileFormat::Row> rows;
        const QByteArray bytes = DataFileFormat::header(schema) + line + DataFileFormat::footer();
        QCOMPARE(errorOf([&] { rows = DataFileFormat::parse(bytes, schema, QStringLiteral("f")); }),
                 QStringLiteral("no error"));
        QCOMPARE(rows.size(), 1);
        // Every other field must read as empty, since the line has just the one attribute.
        RowValues expected(schema.fieldCount());
        expected[field] = value;
        QCOMPARE(rows[0].values, expected);
        QCOMPARE(rows[0].line, keepsLine ? line : QByteArray());
        // Ties the data table to RowWriter, so a case can be marked kept only if RowWriter really
        // writes that line.
        QCOMPARE(DataFileFormat::RowWriter(schema).write(expected) == line, keepsLine);
    }

    // The encodings a file may declare besides UTF-8 read to the same rows; a row keeps its line
    // only where its bytes are those RowWriter writes in UTF-8.
    void declaredEncodingsAreRead_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QString>("brand"); // what the first row's brand holds
        QTest::newRow("ISO-8859-1") << QByteArray("ISO-8859-1") << QStringLiteral("AÇÚCAR");
        QTest::newRow("windows-1252") << QByteArray("windows-1252") << QStringLiteral("CAFÉ \u2014 5 \u20AC");
        QTest::newRow("ISO-8859-15") << QByteArray("ISO-8859-15") << QStringLiteral("5 \u20AC");
        // UTF-16 includes a character outside the basic plane, which needs a surrogate pair.
        QTest::newRow("UTF-16") << QByteArray("UTF-16") << QStringLiteral("L\u00C1PIS \U0001F600");
    }

    void declaredEncodingsAreRead()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QString, brand);
        const RecordSchema& schema = Schemas::proposalItem();
        QList<RowValues> written = sampleItems;
        written[0][4] = brand;
        // Changes the declared encoding in the header, then decodes to text so the whole file can
        // be encoded in that charset.
        const QString text = QString::fromUtf8(fileOf(schema, written).replace("UTF-8", encoding));
        // The encoder adds a byte order mark. hasError then confirms that each brand, such as the
        // euro sign, exists in that charset.
        QStringEncoder encoder(encoding.constData(), QStringEncoder::Flag::WriteBom);
        QVERIFY(encoder.isValid());
        const QByteArray bytes = encoder(text);
        QVERIFY(!encoder.hasError());
        const QList<DataFileFormat::Row> rows = DataFileFormat::parse(bytes, schema, QStringLiteral("f"));
        QCOMPARE(rows.size(), written.size());
        DataFileFormat::RowWriter writer(schema);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].values, written[i]);
            // Rows whose bytes match the UTF-8 output may keep their lines, such as plain ASCII
            // rows in single-byte charsets. Any kept line must still be RowWriter's.
            if (!rows[i].line.isEmpty())
                QCOMPARE(rows[i].line, writer.write(rows[i].values));
        }
        // Row 0's brand is non-ASCII in every case, so its bytes never equal the UTF-8 output and
        // it must lose its line.
        QVERIFY(rows[0].line.isEmpty());
    }

    // Rows read with their lines are saved with them: the file is the same as if every row had
    // been written again, for rows in the program's own layout and for rows written otherwise.
    void aSaveWritesTheFileAsIfEveryRowWereWrittenAgain()
    {
        TableFixture files;
        const RecordSchema& schema = Schemas::proposalItem();
        QByteArray bytes = fileOf(schema, sampleItems);
        // Row 1's price now reads as 2.5 but has no kept line; the replacement matches only that
        // attribute, since price times ten is 25.
        bytes.replace(QByteArray("\"2.5\""), QByteArray("\"2.50\""));
        // Row 0's brand becomes empty, which reads as an absent value.
        bytes.replace(QByteArray(" MARCA=\"X\""), QByteArray(" MARCA=\"\""));
        QFile file(files.path(schema));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        auto table = files.open(schema);
        // Edits the last row only, so rows 0 and 1 reach the save with the values read from the
        // altered file.
        table->last();
        table->edit();
        table->setFloat(u"PR_UNITA", 3.75);
        table->post();
        QList<RowValues> saved = sampleItems;
        saved[0][4] = QVariant();
        saved[2][5] = 3.75;
        // The saved file must equal a fresh write of all rows: row 1 goes back to "2.5" and row 0
        // has no MARCA attribute.
        QCOMPARE(files.fileBytes(schema), fileOf(schema, saved));
    }
};

RUZODA_TEST(DataFileLayoutTest)
#include "DataFileLayoutTest.moc"
