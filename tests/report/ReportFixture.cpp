/*
 * Gives each report test its own tender and proposal-item tables, each backed by a data file
 * written into the fixture's temporary folder, and prepares the proposals report over them at a
 * fixed print date. The constructor writes the rows, points each table at its file and opens it,
 * so the tables are filled before any call to prepare. Free helpers build rows of tender and item
 * data, list a page's texts in order and run an external program for its output.
 */
#include "ReportFixture.h"

#include "DataFiles.h"
#include "documents/ProposalsReport.h"
#include "report/ReportLayout.h"

#include <QProcess>
#include <QTest>

// The print date is fixed so every run prints the same date; tests format it with the system
// locale before comparing.
const QDate ReportFixture::printDate(2015, 3, 10);

ReportFixture::ReportFixture(const QList<QVariantMap>& tenderRows, const QList<QVariantMap>& itemRows)
{
    // Both tables go through the same steps; each pair points at a member table and the rows it is
    // filled from.
    for (auto [table, rows] : {std::pair{&tenders, &tenderRows}, {&items, &itemRows}}) {
        // The file name comes from the table's schema, and the file lives in the fixture's own
        // temporary folder, so fixtures never share data files.
        const QString file = m_dir.filePath(table->schema().dataFileName());
        writeDataFile(file, table->schema(), *rows);
        table->setDataFile(file);
        // After each post the table saves itself, so an edit that a test posts also reaches the
        // data file.
        table->setAfterPost([](Table& posted) { posted.save(); });
        // Opened only after its file is written and set, so opening reads exactly the given rows.
        table->open();
    }
}

PreparedReport ReportFixture::prepare()
{
    const ReportDefinition definition = proposalsReport(tenders, items);
    // A new definition and layout are built on every call.
    return ReportLayout(definition, printDate).prepare();
}

QList<QVariantMap> oneTender(const QString& number)
{
    // The default number matches the NUM_PREGAO that numberedItems gives its items.
    return {{{"NUM_PREGAO", number},
             {"PREFEITURA", "PREFEITURA MUNICIPAL DE EXEMPLO"},
             {"CNPJ_PREF", "98.765.432/0001-98"},
             {"prazo_proposta", "20/03/2015"}}};
}

QList<QVariantMap> numberedItems(int count)
{
    QList<QVariantMap> rows;
    // Item i gets a four-digit number (7 gives "0007"), unit price 1, and quantity and total both
    // i, so n items total n(n+1)/2; 80 items give 3240.
    for (int i = 1; i <= count; ++i)
        rows.append({{"Nitem", QString::number(i).rightJustified(4, u'0')},
                     {"NUM_PREGAO", "045/2015"},
                     {"DESCRICAO", QStringLiteral("ITEM %1").arg(i)},
                     {"PR_UNITA", 1.0},
                     {"QTD", double(i)},
                     {"PR_TOTAL", double(i)}});
    return rows;
}

QString longDescription()
{
    return QStringLiteral("CANETA ESFEROGRAFICA AZUL PONTA MEDIA CORPO SEXTAVADO TRANSPARENTE COM ORIFICIO LATERAL, "
                          "TAMPA E TAMPINHA NA COR DA TINTA, CARGA REMOVIVEL, ESCRITA DE 1,0 MM, FABRICACAO NACIONAL "
                          "COM SELO DO INMETRO, GARANTIA MINIMA DE DOZE MESES, CAIXAS COM 500 UNIDADES.");
}

QString longBrand()
{
    return QStringLiteral("INDUSTRIA E COMERCIO DE MATERIAIS DE ESCRITORIO EXEMPLO LTDA - LINHA PROFISSIONAL");
}

QStringList pageTexts(const PreparedPage& page)
{
    QStringList texts;
    // Texts keep the page's order, which tests compare against the expected reading order.
    for (const PageText& text : page.texts)
        texts.append(text.text);
    return texts;
}

QByteArray run(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    // Waits at most 180000 ms; a timeout, crash or nonzero exit code logs the program's standard
    // error and returns "<failed>" instead of output, so any comparison against expected output
    // fails.
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return QByteArrayLiteral("<failed>");
    }
    return process.readAllStandardOutput();
}
