/*
 * Keeps each quoted line in a SQLite table keyed by municipality CNPJ, tender and item, with an
 * FTS5 index over the stems CatalogueWords makes of each description. Writes go through update(),
 * which erases and then upserts in one transaction while triggers keep the index in step. A
 * suggestion first looks for the same code from the same municipality. Otherwise it fetches
 * candidates by the item's first significant stem and lets CatalogueMatch score them, leaving out
 * the item's own tender. search() and countMatches() turn free text into a query that needs every
 * word.
 */
#include "catalogue/PriceCatalogue.h"

#include "catalogue/CatalogueMatch.h"
#include "catalogue/CatalogueWords.h"
#include "shared/AppError.h"
#include "shared/WorkProgress.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

namespace {

// The UNIQUE key is what the upsert in insert() conflicts on. The index is an external-content
// FTS5 table over lines.stems: the triggers add each new row, and on delete or update they send
// the 'delete' command with the old stems, which must be the same text that was indexed for the
// row's entries to go.
constexpr const char* schema = R"(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
CREATE TABLE IF NOT EXISTS lines(
  id INTEGER PRIMARY KEY,
  cnpj TEXT NOT NULL, tender TEXT NOT NULL, item TEXT NOT NULL,
  municipality TEXT NOT NULL, tender_date TEXT NOT NULL, code TEXT NOT NULL, description TEXT NOT NULL,
  unit TEXT NOT NULL, quantity REAL, brand TEXT NOT NULL, price REAL NOT NULL, recorded TEXT NOT NULL,
  stems TEXT NOT NULL,
  UNIQUE(cnpj, tender, item));
CREATE INDEX IF NOT EXISTS lines_by_code ON lines(cnpj, code);
CREATE INDEX IF NOT EXISTS lines_by_date ON lines(tender_date);
-- Only which lines hold a word is indexed: lines are looked for by words, never by phrases, and
-- recording stays fast.
CREATE VIRTUAL TABLE IF NOT EXISTS words USING fts5(stems, content = 'lines', content_rowid = 'id', detail = none);
CREATE TRIGGER IF NOT EXISTS lines_added AFTER INSERT ON lines BEGIN
  INSERT INTO words(rowid, stems) VALUES (new.id, new.stems);
END;
CREATE TRIGGER IF NOT EXISTS lines_removed AFTER DELETE ON lines BEGIN
  INSERT INTO words(words, rowid, stems) VALUES ('delete', old.id, old.stems);
END;
CREATE TRIGGER IF NOT EXISTS lines_changed AFTER UPDATE ON lines BEGIN
  INSERT INTO words(words, rowid, stems) VALUES ('delete', old.id, old.stems);
  INSERT INTO words(rowid, stems) VALUES (new.id, new.stems);
END;
)";

// The column order must match lineAt(): indices 0 to 10 fill a CatalogueLine, 11 is the stems, and
// search() appends lines.id as index 12.
constexpr const char* lineColumns =
    "lines.cnpj, lines.tender, lines.item, lines.municipality, lines.tender_date, lines.code, lines.description, "
    "lines.unit, lines.quantity, lines.brand, lines.price, lines.stems";

CatalogueLine lineAt(const SqliteStatement& row)
{
    // The initialiser follows CatalogueLine's field order. A null quantity stays empty rather than
    // becoming 0, and a date that does not parse as ISO gives an invalid QDate.
    CatalogueLine line{row.text(0),
                       row.text(1),
                       row.text(2),
                       row.text(3),
                       QDate::fromString(row.text(4), Qt::ISODate),
                       row.text(5),
                       row.text(6),
                       row.text(7),
                       row.isNull(8) ? std::nullopt : std::optional(row.real(8)),
                       row.text(9),
                       row.real(10)};
    return line;
}

// A tender as candidates name it: tender numbers repeat across municipalities.
QString tenderKey(const QString& cnpj, const QString& tender)
{
    // The newline keeps apart keys that plain joining would merge, such as CNPJ "12" with tender
    // "3" and CNPJ "1" with tender "23".
    return cnpj + u'\n' + tender;
}

