/*
 * Helpers shared by the fuzz entries: formats set once, a fault that prints and aborts, scratch
 * files in one temporary folder per process, and comparison of read values.
 */
#include "FuzzSupport.h"

#include "shared/Formats.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

void prepare()
{
    // A static local's initializer runs only once per process, so later calls do nothing.
    static const bool prepared = [] {
        Formats::applyProcessFormats(QLocale(QLocale::Portuguese, QLocale::Brazil));
        return true;
    }();
    (void)prepared;
}

void fault(const char* target, const QString& detail)
{
    std::fprintf(stderr, "fuzz %s: %s\n", target, detail.toUtf8().constData());
    std::abort();
}

QString scratchPath(const QString& name)
{
    // Created on the first call. With its default auto-remove it is deleted at normal exit, but an
    // abort leaves it behind.
    static QTemporaryDir folder;
    if (!folder.isValid())
        fault("scratch", QStringLiteral("no temporary folder: %1").arg(folder.errorString()));
    return folder.filePath(name);
}

void writeBytes(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    // Truncate stops a short input from leaving the tail of an earlier, longer file at the same
    // path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), bytes.size()) != bytes.size())
        fault("scratch", QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fault("scratch", QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId())
        return false;
    // Doubles compare by value, so 0.0 equals -0.0 and NaN never equals itself. Other types use
    // QVariant equality.
    if (a.typeId() == QMetaType::Double)
        return a.toDouble() == b.toDouble();
    return a == b;
}

} // namespace FuzzSupport
