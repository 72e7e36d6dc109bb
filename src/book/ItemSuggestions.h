#pragma once

#include "catalogue/CatalogueLine.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class PriceCatalogue;
class SuggestionSearch;
class Table;

// The price catalogue's suggestion for each proposal item, by table row: looked for on a thread
// of their own (search()), or for one item at once (find()). Items loaded again make the
// suggestions found before void.
class ItemSuggestions : public QObject {
    Q_OBJECT

public:
    // The catalogue, or nullptr while there is none.
    using CatalogueSource = std::function<PriceCatalogue*()>;

    ItemSuggestions(Table& tenders, Table& items, CatalogueSource catalogue, QObject* parent = nullptr);
    ~ItemSuggestions() override;

    // Looks again for every item's suggestion; those found before stay until replaced.
    void search();
    bool isSearching() const { return m_search != nullptr; }
    // The suggestion found for the item in table row `row`, if any has been.
    const std::optional<Suggestion>& at(int row) const;
    // The same, looked for at once when it has not been yet.
    const std::optional<Suggestion>& find(int row);
    // "BIC · R$ 1,25 · Pregão 045/2026 · 01/12/2026", with the unit when it is not the item's.
    QString text(int row) const;
    // How far the search has come, or what it found.
    QString stateText() const;

signals:
    // Suggestions of table rows `first` to `last` were found (or made void).
    void changed(int first, int last);
    void stateChanged();

private:
    void forget();
    void take(qsizetype first, const QList<std::optional<Suggestion>>& found);
    void searchEnded(const QString& error);

    Table& m_tenders;
    Table& m_items;
    CatalogueSource m_catalogue;
    std::unique_ptr<SuggestionSearch> m_search;
    QList<std::optional<Suggestion>> m_found; // by table row
    QList<bool> m_looked;                     // by table row: looked for, whether found or not
    qsizetype m_lookedCount = 0;
    QString m_error;
};