// A word of the item as the index may hold it: whole, or shortened to three or four letters (a
// short word of the item also as the start of longer ones).
QString term(const QString& word)
{
    // A word ending in a full stop is searched as a prefix: "CX." becomes "CX"*.
    if (word.endsWith(u'.'))
        return QStringLiteral("\"%1\"*").arg(word.chopped(1));
    // Words of up to four characters are prefixes too, unless they start with a digit: "CX" gives
    // "CX"* but "500" gives "500" exactly.
    if (word.size() <= 4)
        return QStringLiteral("\"%1\"%2").arg(word, word.front().isDigit() ? "" : "*");
    // A longer word matches itself, or lines holding its first three or four letters as whole
    // words: "PAPEL" gives ("PAPEL" OR "PAP" OR "PAPE").
    QStringList forms{QStringLiteral("\"%1\"").arg(word), QStringLiteral("\"%1\"").arg(word.left(3))};
    forms.append(QStringLiteral("\"%1\"").arg(word.left(4)));
    return u'(' + forms.join(QStringLiteral(" OR ")) + u')';
}

} // namespace

PriceCatalogue::PriceCatalogue(const QString& path)
try : m_path(path), m_database(path) {
    // The function-try-block turns a failure to open the file or to apply the schema into one
    // message that names the path.
    m_database.execute(schema);
} catch (const AppError& error) {
    throw AppError(QStringLiteral("O catálogo de preços %1 não pôde ser aberto: %2").arg(path, error.text()));
}

void PriceCatalogue::record(const QList<CatalogueLine>& lines)
{
    update(lines, {});
}

void PriceCatalogue::update(const QList<CatalogueLine>& recorded, const QList<CatalogueLine>& removed)
{
    // Erasing before inserting means that a key found in both lists ends up recorded. Commit is
    // reached only when every statement ran without throwing.
    SqliteTransaction transaction(m_database);
    erase(removed);
    insert(recorded);
    transaction.commit();
}

void PriceCatalogue::insert(const QList<CatalogueLine>& lines)
{
    SqliteStatement insert(m_database, R"(
INSERT INTO lines(cnpj, tender, item, municipality, tender_date, code, description, unit, quantity, brand, price,
                  recorded, stems)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)
ON CONFLICT(cnpj, tender, item) DO UPDATE SET
  municipality = excluded.municipality, tender_date = excluded.tender_date, code = excluded.code,
  description = excluded.description, unit = excluded.unit, quantity = excluded.quantity, brand = excluded.brand,
  price = excluded.price, recorded = excluded.recorded, stems = excluded.stems)");
    // One timestamp serves the whole batch, so every line of one update() shares its recorded
    // value; byCode() breaks ties on it.
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    for (const CatalogueLine& line : lines) {
        // Bound as ?1 to ?13 in this order, so the list must follow the INSERT's column list. The
        // stems are worked out again from the description on every write.
        const QVariantList values{line.municipalityCnpj,
                                  line.tender,
                                  line.item,
                                  line.municipality,
                                  line.tenderDate.toString(Qt::ISODate),
                                  line.code,
                                  line.description,
                                  line.unit,
                                  line.quantity ? QVariant(*line.quantity) : QVariant(),
                                  line.brand,
                                  line.unitPrice,
                                  now,
                                  CatalogueWords::indexed(CatalogueWords::of(line.description))};
        for (int position = 0; position < values.size(); ++position)
            insert.bind(position + 1, values[position]);
        insert.step();
        // The one prepared statement is reset so the next line's values can be bound and run.
        insert.reset();
    }
}

void PriceCatalogue::erase(const QList<CatalogueLine>& keys)
{
    SqliteStatement erase(m_database, "DELETE FROM lines WHERE cnpj = ?1 AND tender = ?2 AND item = ?3");
    for (const CatalogueLine& key : keys) {
        erase.bind(1, key.municipalityCnpj);
        erase.bind(2, key.tender);
        erase.bind(3, key.item);
        // A key with no stored line deletes nothing.
        erase.step();
        erase.reset();
    }
}

qint64 PriceCatalogue::lineCount()
{
    SqliteStatement count(m_database, "SELECT count(*) FROM lines");
    count.step();
    return count.integer(0);
}

std::optional<Suggestion> PriceCatalogue::suggest(const CatalogueItem& item)
{
    if (std::optional<Suggestion> same = byCode(item))
        return same;
    return byDescription(item);
}

