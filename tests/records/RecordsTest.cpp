#include "Records.h"
#include "TestRegistry.h"
#include "XmlDataFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString schemaSource = QStringLiteral(RUZODA_SOURCE_DIR "/resources/schema");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString describe(const RecordSchema& schema)
{
    QStringList fields;
    for (const FieldDef& field : schema.fields())
        fields.append(QStringLiteral("%1:%2:%3:%4:%5:%6")
                          .arg(field.name)
                          .arg(int(field.kind))
                          .arg(field.size)
                          .arg(field.title(), field.displayFormat, field.editMask));
    return fields.join(u' ');
}

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    void theThreeRecords()
    {
        QCOMPARE(describe(Records::tender()),
                 QStringLiteral("NUM_PREGAO:0:15:Nº Pregão:: DATA:2:0:Data:: PREFEITURA:0:50:Prefeitura:: "
                                "CNPJ_PREF:0:18:CNPJ:: prazo_proposta:0:15:prazo_proposta::"));
        QCOMPARE(describe(Records::proposalItem()),
                 QStringLiteral("Nitem:0:15:Nitem:: NUM_PREGAO:0:15:NUM_PREGAO:: CODITEM:0:6:CODITEM:: "
                                "DESCRICAO:0:255:DESCRICAO:: MARCA:0:255:MARCA:: PR_UNITA:1:0:PR_UNITA:###,###,##0.0000: "
                                "PERC:1:0:PERC:###,###,##0.0000: PR_TOTAL:1:0:PR_TOTAL:###,###,##0.0000: "
                                "STATUS:0:15:STATUS:: QTD:1:0:QTD:###,###,##0.00: UNIDADE:0:255:UNIDADE::"));
        QCOMPARE(describe(Records::supplier()),
                 QStringLiteral("codigo:3:0:codigo:: Num_pregao:0:15:Num_pregao:: Tipo_doc:0:4:Tipo_doc:: "
                                "Pessoa:0:1:Pessoa:: CPF:0:14:CPF::999.999.999-99;1;_ CNPJ:0:18:CNPJ::AA.AAA.AAA/AAAA-99;1;_ "
                                "RAZAO:0:80:RAZAO:: REPRESENTANTE:0:30:REPRESENTANTE:: "
                                "CPF_RPR:0:14:CPF_RPR::999.999.999-99;1;_ RG:0:14:RG:: Empresa:0:50:Empresa:: "
                                "cep:0:10:cep::99.999-999;1;_ Endereco:0:60:Endereco:: Bairro:0:50:Bairro:: UF:0:2:UF:: "
                                "Municipio:0:80:Municipio:: Email_fornecedor:0:100:Email_fornecedor:: "
                                "Email_Representante:0:100:Email_Representante::"));
        QCOMPARE(Records::tender().dataFileName(), QStringLiteral("pregao.xml"));
        QCOMPARE(Records::proposalItem().dataFileName(), QStringLiteral("itens.xml"));
        QCOMPARE(Records::supplier().dataFileName(), QStringLiteral("Fornecedor.xml"));
        QCOMPARE(Records::proposalItem().indexName(), QStringLiteral("Nitemidx"));
        QCOMPARE(Records::proposalItem().indexField(), 0);
        QCOMPARE(Records::tender().indexField(), -1);
        QCOMPARE(Records::supplier().fieldIndex(u"NUM_PREGAO"), 1);
        QCOMPARE(Records::proposalItem().fieldIndex(u"descricao"), 3);
        QCOMPARE(Records::proposalItem().fieldIndex(u"PRECO"), -1);
    }

    void theShippedDataFilesAreEmptyTablesOfTheRecords()
    {
        for (const RecordSchema* schema : {&Records::tender(), &Records::proposalItem(), &Records::supplier()}) {
            const QByteArray shipped = readAll(schemaSource + u'/' + schema->dataFileName());
            QCOMPARE(shipped, XmlDataFile::header(*schema) + XmlDataFile::footer());
            QVERIFY(XmlDataFile::parse(shipped, *schema, schema->dataFileName()).isEmpty());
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

        const int exitCode = QProcess::execute(QStringLiteral("cmake"),
                                               {QStringLiteral("-DSOURCE_DIR=") + schemaSource,
                                                QStringLiteral("-DTARGET_DIR=") + target.filePath(QStringLiteral("schema")),
                                                QStringLiteral("-P"),
                                                QStringLiteral(RUZODA_SOURCE_DIR "/cmake/InstallSchema.cmake")});
        QCOMPARE(exitCode, 0);
        QCOMPARE(readAll(userData), QByteArray("the user's items"));
        QCOMPARE(readAll(target.filePath(QStringLiteral("schema/pregao.xml"))), readAll(schemaSource + QStringLiteral("/pregao.xml")));
        QCOMPARE(readAll(target.filePath(QStringLiteral("schema/Fornecedor.xml"))), readAll(schemaSource + QStringLiteral("/Fornecedor.xml")));
    }
};

RUZODA_TEST(RecordsTest)
#include "RecordsTest.moc"
