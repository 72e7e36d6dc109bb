#include "windows/CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>

CommandLine::CommandLine(const QStringList& arguments)
    : m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra esta ajuda.")),
      m_version({QStringLiteral("v"), QStringLiteral("version")},
                QStringLiteral("Mostra a versão e a pasta de dados em uso.")),
      m_data(QStringLiteral("data"),
             QStringLiteral("Guarda os dados na <pasta> indicada, criada se preciso com os arquivos de dados vazios."),
             QStringLiteral("pasta"))
{
    m_parser.setApplicationDescription(QStringLiteral("Proposta do fornecedor para pregão municipal."));
    m_parser.addOptions({m_help, m_version, m_data});
    if (!m_parser.parse(arguments))
        m_error = m_parser.errorText();
    else if (m_parser.isSet(m_data) && m_parser.value(m_data).isEmpty())
        m_error = QStringLiteral("A opção --data precisa do nome de uma pasta.");
    else if (!m_parser.positionalArguments().isEmpty())
        m_error = QStringLiteral("Argumento desconhecido '%1'.").arg(m_parser.positionalArguments().first());
}

bool CommandLine::asksForText() const
{
    return m_parser.isSet(m_help) || m_parser.isSet(m_version);
}

int CommandLine::print() const
{
    if (!m_error.isEmpty()) {
        QTextStream(stderr) << QCoreApplication::applicationName() << ": " << m_error << '\n'
                            << QStringLiteral("Use --help para ver as opções.") << '\n';
        return 1;
    }
    QTextStream out(stdout);
    if (m_parser.isSet(m_help))
        out << m_parser.helpText();
    else
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n'
            << QStringLiteral("Pasta de dados: ") << dataFolder().path() << '\n';
    return 0;
}

DataFolder CommandLine::dataFolder() const
{
    return DataFolder::choose(QCoreApplication::applicationDirPath(), m_parser.value(m_data));
}
