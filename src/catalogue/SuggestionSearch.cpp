/*
 * Runs the catalogue lookup on a worker thread started in the constructor and sends each result
 * back through queued calls, so the signals are emitted on the thread that owns this object. The
 * destructor sets m_stopped and joins, so run never outlives the object.
 */
#include "catalogue/SuggestionSearch.h"

#include "catalogue/PriceCatalogue.h"
#include "shared/AppError.h"

SuggestionSearch::SuggestionSearch(const QString& catalogue, QList<CatalogueItem> items, QObject* parent)
    : QObject(parent), m_thread([this, catalogue, items = std::move(items)] { run(catalogue, items); })
{
}

SuggestionSearch::~SuggestionSearch()
{
    m_stopped = true;
    m_thread.join();
}

void SuggestionSearch::run(const QString& catalogue, const QList<CatalogueItem>& items)
{
    try {
        PriceCatalogue reader(catalogue);
        QList<std::optional<Suggestion>> batch;
        qsizetype first = 0;
        reader.suggestEach(items, [&](qsizetype index, const std::optional<Suggestion>& suggestion) {
            batch.append(suggestion);
            // A batch goes out at 200 suggestions or at the last item: 450 items give batches
            // starting at 0, 200 and 400.
            if (batch.size() == batchSize || index + 1 == items.size()) {
                handOver(first, std::exchange(batch, {}));
                first = index + 1;
            }
            return !m_stopped;
        });
        QMetaObject::invokeMethod(this, &SuggestionSearch::finished, Qt::QueuedConnection);
    } catch (const AppError& error) {
        QMetaObject::invokeMethod(
            this, [this, text = error.text()] { emit failed(text); }, Qt::QueuedConnection);
    }
}

void SuggestionSearch::handOver(qsizetype first, QList<std::optional<Suggestion>> suggestions)
{
    QMetaObject::invokeMethod(
        this, [this, first, suggestions = std::move(suggestions)] { emit found(first, suggestions); },
        Qt::QueuedConnection);
}
