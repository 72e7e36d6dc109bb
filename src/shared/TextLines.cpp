#include "shared/TextLines.h"

#include "shared/AppError.h"
#include "shared/Desktop.h"
#include "shared/SystemReasons.h"
#include "shared/Windows1252.h"

#include <algorithm>

namespace {

constexpr qint64 chunkSize = 64 * 1024;
constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");

[[noreturn]] void failReading(const QFile& file)
{
    throw AppError(
        QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(file.fileName(), systemReason(file.errorString())));
}

QByteArray readUpTo(QFile& file, qint64 size)
{
    const QByteArray bytes = file.read(size);
    if (file.error() != QFileDevice::NoError)
        failReading(file);
    return bytes;
}

// Where bytes can be cut without splitting a UTF-8 character: before the last byte that does not
// continue one. Four continuation bytes in a row are invalid wherever the cut falls.
qsizetype characterBoundary(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= 4 && back <= bytes.size(); ++back) {
        if ((bytes[bytes.size() - back] & 0xC0) != 0x80)
            return bytes.size() - back;
    }
    return bytes.size();
}

// What a pass over the whole file learns before the lines are read: how much of it is text
// (everything before the first 0x1A, where that ends it) and how that text is encoded.
struct TextShape {
    qint64 size = 0;
    bool byteOrderMark = false;
    bool utf8 = false;
};

TextShape examine(QFile& file, TextLineReader::EndOfFileByte endOfFile)
{
    TextShape shape;
    bool multiByte = false;
    bool valid = true;
    QByteArray pending; // the bytes of a character that a chunk's end may have split
    for (bool ended = false; !ended;) {
        QByteArray chunk = readUpTo(file, chunkSize);
        const qsizetype end = endOfFile == TextLineReader::EndOfFileByte::Ends ? chunk.indexOf('\x1A') : -1;
        ended = chunk.isEmpty() || end >= 0;
        if (end >= 0)
            chunk.truncate(end);
        if (shape.size == 0 && chunk.startsWith(byteOrderMark))
            shape.byteOrderMark = true;
        shape.size += chunk.size();
        multiByte = multiByte || std::any_of(chunk.cbegin(), chunk.cend(), [](char c) { return c & 0x80; });
        pending += chunk;
        const qsizetype boundary = ended ? pending.size() : characterBoundary(pending);
        valid = valid && QByteArrayView(pending).first(boundary).isValidUtf8();
        pending.remove(0, boundary);
    }
    shape.utf8 = shape.byteOrderMark || (multiByte && valid);
    return shape;
}

} // namespace

TextLineReader::TextLineReader(const QString& path, EndOfFileByte endOfFile) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw AppError(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, systemReason(m_file.errorString())));
    const TextShape shape = examine(m_file, endOfFile);
    const qint64 start = shape.byteOrderMark ? byteOrderMark.size() : 0;
    if (!m_file.seek(start))
        failReading(m_file);
    m_remaining = shape.size - start;
    m_utf8 = shape.utf8;
}

void TextLineReader::readChunk()
{
    m_chunk = readUpTo(m_file, std::min(chunkSize, m_remaining));
    if (m_chunk.isEmpty())
        failReading(m_file); // the file shrank since it was examined
    m_remaining -= m_chunk.size();
    m_chunkPosition = 0;
}

std::optional<QString> TextLineReader::next()
{
    if (m_finished)
        return std::nullopt;
    QByteArray bytes;
    bool ended = false;
    while (!ended && (m_chunkPosition < m_chunk.size() || m_remaining > 0)) {
        if (m_chunkPosition == m_chunk.size())
            readChunk();
        const qsizetype lineEnd = m_chunk.indexOf('\n', m_chunkPosition);
        ended = lineEnd >= 0;
        const qsizetype stop = ended ? lineEnd : m_chunk.size();
        bytes += QByteArrayView(m_chunk).sliced(m_chunkPosition, stop - m_chunkPosition);
        m_chunkPosition = ended ? stop + 1 : stop;
    }
    m_finished = !ended;
    if (bytes.contains('\0'))
        throw AppError(withFollowingLine(QStringLiteral("A linha contém um caractere nulo."),
                                         lineLocation(m_file.fileName(), m_lineNumber + 1)));
    QString line = m_utf8 ? QString::fromUtf8(bytes) : Windows1252::decode(bytes);
    line.remove(u'\r');
    if (m_finished && line.isEmpty() && m_lineNumber > 0)
        return std::nullopt; // what follows the last line end is no line
    ++m_lineNumber;
    return line;
}

QString lineLocation(const QString& path, qsizetype lineNumber)
{
    return QStringLiteral("Arquivo %1, linha %2").arg(path).arg(lineNumber);
}
