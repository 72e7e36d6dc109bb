/*
 * Builds benchmark input in the program's data file format: a schema folder with one tender row,
 * an empty supplier file and a chosen number of proposal items, plus a column of price text. Each
 * data file is laid out the same way: the schema's header, one line per row from a RowWriter, then
 * the footer. writeSampleSchemaFolder writes its item file through writeProposalItems.
 * openProposalItems expects such a file to exist already.
 */
#include "SampleData.h"

#include "records/DataFileFormat.h"
#include "records/Schemas.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace {

// A failed open or a short write stops the process with qFatal, so a benchmark never runs on a
// partial file.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

void writeProposalItems(const QString& path, int count)
{
    const RecordSchema& schema = Schemas::proposalItem();
    DataFileFormat::RowWriter writer(schema);
    QByteArray bytes = DataFileFormat::header(schema);
    // Items count from 1. For item 7 the price is 1.25 + 7 = 8.25, the quantity 17 and the total
    // 140.25. Prices stay within 1.25 to 100.25 and quantities within 10 to 509.
    for (int i = 1; i <= count; ++i) {
        const double price = 1.25 + i % 100;
        const double quantity = 10 + i % 500;
        // The first field is the item number padded with zeros to five digits, so 7 gives "00007".
        // Above 99999 the text just grows, because rightJustified does not truncate by default.
        // The seventh field is given no value.
        const RowValues row{QString::number(i).rightJustified(5, u'0'),
                            QStringLiteral("045/2015"),
                            QString::number(100000 + i),
                            QStringLiteral("CANETA ESFEROGRAFICA AZUL PONTA MEDIA CAIXA COM 50 UNIDADES %1").arg(i),
                            QStringLiteral("MARCA EXEMPLO"),
                            price,
                            QVariant(),
                            price * quantity,
                            QStringLiteral("COTOU"),
                            quantity,
                            QStringLiteral("CX")};
        bytes += writer.write(row);
    }
    bytes += DataFileFormat::footer();
    writeFile(path, bytes);
}

void writeSampleSchemaFolder(const QString& folder, int items)
{
    // mkpath creates the folder and its schema subfolder when they are missing. Its result is not
    // checked, so a failure surfaces as writeFile's qFatal.
    QDir(folder).mkpath(QStringLiteral("schema"));
    const QString schema = folder + QStringLiteral("/schema/");
    const RecordSchema& tender = Schemas::tender();
    const RowValues row{QStringLiteral("045/2015"), QDate(2015, 3, 10),
                        QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"), QStringLiteral("98.765.432/0001-98"),
                        QStringLiteral("20/03/2015")};
    writeFile(schema + tender.dataFileName(),
              DataFileFormat::header(tender) + DataFileFormat::RowWriter(tender).write(row) + DataFileFormat::footer());
    // The supplier file gets only a header and a footer, with no rows.
    writeFile(schema + Schemas::supplier().dataFileName(),
              DataFileFormat::header(Schemas::supplier()) + DataFileFormat::footer());
    writeProposalItems(schema + Schemas::proposalItem().dataFileName(), items);
}

std::unique_ptr<Table> openProposalItems(const QString& path)
{
    auto table = std::make_unique<Table>(Schemas::proposalItem(), QStringLiteral("IBProposta"));
    table->setDataFile(path);
    // The table saves itself after each post, so a timed post includes that save.
    table->setAfterPost([](Table& posted) { posted.save(); });
    table->open();
    return table;
}

QString samplePriceColumn(int items, int run)
{
    QString text;
    for (int i = 0; i < items; ++i)
        text += QStringLiteral("%1,%2\r\n").arg(1000 + (i + run) % 5000).arg(i % 100, 2, 10, QLatin1Char('0'));
    return text;
}
