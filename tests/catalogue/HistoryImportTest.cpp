// Old return files read into the price catalogue, from the command line as a supplier scripts it:
// good and damaged files, a catalogue that cannot be opened, and the suggestions printed.
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Outcome of one run of the program. When the run does not finish within a minute, ruzoda returns
// this default, so status stays -1 with both texts empty and any comparison with 0, 1 or 2 fails.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The program itself, as a script runs it, on the data folder `data`.
Run ruzoda(const QString& data, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/ruzoda"));
    // The data folder always goes first, ahead of the caller's arguments, so each call names it
    // only once.
    process.setArguments(QStringList{QStringLiteral("--data"), data} + arguments);
    process.start();
    if (!process.waitForFinished(60000))
        return {};
    // Both outputs are read only after the process has ended and are decoded as UTF-8, so the
    // expected texts below can hold accented letters.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Writes the bytes exactly as given, with no text conversion. A failed open or a short write stops
// the whole test run through qFatal, so a half-written fixture is never taken for a fault of the
// program.
void write(const QString& path, const QByteArray& windows1252)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(windows1252) != windows1252.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Two tenders of two municipalities, a proposal without its tender file and a damaged one.
QString historyFolder(const QTemporaryDir& dir)
{
    const QString folder = dir.filePath(QStringLiteral("historico"));
    QDir().mkpath(folder);
    const auto file = [&folder](const QString& name) { return QDir(folder).filePath(name); };
    // The files of one tender share the part after the prefix. A proposal file 2_Ret_Proposta_X
    // needs its 1_Ret_Pregao_X beside it, as the refusal expected for the 003 proposal shows.
    write(file("1_Ret_Pregao_010_2025CAMPINAS.for"),
          "010/2025|10/03/2025|PREFEITURA MUNICIPAL DE CAMPINAS|46.068.425/0001-33|20/03/2025 09:00\r\n");
    // Fields run tender, item, code, description, brand, quantity, unit, price, total and status,
    // with a comma as the decimal mark. The third line is priced 0 and has a status other than
    // COTOU, and it is not counted: the expected 3 items are 2 from here plus 1 from the other
    // tender.
    write(file("2_Ret_Proposta_010_2025CAMPINAS.for"),
          "010/2025|1|000731|CANETA ESFEROGR\xc1"
          "FICA AZUL PONTA M\xc9"
          "DIA|BIC|100|UN|1,25|125|COTOU\r\n"
          "010/2025|2|000845|GRAMPOS 26/6 GALVANIZADOS|ACME|10|CX|4,5|45|COTOU\r\n"
          "010/2025|3|001022|DETERGENTE NEUTRO 500 ML||48|FR|0|0|N\xc3"
          "O COTOU\r\n");
    write(file("1_Ret_Pregao_045_2026SANTOS.for"),
          "045/2026|05/02/2026|PREFEITURA MUNICIPAL DE SANTOS|58.200.015/0001-83|15/02/2026 09:00\r\n");
    write(file("2_Ret_Proposta_045_2026SANTOS.for"),
          "045/2026|7|C7|CANETA ESFEROGRAFICA TINTA AZUL|FABER|50|UN|1,4|70|COTOU\r\n");
    write(file("2_Ret_Proposta_003_2026SEM_PREGAO.for"), "003/2026|1|X|LAPIS PRETO|ACME|1|UN|1|1|COTOU\r\n");
    // This tender file is well formed, yet the expected count of 2 tenders leaves it out, because
    // its proposal's price 1.5x makes the pair refused.
    write(file("1_Ret_Pregao_004_2026DANIFICADO.for"),
          "004/2026|01/01/2026|PREFEITURA X|11.222.333/0001-81|01/01/2026 09:00\r\n");
    write(file("2_Ret_Proposta_004_2026DANIFICADO.for"), "004/2026|1|X|LAPIS PRETO|ACME|1|UN|1.5x|1|COTOU\r\n");
    return folder;
}

} // namespace

