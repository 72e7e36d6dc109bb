#pragma once

#include "catalogue/CatalogueLine.h"

#include <QList>
#include <QObject>
#include <atomic>
#include <optional>
#include <thread>

// Finds the suggestion for each item of a tender on a thread of its own, with its own connection
// to the catalogue, and hands them over a batch at a time on the thread that started it, so that
// the window showing them goes on answering. Destroyed, it stops and hands over nothing more.
class SuggestionSearch : public QObject {
    Q_OBJECT

public:
    SuggestionSearch(const QString& catalogue, QList<CatalogueItem> items, QObject* parent = nullptr);
    ~SuggestionSearch() override;

    // How many items are handed over at once.
    static constexpr qsizetype batchSize = 200;

signals:
    // The suggestions of the items from `first` on, in order.
    void found(qsizetype first, const QList<std::optional<Suggestion>>& suggestions);
    // Every item was looked at.
    void finished();
    // The catalogue could not be read: nothing more is handed over.
    void failed(const QString& error);

private:
    void run(const QString& catalogue, const QList<CatalogueItem>& items);
    void handOver(qsizetype first, QList<std::optional<Suggestion>> suggestions);

    std::atomic_bool m_stopped = false;
    std::thread m_thread;
};
