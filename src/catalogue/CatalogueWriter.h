#pragma once

#include "catalogue/CatalogueLine.h"

#include <QList>
#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class PriceCatalogue;

// Writes quotes into the price catalogue on a thread of its own, in the order they were handed
// over, each batch one transaction: the supplier never waits for the catalogue. A batch that
// cannot be written is reported once, on the thread that created the writer, and the later
// ones are dropped. Whatever was handed over is written before the writer is destroyed.
class CatalogueWriter : public QObject {
    Q_OBJECT

public:
    using Failure = std::function<void(const QString& error)>;

    // Opens its own connection to the catalogue at `path`; throws when it cannot be opened.
    CatalogueWriter(const QString& path, Failure failure, QObject* parent = nullptr);
    ~CatalogueWriter() override;

    // Replaces the lines of `recorded` and removes those of `removed`, in one transaction.
    void update(QList<CatalogueLine> recorded, QList<CatalogueLine> removed);
    // Returns once everything handed over has been written (or given up).
    void waitUntilWritten();

private:
    struct Batch {
        QList<CatalogueLine> recorded;
        QList<CatalogueLine> removed;
    };

    void run();
    void fail(const QString& error);

    std::unique_ptr<PriceCatalogue> m_catalogue;
    Failure m_failure;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches;
    bool m_writing = false;
    bool m_stopping = false;
    bool m_failed = false;
    std::thread m_thread;
};
