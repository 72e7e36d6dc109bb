#pragma once

#include <QString>

// The lock beside a data file (<data file>.lock) that one save at a time holds among all copies of
// the program. It is the system's lock on that file, so a copy that dies holding it frees it at
// once, and taking it writes nothing that would have to reach the disk.
class SaveLock {
public:
    // Waits up to waitMs() for the lock; throws AppError with the reason when it cannot be had.
    explicit SaveLock(const QString& dataPath);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // How long a save waits for another copy's save to end: 10 s unless set.
    static int waitMs();
    static void setWaitMs(int waitMs);

private:
    // The lock on the file now named by the lock's path, or -1 while another copy holds it.
    int tryTake() const;
    [[noreturn]] void fail(const QString& reason) const;

    QString m_dataPath;
    QByteArray m_lockPath;
    int m_handle = -1;
};
