#pragma once

#include "SumTree.h"

#include <QObject>
#include <vector>

class Table;

// Where the proposal stands, as the status strips show it: how many items are quoted ("COTOU"),
// how many are not, and the total of the quoted ones. It follows the items table as it changes:
// a posted item updates only its own share; rows loaded, added or removed are counted again.
class ProposalSummary : public QObject {
    Q_OBJECT

public:
    explicit ProposalSummary(Table& items, QObject* parent = nullptr);

    int quotedCount() const { return m_quotedCount; }
    int notQuotedCount() const { return int(m_quoted.size()) - m_quotedCount; }
    double total() const { return m_totals.sum(); }
    // "Cotados: 12 · Não cotados: 3 · Total: 1.234,5600", the total in PR_TOTAL's display format.
    QString text() const;

signals:
    void changed(const QString& text);

private:
    bool isQuoted(int row) const;
    double totalOf(int row) const;
    void recount();
    void updateRow(int row);

    Table& m_items;
    const int m_statusField;
    const int m_totalField;
    std::vector<bool> m_quoted; // per row, in table order
    int m_quotedCount = 0;
    SumTree m_totals; // per row: its total when quoted, otherwise 0
};
