#pragma once

#include <QObject>
#include <optional>
#include <vector>

class Table;

// Where the proposal stands, as the status strips show it: how many items are quoted ("COTOU"),
// how many are not, and the proposal's global value: the quoted items' totals, each rounded to
// centavos, added. It follows the items table as it changes: a posted item updates only its own
// share; rows loaded, added or removed are counted again.
class ProposalSummary : public QObject {
    Q_OBJECT

public:
    explicit ProposalSummary(Table& items, QObject* parent = nullptr);

    int quotedCount() const { return m_quotedCount; }
    int notQuotedCount() const { return int(m_quoted.size()) - m_quotedCount; }
    // The global value in centavos; nothing while an item's total is too large to be money.
    std::optional<qint64> totalCentavos() const;
    // "Cotados: 12 · Não cotados: 3 · Total: R$ 1.234,56".
    QString text() const;

signals:
    void changed(const QString& text);

private:
    bool isQuoted(int row) const;
    // The row's share of the global value; nothing when its total cannot be held in centavos.
    std::optional<qint64> shareOf(int row) const;
    void setShare(int row, std::optional<qint64> share);
    void recount();
    void updateRow(int row);

    Table& m_items;
    const int m_statusField;
    const int m_totalField;
    std::vector<bool> m_quoted; // per row, in table order
    int m_quotedCount = 0;
    std::vector<std::optional<qint64>> m_shares; // per row: its rounded total when quoted, otherwise 0
    qint64 m_totalCentavos = 0;                   // of the shares that are held
    int m_unheldShares = 0;
};
