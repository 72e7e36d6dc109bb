/*
 * Writes the tender, proposal item and supplier rows to data files through TableFixture, then
 * opens each one under a name, for the letter code to read. The helper functions build rows for
 * the tender letterTenderNumber. The tender and supplier helpers put a row for another tender
 * first, so a reader that simply takes the first row gets the wrong data.
 */
#include "LetterFixture.h"

#include "ReportFixture.h"
#include "report/PreparedReport.h"

LetterFixture::LetterFixture(const QList<QVariantMap>& tenders, const QList<QVariantMap>& items,
                             const QList<QVariantMap>& suppliers)
{
    m_files.writeDataFile(Schemas::tender(), tenders);
    m_files.writeDataFile(Schemas::proposalItem(), items);
    m_files.writeDataFile(Schemas::supplier(), suppliers);
    // The tables are opened only after all three files have been written.
    m_tenders = m_files.open(Schemas::tender(), QStringLiteral("IBpregao"));
    m_items = m_files.open(Schemas::proposalItem(), QStringLiteral("IBProposta"));
    m_suppliers = m_files.open(Schemas::supplier(), QStringLiteral("IBFornecedor"));
}

QString LetterFixture::path(const QString& name) const
{
    // section(u'/', 0, -2) drops the file name from the tender file's path, so a path such as
    // /tmp/x/t.db with "carta.pdf" gives /tmp/x/carta.pdf.
    return m_files.path(Schemas::tender()).section(u'/', 0, -2) + u'/' + name;
}

QList<QVariantMap> letterTender()
{
    return {{{"NUM_PREGAO", "001/2026"}, {"PREFEITURA", "PREFEITURA MUNICIPAL DE OUTRA"}},
            {{"NUM_PREGAO", letterTenderNumber},
             {"PREFEITURA", "PREFEITURA MUNICIPAL DE EXEMPLO"},
             {"CNPJ_PREF", "98.765.432/0001-98"},
             {"prazo_proposta", "20/12/2026"}}};
}

QList<QVariantMap> letterSupplier(const QString& personType)
{
    // Both CNPJ and CPF are filled, so which one the letter shows depends only on Pessoa.
    return {{{"Num_pregao", "001/2026"}, {"Pessoa", "J"}, {"RAZAO", "OUTRA EMPRESA LTDA"}},
            {{"Num_pregao", letterTenderNumber},
             {"Pessoa", personType},
             {"CNPJ", "12.ABC.345/01DE-35"},
             {"CPF", "111.444.777-35"},
             {"RAZAO", "COMERCIAL EXEMPLO LTDA"},
             {"REPRESENTANTE", "MARIA DA SILVA"},
             {"CPF_RPR", "529.982.247-25"},
             {"RG", "12.345.678-9"},
             {"Municipio", "CAMPINAS"}}};
}

QVariantMap letterItem(const QString& number, double quantity, double unitPrice, double total, const QString& status)
{
    // The total is stored as given and never computed, so callers can make a total that differs
    // from quantity × unit price.
    return {{"NUM_PREGAO", letterTenderNumber},
            {"Nitem", number},
            {"CODITEM", "C" + number},
            {"DESCRICAO", "PRODUTO " + number},
            {"MARCA", "MARCA " + number},
            {"UNIDADE", "UN"},
            {"QTD", quantity},
            {"PR_UNITA", unitPrice},
            {"PR_TOTAL", total},
            {"STATUS", status}};
}

QStringList letterTexts(const PreparedReport& letter)
{
    QStringList texts;
    // The pages are joined in order, so a text's index also reflects the page it is on.
    for (const PreparedPage& page : letter.pages)
        texts += pageTexts(page);
    return texts;
}
