/*
 * Parses the program's options with QCommandLineParser and checks how they combine, keeping the
 * first fault found as a message. print then reports that fault, prints the help or the version,
 * or runs a catalogue command on the prepared data folder, and returns the exit code. The data
 * folder is chosen from the program's folder and the value of --data, which is empty when the
 * option is absent. Callers use opensWindows to decide between building the windows and calling
 * print.
 */
#include "windows/CommandLine.h"

#include "catalogue/CatalogueCommands.h"
#include "catalogue/PriceCatalogue.h"
#include "shared/AppError.h"

#include <QCoreApplication>
#include <QTextStream>

// Help and version take a short and a long name; --data and --suggest take a value, named "pasta"
// and "arquivo" in the help text.
CommandLine::CommandLine(const QStringList& arguments)
    : m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra esta ajuda.")),
      m_version({QStringLiteral("v"), QStringLiteral("version")},
                QStringLiteral("Mostra a versão e a pasta de dados em uso.")),
      m_data(QStringLiteral("data"),
             QStringLiteral("Guarda os dados na <pasta> indicada, criada se preciso com os arquivos de dados vazios."),
             QStringLiteral("pasta")),
      m_catalogueImport(QStringLiteral("catalogue-import"),
                        QStringLiteral("Importa para o catálogo de preços os arquivos de retorno antigos (ou as pastas "
                                       "que os guardam) indicados depois das opções.")),
      m_suggest(QStringLiteral("suggest"),
                QStringLiteral("Mostra a sugestão do catálogo de preços para cada item do <arquivo> de itens da "
                               "prefeitura."),
                QStringLiteral("arquivo"))
{
    m_parser.setApplicationDescription(QStringLiteral("Proposta do fornecedor para pregão municipal."));
    m_parser.addOptions({m_help, m_version, m_data, m_catalogueImport, m_suggest});
    m_parser.addPositionalArgument(QStringLiteral("arquivos"),
                                   QStringLiteral("Com --catalogue-import: os arquivos de retorno ou pastas."),
                                   QStringLiteral("[arquivos...]"));
    // The checks run in this order and only the first match is kept: "--catalogue-import --suggest
    // itens.txt" with no files reports the missing files, not the clash. Files after the options
    // are accepted only with --catalogue-import.
    if (!m_parser.parse(arguments))
        m_error = m_parser.errorText();
    else if (m_parser.isSet(m_data) && m_parser.value(m_data).isEmpty())
        m_error = QStringLiteral("A opção --data precisa do nome de uma pasta.");
    else if (m_parser.isSet(m_catalogueImport) && m_parser.positionalArguments().isEmpty())
        m_error = QStringLiteral("A opção --catalogue-import precisa de arquivos de retorno ou pastas.");
    else if (m_parser.isSet(m_catalogueImport) && m_parser.isSet(m_suggest))
        m_error = QStringLiteral("Use --catalogue-import ou --suggest, não os dois.");
    else if (!m_parser.isSet(m_catalogueImport) && !m_parser.positionalArguments().isEmpty())
        m_error = QStringLiteral("Argumento desconhecido '%1'.").arg(m_parser.positionalArguments().first());
}

bool CommandLine::asksForText() const
{
    // Does not look at m_error, so it holds for a faulty command line too; opensWindows checks
    // both.
    return m_parser.isSet(m_help) || m_parser.isSet(m_version) || m_parser.isSet(m_catalogueImport)
           || m_parser.isSet(m_suggest);
}

int CommandLine::runCatalogueCommand() const
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The folder is prepared before either command runs, and a failure there prints the error text
    // to stderr and ends with exit code 1.
    const DataFolder folder = dataFolder();
    try {
        folder.prepare();
    } catch (const AppError& error) {
        err << error.text() << '\n';
        return 1;
    }
    const QString catalogue = folder.filePath(PriceCatalogue::fileName);
    // The constructor rejects both commands at once, so testing --suggest alone is enough to
    // choose.
    if (m_parser.isSet(m_suggest))
        return CatalogueCommands::suggest(catalogue, m_parser.value(m_suggest), out, err);
    return CatalogueCommands::importHistory(catalogue, m_parser.positionalArguments(), out, err);
}

int CommandLine::print() const
{
    // A fault takes precedence with exit code 2, even when --help was also given.
    if (!m_error.isEmpty()) {
        QTextStream(stderr) << QCoreApplication::applicationName() << ": " << m_error << '\n'
                            << QStringLiteral("Use --help para ver as opções.") << '\n';
        return 2;
    }
    // With neither help nor version set, the run goes to the catalogue command.
    if (!m_parser.isSet(m_help) && !m_parser.isSet(m_version))
        return runCatalogueCommand();
    QTextStream out(stdout);
    // When both --help and --version are given, only the help is printed.
    if (m_parser.isSet(m_help))
        out << m_parser.helpText();
    else
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n'
            << QStringLiteral("Pasta de dados: ") << dataFolder().path() << '\n';
    return 0;
}

DataFolder CommandLine::dataFolder() const
{
    // Without --data the value is empty, and the choice is left to DataFolder::choose.
    return DataFolder::choose(QCoreApplication::applicationDirPath(), m_parser.value(m_data));
}
