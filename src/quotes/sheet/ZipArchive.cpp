/*
 * Opens a zip container read-only with libzip's consistency check, and turns each libzip failure
 * into an AppError that names the file: it cannot be read, it is no zip, it is protected by a
 * password, or it is damaged. Entries are streamed to a caller's function in 64 KiB pieces. The
 * uncompressed total is kept across every read call on one archive, so the limit given at
 * construction caps all entries together.
 */
#include "quotes/sheet/ZipArchive.h"

#include "shared/AppError.h"

#include <QFile>
#include <memory>
#include <zip.h>

namespace {

// Lookups and opens match entry names whatever their case.
constexpr zip_flags_t anyCase = ZIP_FL_NOCASE;

// Called only once libzip has said the file is no zip: a file that starts with a zip entry's
// signature is then reported as damaged rather than as not a spreadsheet.
bool startsLikeZip(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "PK\x03\x04";
}

} // namespace

ZipArchive::ZipArchive(const QString& path, qint64 limit) : m_path(path), m_limit(limit)
{
    int error = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (m_zip)
        return;
    // Errors that prevent reading the file at all are reported with libzip's own reason; any other
    // error code means a damaged container.
    switch (error) {
    case ZIP_ER_NOZIP:
        if (startsLikeZip(path))
            failDamaged(); // cut short: its directory, at the end, is gone
        throw AppError(QStringLiteral("O arquivo %1 não é uma planilha .xlsx.").arg(path));
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_MEMORY: {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        throw AppError(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, text));
    }
    default:
        failDamaged();
    }
}

// The constructor throws unless m_zip was opened, so it is never null here.
ZipArchive::~ZipArchive()
{
    zip_discard(m_zip);
}

void ZipArchive::failDamaged() const
{
    throw AppError(QStringLiteral("A planilha %1 está danificada e não pode ser lida.").arg(m_path));
}

bool ZipArchive::contains(const QString& name) const
{
    return zip_name_locate(m_zip, name.toUtf8().constData(), anyCase) >= 0;
}

void ZipArchive::read(const QString& name, const std::function<void(QByteArrayView)>& consume)
{
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(m_zip, name.toUtf8().constData(), anyCase),
                                                                 zip_fclose);
    if (!file) {
        // A missing entry, like any other failure to open, counts as damage; only a missing
        // password gets a message of its own.
        if (zip_error_code_zip(zip_get_error(m_zip)) == ZIP_ER_NOPASSWD)
            throw AppError(QStringLiteral("A planilha %1 está protegida por senha: salve-a sem senha e tente de novo.")
                               .arg(m_path));
        failDamaged();
    }
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t size = zip_fread(file.get(), buffer.data(), zip_uint64_t(buffer.size()));
        if (size < 0)
            failDamaged();
        if (size == 0)
            return;
        // The total is never reset. With a limit of 100 MiB and two entries of 60 MiB each, the
        // second read throws during its own run, before the piece that passes 100 MiB reaches
        // consume.
        m_uncompressed += size;
        if (m_uncompressed > m_limit)
            throw AppError(QStringLiteral("A planilha %1 é grande demais: descompactada, passaria de %2 MiB.")
                               .arg(m_path)
                               .arg(m_limit / (1024 * 1024)));
        // The view points into the reused buffer and is valid only during the call.
        consume(QByteArrayView(buffer.constData(), size));
    }
}

QStringList ZipArchive::names() const
{
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        // Names are taken raw and decoded as UTF-8; a name libzip cannot give means damage.
        const char* name = zip_get_name(m_zip, zip_uint64_t(index), ZIP_FL_ENC_RAW);
        if (!name)
            failDamaged();
        names.append(QString::fromUtf8(name));
    }
    return names;
}
