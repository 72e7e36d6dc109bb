#pragma once

#include <QObject>
#include <QVariant>
#include <optional>

class Table;

// Where the proposal stands, as the status strips show it: how many items are quoted ("COTOU"),
// how many are not, and the proposal's global value: the quoted items' totals, each rounded to
// centavos, added. It follows the items table by what each change takes away and adds, never by
// reading every row again (except when all rows are replaced, as by a load). While the table's
// controls are suspended, `changed` waits for their resume and is sent once.
class ProposalSummary : public QObject {
    Q_OBJECT

public:
    explicit ProposalSummary(Table& items, QObject* parent = nullptr);

    int quotedCount() const { return m_quotedCount; }
    int notQuotedCount() const;
    // The global value in centavos; nothing while an item's total is too large to be money.
    std::optional<qint64> totalCentavos() const;
    // "Cotados: 12 · Não cotados: 3 · Total: R$ 1.234,56".
    QString text() const;

signals:
    void changed(const QString& text);

private:
    // Adds an item's posted status and total to the figures (`sign` 1), or takes them away (-1).
    void count(const QVariant& status, const QVariant& total, int sign);
    void recount();
    void announce();

    Table& m_items;
    const int m_statusField;
    const int m_totalField;
    int m_quotedCount = 0;
    qint64 m_totalCentavos = 0; // of the quoted items whose totals are held in centavos
    int m_unheldTotals = 0;     // quoted items whose totals are too large
    bool m_announceOnResume = false;
};
