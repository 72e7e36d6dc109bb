/*
 * Checks invariants of the three record schemas (tender, proposal item and supplier) that tables,
 * controls and files depend on. It also checks that each shipped data file is exactly an empty
 * table in DataFileFormat's layout, and that the CMake install script never replaces data already
 * in the target folder.
 */
#include "TestRegistry.h"
#include "records/DataFileFormat.h"
#include "records/Schemas.h"
#include "shared/Formats.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Resolved at build time, so the tests read the source tree's shipped schema files.
const QString schemaSource = QStringLiteral(RUZODA_SOURCE_DIR "/resources/schema");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, so a comparison with a non-empty expected
    // file fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    // What the tables, the controls and the files built on the three records rely on.
    void theRecordsHoldTogether()
    {
        QStringList files;
        for (const RecordSchema* schema : {&Schemas::tender(), &Schemas::proposalItem(), &Schemas::supplier()}) {
            // Collected in lower case so the duplicate check below also catches names that differ
            // only in case.
            files.append(schema->dataFileName().toLower());
            QVERIFY(schema->dataFileName().endsWith(u".xml"));
            // A schema has an index name exactly when it has an index field.
            QCOMPARE(schema->indexName().isEmpty(), schema->indexField() < 0);
            for (int index = 0; index < schema->fieldCount(); ++index) {
                const FieldDef& field = schema->field(index);
                const QByteArray where = (schema->tableName() + u'.' + field.name).toUtf8();
                // Found by its name whatever its case, and by no other field's.
                QVERIFY2(schema->fieldIndex(field.name.toUpper()) == index, where);
                // Only text fields have a size, and every text field has one.
                QVERIFY2((field.kind == FieldKind::Text) == (field.size > 0), where);
                // A mask shows as many characters as the field holds.
                if (!field.editMask.isEmpty())
                    QVERIFY2(field.editMask.section(u';', 0, 0).size() == field.size, where);
                if (field.kind == FieldKind::Float)
                    QVERIFY2(!Formats::formatFloat(1234.5, field.displayFormat).isEmpty(), where);
            }
        }
        QCOMPARE(files.removeDuplicates(), 0);
        // Items have no PRECO field, so looking it up gives -1.
        QCOMPARE(Schemas::proposalItem().fieldIndex(u"PRECO"), -1);
    }

    void theShippedDataFilesAreEmptyTablesOfTheRecords()
    {
        for (const RecordSchema* schema : {&Schemas::tender(), &Schemas::proposalItem(), &Schemas::supplier()}) {
            const QByteArray shipped = readAll(schemaSource + u'/' + schema->dataFileName());
            // Byte for byte, so a shipped file must carry no rows, comments or other layout of its
            // own.
            QCOMPARE(shipped, DataFileFormat::header(*schema) + DataFileFormat::footer());
            QVERIFY(DataFileFormat::parse(shipped, *schema, schema->dataFileName()).isEmpty());
        }
    }

    void installingTheSchemaNeverOverwritesData()
    {
        QTemporaryDir target;
        QVERIFY(QDir(target.path()).mkpath(QStringLiteral("schema")));
        const QString userData = target.filePath(QStringLiteral("schema/itens.xml"));
        QFile file(userData);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's items");
        file.close();

        // Runs the install script in CMake's script mode with the source and target folders, as an
        // installer would.
        const int exitCode =
            QProcess::execute(QStringLiteral("cmake"),
                              {QStringLiteral("-DSOURCE_DIR=") + schemaSource,
                               QStringLiteral("-DTARGET_DIR=") + target.filePath(QStringLiteral("schema")),
                               QStringLiteral("-P"), QStringLiteral(RUZODA_SOURCE_DIR "/cmake/InstallSchema.cmake")});
        QCOMPARE(exitCode, 0);
        // The user's items file must be left untouched, while the absent tender and supplier files
        // are copied in.
        QCOMPARE(readAll(userData), QByteArray("the user's items"));
        QCOMPARE(readAll(target.filePath(QStringLiteral("schema/pregao.xml"))),
                 readAll(schemaSource + QStringLiteral("/pregao.xml")));
        QCOMPARE(readAll(target.filePath(QStringLiteral("schema/Fornecedor.xml"))),
                 readAll(schemaSource + QStringLiteral("/Fornecedor.xml")));
    }
};

RUZODA_TEST(RecordsTest)
#include "RecordsTest.moc"