// Runs the built program as a separate process, each test with its own temporary data folder, and
// checks exit statuses and printed texts.
class HistoryImportTest : public QObject {
    Q_OBJECT

private slots:
    // The good files are taken, each refused file is named with why; the new tender's items are
    // then suggested from the line that covers their words best (Santos's pen lacks "PONTA MÉDIA"),
    // and the stapler, never quoted, gets nothing.
    void oldReturnFilesThenSuggestions()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("dados"));
        // The data folder is not created here; the check on catalogo.db below expects the import
        // to create it.
        const Run imported = ruzoda(data, {QStringLiteral("--catalogue-import"), historyFolder(dir)});
        // The status is 0 even though two files were refused, whereas the other test expects 1
        // when nothing at all is imported.
        QCOMPARE(imported.status, 0);
        QCOMPARE(imported.out, QStringLiteral("Pregões importados: 2\nItens importados: 3\n"
                                              "Recusado: 2_Ret_Proposta_003_2026SEM_PREGAO.for: falta o arquivo "
                                              "1_Ret_Pregao_003_2026SEM_PREGAO.for do mesmo pregão\n"
                                              "Recusado: 2_Ret_Proposta_004_2026DANIFICADO.for: linha 1: '1.5x' is "
                                              "not a valid floating point value. Use vírgula para os decimais, por "
                                              "exemplo 12,5.\n"));
        QVERIFY(QFile::exists(QDir(data).filePath(QStringLiteral("catalogo.db"))));

        const QString items = dir.filePath(QStringLiteral("itens.for"));
        // The new tender's lines stop after quantity and unit: they have no brand, price, total or
        // status.
        write(items, "099/2026|1|999|CANETA ESFEROGR\xc1"
                     "FICA, TINTA AZUL, PONTA M\xc9"
                     "DIA 1,0MM||200|UN\r\n"
                     "099/2026|2|998|GRAMPO PARA GRAMPEADOR 26/6||5|CX\r\n"
                     "099/2026|3|997|GRAMPEADOR DE MESA 26/6||2|UN\r\n");
        const Run suggested = ruzoda(data, {QStringLiteral("--suggest"), items});
        QCOMPARE(suggested.status, 0);
        // Splitting on newlines leaves an empty last element after the final newline. The date
        // 10/03/2025, read as day, month, year, prints as 2025-03-10, and scores print with a
        // comma, as in 0,83 and 0,75.
        QCOMPARE(
            suggested.out.split(u'\n'),
            QStringList({"Nitem\tCODITEM\tDESCRICAO\tMARCA\tPR_UNITA\tPREGAO_ORIGEM\tPREFEITURA_ORIGEM\t"
                         "DATA_ORIGEM\tPONTUACAO",
                         "1\t999\tCANETA ESFEROGRAFICA, TINTA AZUL, PONTA MEDIA 1,0MM\tBIC\t1,25\t010/2025\tPREFEITURA "
                         "MUNICIPAL DE CAMPINAS\t2025-03-10\t0,83",
                         "2\t998\tGRAMPO PARA GRAMPEADOR 26/6\tACME\t4,5\t010/2025\tPREFEITURA MUNICIPAL DE "
                         "CAMPINAS\t2025-03-10\t0,75",
                         "3\t997\tGRAMPEADOR DE MESA 26/6\t\t\t\t\t\t", ""}));
    }

    void faultsEndWithTheirStatus()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("dados"));
        // The temporary folder is still empty, so nothing is imported: the status is 1, and both
        // counts are still printed.
        const Run nothing = ruzoda(data, {QStringLiteral("--catalogue-import"), dir.path()});
        QCOMPARE(nothing.status, 1);
        QCOMPARE(nothing.out, QStringLiteral("Pregões importados: 0\nItens importados: 0\n"));
        write(dir.filePath(QStringLiteral("notas.txt")), "");
        // A file of another name is refused by its file name alone, while a path that does not
        // exist is echoed in full as given.
        const Run refused =
            ruzoda(data, {QStringLiteral("--catalogue-import"), dir.filePath(QStringLiteral("notas.txt")),
                          dir.filePath(QStringLiteral("nenhum"))});
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.out, QStringLiteral("Pregões importados: 0\nItens importados: 0\n"
                                             "Recusado: notas.txt: não é um arquivo de retorno de proposta "
                                             "(2_Ret_Proposta_….for)\nRecusado: %1: não existe\n")
                                  .arg(dir.filePath(QStringLiteral("nenhum"))));
        // Giving no path after either option yields status 2, kept apart from the 1 of a failed
        // import or suggestion.
        QCOMPARE(ruzoda(data, {QStringLiteral("--catalogue-import")}).status, 2);
        QCOMPARE(ruzoda(data, {QStringLiteral("--suggest")}).status, 2);
        const Run missing = ruzoda(data, {QStringLiteral("--suggest"), dir.filePath(QStringLiteral("nenhum.for"))});
        QCOMPARE(missing.status, 1);
        QVERIFY2(missing.err.contains(QStringLiteral("nenhum.for")), qPrintable(missing.err));

        const QString catalogue = QDir(data).filePath(QStringLiteral("catalogo.db"));
        QFile::remove(catalogue);
        // Whatever earlier runs left is replaced by 4096 bytes of 'x', which open as a file but
        // not as a SQLite database.
        write(catalogue, QByteArray(4096, 'x'));
        const Run damaged = ruzoda(data, {QStringLiteral("--catalogue-import"), dir.path()});
        QCOMPARE(damaged.status, 1);
        // The refusal goes to standard error in full, ends in a newline and carries the
        // catalogue's full path.
        QCOMPARE(
            damaged.err,
            QStringLiteral("O catálogo de preços %1 não pôde ser aberto: o arquivo não é um banco de dados SQLite\n")
                .arg(catalogue));
    }
};

RUZODA_TEST(HistoryImportTest)
#include "HistoryImportTest.moc"
