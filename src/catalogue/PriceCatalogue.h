#pragma once

#include "catalogue/CatalogueLine.h"
#include "catalogue/CatalogueWords.h"
#include "catalogue/Sqlite.h"
#include "catalogue/WordNumbers.h"

#include <QList>
#include <functional>

// Every quote the supplier made, across tenders, in a SQLite database beside the data files
// (WAL, every write one transaction), with a full-text index of the descriptions' words as
// CatalogueWords reduces them. Separate from the data files: it can be lost or rebuilt without
// touching them.
class PriceCatalogue {
public:
    static inline const QString fileName = QStringLiteral("catalogo.db");

    // Opens the catalogue at `path`, creating it when missing. A file that cannot be opened or is
    // no catalogue is refused: "O catálogo de preços … não pôde ser aberto: …".
    explicit PriceCatalogue(const QString& path);
    const QString& path() const { return m_path; }

    // Records the lines in one transaction, each replacing the line of the same key.
    void record(const QList<CatalogueLine>& lines);
    // Records `recorded` and removes the line of each key of `removed` (municipality's CNPJ,
    // tender, item), in one transaction: the lines removed first.
    void update(const QList<CatalogueLine>& recorded, const QList<CatalogueLine>& removed);
    qint64 lineCount();
    // The best line for the item: the same code from the same municipality, the most recent
    // tender first; else the description that matches best (CatalogueMatch), the most recent
    // tender among equally good ones; nothing when no line describes its product. The lines
    // looked at are the most recently recorded ones that name the item's product.
    std::optional<Suggestion> suggest(const CatalogueItem& item);
    // The suggestion for each item in turn, as suggest() makes it, the lines of each product read
    // once; stops when `found` returns false.
    using Found = std::function<bool(qsizetype index, const std::optional<Suggestion>& suggestion)>;
    void suggestEach(const QList<CatalogueItem>& items, const Found& found);
    // The same, all at once, reported as work progresses.
    QList<std::optional<Suggestion>> suggestAll(const QList<CatalogueItem>& items);

    // How many of the lines naming a product are looked at, the most recently recorded first.
    static constexpr int candidateLimit = 500;

    // The lines whose description holds every word of `words` as the index holds them (folded for
    // accents and case, stemmed; the words that name no product left out), the most recent tender
    // first, at most `limit`; the most recent lines when `words` holds none.
    QList<CatalogueEntry> search(const QString& words, int limit);
    // How many lines search() finds for `words` when nothing limits it.
    qint64 countMatches(const QString& words);
    // Removes the lines of the row ids, in one transaction.
    void removeLines(const QList<qint64>& ids);

private:
    void insert(const QList<CatalogueLine>& lines);
    void erase(const QList<CatalogueLine>& keys);

    struct Candidate {
        qint64 id;
        QString date;   // yyyy-mm-dd: compared as text
        QString tender; // the municipality's CNPJ and the tender number
        WordNumbers::Words words;
    };

    std::optional<Suggestion> byCode(const CatalogueItem& item);
    std::optional<Suggestion> byDescription(const CatalogueItem& item);
    QList<Candidate> candidatesFor(const QString& head);
    std::optional<Suggestion> bestOf(const CatalogueItem& item, const CatalogueWords::Words& words,
                                     const QList<Candidate>& candidates);

    QString m_path;
    SqliteDatabase m_database;
    WordNumbers m_words;
};