std::optional<Suggestion> PriceCatalogue::byCode(const CatalogueItem& item)
{
    // An empty code or CNPJ would match every line recorded without one, so no code suggestion is
    // made then.
    if (item.code.trimmed().isEmpty() || item.municipalityCnpj.trimmed().isEmpty())
        return std::nullopt;
    // Lines with the item's own tender number are left out. Among the rest, the latest tender date
    // wins, then the latest recorded time.
    SqliteStatement query(m_database,
                          QStringLiteral("SELECT %1 FROM lines WHERE cnpj = ?1 AND code = ?2 AND tender <> ?3 "
                                         "ORDER BY tender_date DESC, recorded DESC LIMIT 1")
                              .arg(QLatin1String(lineColumns))
                              .toUtf8()
                              .constData());
    query.bind(1, item.municipalityCnpj);
    query.bind(2, item.code);
    query.bind(3, item.tender);
    if (!query.step())
        return std::nullopt;
    // A code match is reported with share 1 and the flag true, which description matches never
    // carry.
    return Suggestion{lineAt(query), 1, true};
}

// Only what the match needs is read of each candidate; the line chosen is read whole afterwards.
QList<PriceCatalogue::Candidate> PriceCatalogue::candidatesFor(const QString& head)
{
    // Only the head word is queried, through term(). Rows come highest id first, at most
    // candidateLimit (500), so lines beyond that are never scored.
    SqliteStatement query(
        m_database,
        QStringLiteral("SELECT lines.id, lines.tender_date, lines.cnpj, lines.tender, lines.stems FROM words "
                       "JOIN lines ON lines.id = words.rowid WHERE words MATCH ?1 "
                       "ORDER BY words.rowid DESC LIMIT %1")
            .arg(candidateLimit)
            .toUtf8()
            .constData());
    query.bind(1, term(head));
    QList<Candidate> candidates;
    // Each candidate's stems are read back from the stored index text and converted once by
    // m_words, whose same() the scoring later applies to the results.
    while (query.step())
        candidates.append({query.integer(0), query.text(1), tenderKey(query.text(2), query.text(3)),
                           m_words.of(CatalogueWords::fromIndexed(query.text(4)))});
    return candidates;
}

std::optional<Suggestion> PriceCatalogue::bestOf(const CatalogueItem& item, const CatalogueWords::Words& words,
                                                 const QList<Candidate>& candidates)
{
    const WordNumbers::Words numbered = m_words.of(words);
    const QString ownTender = tenderKey(item.municipalityCnpj, item.tender);
    const auto same = [this](int a, int b) { return m_words.same(a, b); };
    const Candidate* best = nullptr;
    double bestShare = 0;
    for (const Candidate& candidate : candidates) {
        // Candidates from the item's own tender, by CNPJ and number, are never suggested.
        if (candidate.tender == ownTender)
            continue;
        // coverageOf() gives no value for a candidate that does not match. Example: shares 0.6 and
        // 0.8 pick the 0.8; two of 0.8 pick the one whose ISO date text sorts later, and the first
        // one seen when the dates are equal as well.
        const std::optional<double> share = CatalogueMatch::coverageOf(numbered, candidate.words, same);
        if (share && (!best || *share > bestShare || (*share == bestShare && candidate.date > best->date))) {
            best = &candidate;
            bestShare = *share;
        }
    }
    if (!best)
        return std::nullopt;
    // Only the winner's full row is read, by its id.
    SqliteStatement query(
        m_database,
        QStringLiteral("SELECT %1 FROM lines WHERE id = ?1").arg(QLatin1String(lineColumns)).toUtf8().constData());
    query.bind(1, double(best->id));
    query.step();
    return Suggestion{lineAt(query), bestShare, false};
}

std::optional<Suggestion> PriceCatalogue::byDescription(const CatalogueItem& item)
{
    const CatalogueWords::Words words = CatalogueWords::of(item.description);
    // A description none of whose words names a product has no head word, so it gets no
    // suggestion.
    if (words.significant.isEmpty())
        return std::nullopt;
    return bestOf(item, words, candidatesFor(words.significant.first()));
}

