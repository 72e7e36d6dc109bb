/*
 * Queues batches of catalogue changes from the caller's thread and writes them, in order, on one
 * worker thread through a PriceCatalogue of its own. run() writes each batch outside the lock, and
 * waitUntilWritten() waits until the queue is empty and no write is running. The first failed
 * write empties the queue, refuses later batches and posts the error to the writer's own thread.
 */
#include "catalogue/CatalogueWriter.h"

#include "catalogue/PriceCatalogue.h"
#include "shared/AppError.h"

// m_thread is the last member declared, so the catalogue, mutex and queue are built before run()
// starts.
CatalogueWriter::CatalogueWriter(const QString& path, Failure failure, QObject* parent)
    : QObject(parent), m_catalogue(std::make_unique<PriceCatalogue>(path)), m_failure(std::move(failure)),
      m_thread([this] { run(); })
{
}

CatalogueWriter::~CatalogueWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CatalogueWriter::update(QList<CatalogueLine> recorded, QList<CatalogueLine> removed)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_failed)
            return;
        m_batches.push_back({std::move(recorded), std::move(removed)});
    }
    m_changed.notify_all();
}

void CatalogueWriter::waitUntilWritten()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_batches.empty() && !m_writing; });
}

void CatalogueWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_batches.empty(); });
        // A stop request ends the loop only once the queue is empty, so batches handed over before
        // destruction are still written.
        if (m_batches.empty())
            return;
        const Batch batch = std::move(m_batches.front());
        m_batches.pop_front();
        m_writing = true;
        // The lock is released while writing, so update() can queue more batches meanwhile.
        lock.unlock();
        try {
            m_catalogue->update(batch.recorded, batch.removed);
        } catch (const AppError& error) {
            fail(error.text());
        }
        lock.lock();
        m_writing = false;
        m_changed.notify_all();
    }
}

// Said on the thread that made the writer, where boxes are shown.
void CatalogueWriter::fail(const QString& error)
{
    {
        const std::lock_guard lock(m_mutex);
        m_failed = true;
        m_batches.clear();
    }
    QMetaObject::invokeMethod(
        this, [this, error] { m_failure(error); }, Qt::QueuedConnection);
}
