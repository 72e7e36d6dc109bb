#include "ProposalSummary.h"

#include "ItemQuote.h"
#include "Money.h"
#include "Table.h"

ProposalSummary::ProposalSummary(Table& items, QObject* parent)
    : QObject(parent), m_items(items), m_statusField(items.schema().fieldIndex(u"STATUS")),
      m_totalField(items.schema().fieldIndex(u"PR_TOTAL"))
{
    connect(&items, &Table::rowsChanged, this, &ProposalSummary::recount);
    connect(&items, &Table::rowPosted, this, &ProposalSummary::updateRow);
    recount();
}

std::optional<qint64> ProposalSummary::totalCentavos() const
{
    return m_unheldShares == 0 ? std::optional<qint64>(m_totalCentavos) : std::nullopt;
}

QString ProposalSummary::text() const
{
    const std::optional<qint64> total = totalCentavos();
    return QStringLiteral("Cotados: %1 · Não cotados: %2 · Total: %3")
        .arg(quotedCount())
        .arg(notQuotedCount())
        .arg(total ? reaisText(*total) : QStringLiteral("grande demais"));
}

bool ProposalSummary::isQuoted(int row) const
{
    const QVariant& status = m_items.postedValue(row, m_statusField);
    return status.typeId() == QMetaType::QString && status.toString() == ItemQuote::quoted;
}

std::optional<qint64> ProposalSummary::shareOf(int row) const
{
    return m_quoted[std::size_t(row)] ? centavosIfHeld(m_items.postedValue(row, m_totalField).toDouble())
                                      : std::optional<qint64>(0);
}

void ProposalSummary::setShare(int row, std::optional<qint64> share)
{
    std::optional<qint64>& old = m_shares[std::size_t(row)];
    m_totalCentavos += share.value_or(0) - old.value_or(0);
    m_unheldShares += int(!share) - int(!old);
    old = share;
}

void ProposalSummary::recount()
{
    const int rows = m_items.isOpen() ? m_items.recordCount() : 0;
    m_quoted.assign(std::size_t(rows), false);
    m_shares.assign(std::size_t(rows), 0);
    m_quotedCount = 0;
    m_totalCentavos = 0;
    m_unheldShares = 0;
    for (int row = 0; row < rows; ++row) {
        m_quoted[std::size_t(row)] = isQuoted(row);
        m_quotedCount += m_quoted[std::size_t(row)];
        setShare(row, shareOf(row));
    }
    emit changed(text());
}

void ProposalSummary::updateRow(int row)
{
    const bool quoted = isQuoted(row);
    m_quotedCount += int(quoted) - int(m_quoted[std::size_t(row)]);
    m_quoted[std::size_t(row)] = quoted;
    setShare(row, shareOf(row));
    emit changed(text());
}