void PriceCatalogue::suggestEach(const QList<CatalogueItem>& items, const Found& found)
{
    // Candidates are cached by head word, so items whose descriptions start with the same stem
    // share one index query. Reusing them across tenders works because bestOf() applies the
    // own-tender filter afterwards.
    QHash<QString, QList<Candidate>> candidates;
    for (qsizetype index = 0; index < items.size(); ++index) {
        const CatalogueItem& item = items[index];
        // The code lookup runs for every item, and the description is reduced even when the code
        // already matched.
        std::optional<Suggestion> suggestion = byCode(item);
        const CatalogueWords::Words words = CatalogueWords::of(item.description);
        if (!suggestion && !words.significant.isEmpty()) {
            const QString& head = words.significant.first();
            if (!candidates.contains(head))
                candidates.insert(head, candidatesFor(head));
            suggestion = bestOf(item, words, candidates[head]);
        }
        // Each item is reported as soon as it is decided, in index order; a false return stops
        // before the next item.
        if (!found(index, suggestion))
            return;
    }
}

QList<std::optional<Suggestion>> PriceCatalogue::suggestAll(const QList<CatalogueItem>& items)
{
    QList<std::optional<Suggestion>> suggestions;
    suggestions.reserve(items.size());
    // The callback always returns true, so every item gets an entry and the result lines up with
    // items by index.
    suggestEach(items, [&](qsizetype, const std::optional<Suggestion>& suggestion) {
        suggestions.append(suggestion);
        WorkProgress::report(QStringLiteral("Buscando sugestões"), suggestions.size(), items.size());
        return true;
    });
    return suggestions;
}

namespace {

// The full-text query that finds every word of `words` the index holds, a word shortened with a
// full stop as the start of longer ones; empty when it holds none.
QString everyWord(const QString& words)
{
    // The description goes through the same reduction as indexing, so the query's stems match the
    // stored ones; measures are searched as well.
    const CatalogueWords::Words reduced = CatalogueWords::of(words);
    QStringList terms;
    // The index holds words, not phrases: a size ("TAM:M") is its two words.
    for (const QString& word : reduced.significant + reduced.measures) {
        // Example: "TAM:M" becomes "TAM" "M". Quoting keeps each part a literal token, and FTS5
        // needs every space-separated term to be present.
        for (const QString& part : word.split(u':', Qt::SkipEmptyParts))
            terms.append(part.endsWith(u'.') ? QStringLiteral("\"%1\"*").arg(part.chopped(1))
                                             : QStringLiteral("\"%1\"").arg(part));
    }
    return terms.join(u' ');
}

// The newest tender comes first. Within a tender, items go in numeric order, so item 9 precedes
// item 10, with the text breaking ties between items that cast to the same number.
constexpr const char* newestFirst = "ORDER BY lines.tender_date DESC, lines.tender DESC, lines.cnpj, "
                                    "CAST(lines.item AS INTEGER), lines.item";

} // namespace

QList<CatalogueEntry> PriceCatalogue::search(const QString& words, int limit)
{
    const QString query = everyWord(words);
    // With no usable words the query reads the lines table directly, so every line is returned,
    // newest first, up to the limit.
    const QString from = query.isEmpty() ? QStringLiteral("FROM lines")
                                         : QStringLiteral("FROM words JOIN lines ON lines.id = words.rowid "
                                                          "WHERE words MATCH ?1");
    // A negative limit becomes 0, which returns nothing.
    SqliteStatement select(m_database, QStringLiteral("SELECT %1, lines.id %2 %3 LIMIT %4")
                                           .arg(QLatin1String(lineColumns), from, QLatin1String(newestFirst))
                                           .arg(std::max(limit, 0))
                                           .toUtf8()
                                           .constData());
    if (!query.isEmpty())
        select.bind(1, query);
    QList<CatalogueEntry> entries;
    while (select.step())
        entries.append({select.integer(12), lineAt(select)});
    return entries;
}

qint64 PriceCatalogue::countMatches(const QString& words)
{
    const QString query = everyWord(words);
    // With no usable words search() would list every line, so the count is all lines.
    if (query.isEmpty())
        return lineCount();
    // Counts the index rows that match the same query search() uses, without joining lines.
    SqliteStatement count(m_database, "SELECT count(*) FROM words WHERE words MATCH ?1");
    count.bind(1, query);
    count.step();
    return count.integer(0);
}

void PriceCatalogue::removeLines(const QList<qint64>& ids)
{
    SqliteTransaction transaction(m_database);
    {
        // The statement sits in an inner scope so it is destroyed before the transaction commits.
        // An id with no line deletes nothing.
        SqliteStatement erase(m_database, "DELETE FROM lines WHERE id = ?1");
        for (qint64 id : ids) {
            erase.bind(1, double(id));
            erase.step();
            erase.reset();
        }
    }
    transaction.commit();
}
