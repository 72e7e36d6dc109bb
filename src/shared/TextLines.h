#pragma once

#include <QFile>
#include <QString>

#include <optional>

// Reads a file one line at a time, holding no more than the line being read. The text is UTF-8
// when the file starts with the byte-order mark (dropped) or is valid UTF-8 holding a multi-byte
// sequence, Windows-1252 otherwise; in an exchange file a byte 0x1A ends it. LF ends a line, CRs
// are dropped, and the last line needs no end; an empty file still holds one (empty) line.
class TextLineReader {
public:
    // The end-of-file byte 0x1A ends the exchange files, written as the municipality's systems
    // write them; a spreadsheet's text file reads on.
    enum class EndOfFileByte { Ends, ReadOn };

    // Opens the file and learns its encoding; a file that cannot be read is an error naming it.
    explicit TextLineReader(const QString& path, EndOfFileByte endOfFile = EndOfFileByte::Ends);
    // The next line, or nullopt after the last. A line holding a NUL byte is an error naming the
    // file and the line.
    std::optional<QString> next();
    // The number of the line last returned, from 1.
    qsizetype lineNumber() const { return m_lineNumber; }

private:
    void readChunk();

    QFile m_file;
    qint64 m_remaining = 0; // bytes before the end of the text
    bool m_utf8 = false;
    QByteArray m_chunk;
    qsizetype m_chunkPosition = 0;
    qsizetype m_lineNumber = 0;
    bool m_finished = false;
};

// Where a line stands, as the line that follows the text of its error: "Arquivo …, linha N".
QString lineLocation(const QString& path, qsizetype lineNumber);
