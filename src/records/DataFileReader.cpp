// Reading a data file with expat, whatever its layout. A row whose line is exactly the one
// RowWriter writes for its values keeps that line, so that saving a file the program wrote
// rewrites only the rows that changed.
#include "records/DataFileFormat.h"

#include "records/ExpatParser.h"
#include "records/RowReader.h"
#include "shared/AppError.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>

namespace DataFileFormat {
namespace {

// Far more attributes than any element of a data file holds.
constexpr int attributeLimit = 256;

// The value of the attribute named `name` outside any namespace; empty when there is none.
QByteArrayView attribute(const XML_Char** attributes, QByteArrayView name)
{
    for (; *attributes; attributes += 2) {
        if (name == QByteArrayView(attributes[0]))
            return attributes[1];
    }
    return {};
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The characters of the file's markup as expat reads them: two bytes each in UTF-16, one for
// every character of markup in the other encodings expat reads.
class MarkupCharacters {
public:
    // Expat takes a file that starts with a UTF-16 byte order mark or with '<' in UTF-16 as UTF-16.
    explicit MarkupCharacters(QByteArrayView file)
        : m_utf16(file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF") || file.startsWith({"<\0", 2})
                  || file.startsWith({"\0<", 2})),
          m_bigEndian(file.startsWith("\xFE\xFF") || file.startsWith({"\0<", 2}))
    {
    }

    qsizetype count(QByteArrayView markup) const { return m_utf16 ? markup.size() / 2 : markup.size(); }

    // The character at `i`, or 0 past the end.
    char16_t at(QByteArrayView markup, qsizetype i) const
    {
        if (i >= count(markup))
            return 0;
        if (!m_utf16)
            return uchar(markup[i]);
        const uchar first = markup[2 * i];
        const uchar second = markup[2 * i + 1];
        return m_bigEndian ? first << 8 | second : second << 8 | first;
    }

private:
    bool m_utf16;
    bool m_bigEndian;
};

class Reader {
public:
    Reader(QByteArrayView bytes, const RecordSchema& schema, const QString& fileName)
        : m_parser(ExpatParser::create()), m_bytes(bytes), m_schema(schema), m_fileName(fileName), m_characters(bytes),
          m_rowReader(schema)
    {
        XML_Parser parser = m_parser.get();
        XML_SetUserData(parser, this);
        XML_SetXmlDeclHandler(parser, handle<&Reader::declaration, const XML_Char*, const XML_Char*, int>);
        // A document type declaration could declare entities: the file is refused where one
        // starts, before anything in it is read, so that no entity is ever expanded.
        XML_SetStartDoctypeDeclHandler(
            parser, handle<&Reader::documentType, const XML_Char*, const XML_Char*, const XML_Char*, int>);
        XML_SetStartNamespaceDeclHandler(parser,
                                         handle<&Reader::namespaceDeclaration, const XML_Char*, const XML_Char*>);
        XML_SetElementHandler(parser, handle<&Reader::start, const XML_Char*, const XML_Char**>,
                              handle<&Reader::end, const XML_Char*>);
        XML_SetCharacterDataHandler(parser, handle<&Reader::text, const XML_Char*, int>);
        XML_SetCdataSectionHandler(parser, handle<&Reader::markup>, handle<&Reader::characterSection>);
        XML_SetCommentHandler(parser, handle<&Reader::comment, const XML_Char*>);
        XML_SetProcessingInstructionHandler(parser,
                                            handle<&Reader::processingInstruction, const XML_Char*, const XML_Char*>);
    }

    QList<Row> run()
    {
        // Expat takes its input in pieces whose size fits an int.
        constexpr qsizetype pieceLimit = 1 << 30;
        qsizetype at = 0;
        bool last = false;
        while (!last) {
            const qsizetype size = std::min(m_bytes.size() - at, pieceLimit);
            last = at + size == m_bytes.size();
            if (XML_Parse(m_parser.get(), m_bytes.data() + at, int(size), last) != XML_STATUS_OK)
                failParse();
            at += size;
        }
        return std::move(m_rows);
    }

private:
    enum class Place { BeforeTable, BeforeFields, Fields, Field, BeforeRows, Rows, Row, AfterRows, AfterTable };

    // Expat calls back into C++ through here: a fault stops it, and is thrown once it has returned.
    template <auto member, typename... Arguments> static void XMLCALL handle(void* data, Arguments... arguments)
    {
        auto* reader = static_cast<Reader*>(data);
        if (reader->m_fault)
            return; // expat still ends an empty element stopped at its start
        try {
            (reader->*member)(arguments...);
        } catch (...) {
            reader->m_fault = std::current_exception();
            XML_StopParser(reader->m_parser.get(), XML_FALSE);
        }
    }

    [[noreturn]] void failParse() const
    {
        if (m_fault)
            std::rethrow_exception(m_fault);
        XML_Parser parser = m_parser.get();
        const XML_Error code = XML_GetErrorCode(parser);
        const XML_Size line = XML_GetCurrentLineNumber(parser);
        const XML_Index at = XML_GetCurrentByteIndex(parser);
        // Text out of place is told before the fault that follows it, unless the file ends in it.
        if (m_strayTextEnd && !ExpatParser::endedEarly(code))
            fail(strayText(), *m_strayTextEnd);
        if (code == XML_ERROR_INVALID_TOKEN && at >= 2 && m_bytes.sliced(at - 2).startsWith("<!DOCTYPE"))
            fail(documentTypeRefused(), line);
        fail(ExpatParser::describeFault(parser, m_bytes), line);
    }

    [[noreturn]] void fail(const QString& detail, XML_Size line) const
    {
        throw AppError(QStringLiteral("O arquivo de dados %1 não pode ser lido (linha %2): %3")
                           .arg(m_fileName)
                           .arg(line)
                           .arg(detail));
    }

    // A fault of the markup being read is told at the line where that markup ends.
    [[noreturn]] void fail(const QString& detail) const { fail(detail, lineAfterCurrentMarkup()); }

    XML_Size lineAfterCurrentMarkup() const
    {
        XML_Size line = XML_GetCurrentLineNumber(m_parser.get());
        const QByteArrayView markup = currentMarkup();
        const qsizetype count = m_characters.count(markup);
        for (qsizetype i = 0; i < count; ++i) {
            const char16_t c = m_characters.at(markup, i);
            if (c == '\n' || (c == '\r' && (i + 1 == count || m_characters.at(markup, i + 1) != '\n')))
                ++line;
        }
        return line;
    }

    QByteArrayView currentMarkup() const
    {
        return m_bytes.sliced(XML_GetCurrentByteIndex(m_parser.get()), XML_GetCurrentByteCount(m_parser.get()));
    }

    static QString strayText() { return QStringLiteral("texto fora de lugar"); }
    static QString documentTypeRefused() { return QStringLiteral("declarações de documento não são aceitas"); }

    void declaration(const XML_Char* version, const XML_Char*, int)
    {
        if (version && std::strcmp(version, "1.0") != 0)
            fail(ExpatParser::qtFaultText("Unsupported XML version."));
    }

    void documentType(const XML_Char*, const XML_Char*, const XML_Char*, int) { fail(documentTypeRefused()); }

    void namespaceDeclaration(const XML_Char*, const XML_Char*) { ++m_namespaceDeclarations; }

    // Text between elements is refused once it has ended, at the line where it ends. Only spaces
    // and line ends may stand there: a reference or a character section is text.
    void text(const XML_Char* text, int length)
    {
        const QByteArrayView raw = currentMarkup();
        if (m_strayTextEnd || !std::all_of(text, text + length, isXmlSpace) || m_characters.at(raw, 0) == '&')
            m_strayTextEnd = lineAfterCurrentMarkup();
    }

    void markup() const
    {
        if (m_strayTextEnd)
            fail(strayText(), *m_strayTextEnd);
    }

    void characterSection() const { fail(strayText()); }

    void comment(const XML_Char*) const { markup(); }
    void processingInstruction(const XML_Char*, const XML_Char*) const { markup(); }

    void start(const XML_Char* name, const XML_Char** attributes)
    {
        const int declared = std::exchange(m_namespaceDeclarations, 0);
        if (XML_GetSpecifiedAttributeCount(m_parser.get()) / 2 + declared > attributeLimit)
            fail(QStringLiteral("elemento com mais de %1 atributos").arg(attributeLimit),
                 XML_GetCurrentLineNumber(m_parser.get()));
        markup();
        const QByteArrayView local(ExpatParser::localName(name));
        switch (m_place) {
        case Place::BeforeTable:
            expect(local, "table");
            if (QString::fromUtf8(attribute(attributes, "name")) != m_schema.tableName())
                fail(QStringLiteral("a tabela não é \"%1\"").arg(m_schema.tableName()));
            m_place = Place::BeforeFields;
            break;
        case Place::BeforeFields:
            expect(local, "fields");
            m_place = Place::Fields;
            break;
        case Place::Fields:
            declareField(local, attributes);
            m_place = Place::Field;
            break;
        case Place::BeforeRows:
            expect(local, "rows");
            m_rows.reserve((m_bytes.size() - XML_GetCurrentByteIndex(m_parser.get())) / 200);
            m_place = Place::Rows;
            break;
        case Place::Rows:
            expect(local, "row");
            readRow(attributes);
            m_place = Place::Row;
            break;
        case Place::Field:
            fail(QStringLiteral("elemento inesperado dentro de <field>"));
        case Place::Row:
            fail(QStringLiteral("elemento inesperado dentro de <row>"));
        case Place::AfterRows:
        case Place::AfterTable: // expat refuses a second outermost element before it starts
            fail(QStringLiteral("elemento inesperado depois de <rows>"));
        }
    }

    void end(const XML_Char*)
    {
        markup();
        switch (m_place) {
        case Place::BeforeFields:
            fail(QStringLiteral("esperava o elemento <fields>"));
        case Place::Fields:
            if (m_declaredFields < m_schema.fieldCount())
                failMissingField();
            m_place = Place::BeforeRows;
            break;
        case Place::Field:
            m_place = Place::Fields;
            break;
        case Place::BeforeRows:
            fail(QStringLiteral("esperava o elemento <rows>"));
        case Place::Rows:
            m_place = Place::AfterRows;
            break;
        case Place::Row:
            m_place = Place::Rows;
            break;
        case Place::AfterRows:
        case Place::BeforeTable: // expat ends no element before the first starts
        case Place::AfterTable:  // nor any after the last has ended
            m_place = Place::AfterTable;
            break;
        }
    }

    void expect(QByteArrayView local, QByteArrayView name) const
    {
        if (local != name)
            fail(QStringLiteral("esperava o elemento <%1>").arg(QLatin1StringView(name)));
    }

    [[noreturn]] void failMissingField() const
    {
        fail(QStringLiteral("falta a declaração do campo %1").arg(m_schema.field(m_declaredFields).name));
    }

    // The fields are declared in the table's order, each as the program declares it.
    void declareField(QByteArrayView local, const XML_Char** attributes)
    {
        if (m_declaredFields == m_schema.fieldCount())
            fail(QStringLiteral("campo a mais: %1").arg(QString::fromUtf8(attribute(attributes, "name"))));
        if (local != "field")
            failMissingField();
        const FieldDef& field = m_schema.field(m_declaredFields);
        const QByteArray size = field.kind == FieldKind::Text ? QByteArray::number(field.size) : QByteArray();
        if (QString::fromUtf8(attribute(attributes, "name")) != field.name
            || QString::fromUtf8(attribute(attributes, "kind")) != kindName(field.kind)
            || attribute(attributes, "size") != size)
            fail(QStringLiteral("o campo %1 não está declarado como esperado").arg(field.name));
        ++m_declaredFields;
    }

    void readRow(const XML_Char** attributes)
    {
        try {
            m_rows.append(m_rowReader.read(attributes, rowLine()));
        } catch (const RowReader::Fault& fault) {
            fail(fault.detail);
        }
    }

    // The row's bytes from RowWriter's indent before its element through the line end after it.
    QByteArrayView rowLine() const
    {
        constexpr qsizetype indent = 4;
        const qsizetype start = XML_GetCurrentByteIndex(m_parser.get()) - indent;
        const qsizetype end = start + indent + XML_GetCurrentByteCount(m_parser.get()) + 1;
        return start >= 0 && end <= m_bytes.size() ? m_bytes.sliced(start, end - start) : QByteArrayView();
    }

    ExpatParser::Parser m_parser;
    QByteArrayView m_bytes;
    const RecordSchema& m_schema;
    const QString& m_fileName;
    MarkupCharacters m_characters;
    RowReader m_rowReader;
    Place m_place = Place::BeforeTable;
    int m_declaredFields = 0;
    int m_namespaceDeclarations = 0;        // of the element about to start
    std::optional<XML_Size> m_strayTextEnd; // of text out of place, read up to there
    QList<Row> m_rows;
    std::exception_ptr m_fault;
};

} // namespace

QList<Row> parse(const QByteArray& bytes, const RecordSchema& schema, const QString& fileName)
{
    return Reader(bytes, schema, fileName).run();
}

} // namespace DataFileFormat
