#pragma once

#include <QByteArray>
#include <QList>

// A PDF file written object by object: numbers are handed out first, so that objects can name
// each other before they are written, and the cross-reference table is made at the end.
class PdfDocument {
public:
    PdfDocument();

    int reserveObject();
    void writeObject(int object, const QByteArray& body);
    // A stream compressed with Flate; `dictionary` holds the entries besides /Length and /Filter.
    void writeStream(int object, const QByteArray& dictionary, const QByteArray& data);
    // Some objects need a later version of the format than the 1.4 that the file starts with.
    void requireVersion(char minor);
    QByteArray finish(int catalog, int info);

private:
    QByteArray m_bytes;
    QList<qsizetype> m_offsets; // by object number less one; -1 while reserved
};

// Numbers as PDF files write them: at most three decimals, no zeros that end a fraction.
void appendNumber(QByteArray& out, double value);
// Text as UTF-16 in hexadecimal, as character maps write it.
QByteArray utf16Hex(const QString& text);
// A text string for the document information: UTF-16 with its byte order mark, in hexadecimal.
QByteArray pdfTextString(const QString& text);
// "12 0 R": how an object names another.
QByteArray pdfReference(int object);
