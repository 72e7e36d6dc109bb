/*
 * Locates a workbook's first worksheet, shared strings and styles inside an .xlsx container by
 * following its relationship parts. It also streams any XML part through a QXmlStreamReader as the
 * archive yields bytes. workbookParts reads the package relationships to find the workbook. It
 * then reads the workbook's own relationships and its sheet list to pick the first sheet's target.
 * readXmlPart is what the other readers use to walk a part token by token. A missing required part
 * is refused as not a spreadsheet, and malformed XML as damaged.
 */
#include "quotes/sheet/XlsxParts.h"

#include "quotes/sheet/ZipArchive.h"
#include "shared/AppError.h"

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>

namespace {

struct Relationship {
    QString type;
    QString target; // a part's name in the container
};

[[noreturn]] void failNotASheet(const ZipArchive& zip)
{
    throw AppError(QStringLiteral("O arquivo %1 não é uma planilha .xlsx.").arg(zip.path()));
}

// A relationship's target, relative to the folder of the part that names it or, with a leading
// "/", to the container's root.
QString resolve(const QString& sourcePart, const QString& target)
{
    // A leading slash is dropped, so "/xl/workbook.xml" names the part "xl/workbook.xml" from the
    // root.
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    const qsizetype slash = sourcePart.lastIndexOf(u'/');
    // For source "xl/workbook.xml" and target "worksheets/sheet1.xml", this gives
    // "xl/worksheets/sheet1.xml", and cleanPath folds any "../" steps. For the package (""), slash
    // is -1, so the target is taken as it is.
    return QDir::cleanPath(sourcePart.left(slash + 1) + target);
}

// The relationships of `sourcePart` ("" for the package itself), by their ids.
QHash<QString, Relationship> relationships(ZipArchive& zip, const QString& sourcePart)
{
    const qsizetype slash = sourcePart.lastIndexOf(u'/');
    // The rels part sits in a "_rels" folder beside its source: "" gives "_rels/.rels", and
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
    const QString part =
        sourcePart.left(slash + 1) + QStringLiteral("_rels/") + sourcePart.mid(slash + 1) + QStringLiteral(".rels");
    // Both the package and its workbook must have relationships, so a missing rels part means the
    // file holds no workbook.
    if (!zip.contains(part))
        failNotASheet(zip);
    QHash<QString, Relationship> found;
    readXmlPart(zip, part, [&](const QXmlStreamReader& xml) {
        // External targets name things outside the container rather than parts of it, so they are
        // not resolved into part names.
        if (!xml.isStartElement() || xml.name() != u"Relationship"
            || xml.attributes().value(QLatin1String("TargetMode")) == u"External")
            return;
        found.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                     {xml.attributes().value(QLatin1String("Type")).toString(),
                      resolve(sourcePart, xml.attributes().value(QLatin1String("Target")).toString())});
    });
    return found;
}

QString targetOfType(const QHash<QString, Relationship>& relationships, QStringView typeEnd)
{
    for (const Relationship& relationship : relationships) {
        // Types are full URIs, so only their endings are compared. When several relationships end
        // alike, whichever the hash yields first is taken.
        if (relationship.type.endsWith(typeEnd))
            return relationship.target;
    }
    return {};
}

// The relationship id of the workbook's first sheet, in the order the workbook lists them.
QString firstSheetId(ZipArchive& zip, const QString& workbook)
{
    QString id;
    readXmlPart(zip, workbook, [&](const QXmlStreamReader& xml) {
        // Once an id is set, later sheets are ignored, so only the first <sheet> in document order
        // counts.
        if (!id.isEmpty() || !xml.isStartElement() || xml.name() != u"sheet")
            return;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            // The relationship id is the namespaced id attribute (r:id). A namespace tells it
            // apart from a plain "id", and its prefix is not checked.
            if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                id = attribute.value().toString();
        }
    });
    return id;
}

} // namespace

void readXmlPart(ZipArchive& zip, const QString& part, const std::function<void(const QXmlStreamReader&)>& token)
{
    QXmlStreamReader xml;
    // A DTD gets its own message; any other refusal is reported as a damaged container by the
    // archive.
    const auto fail = [&] {
        if (xml.tokenType() == QXmlStreamReader::DTD)
            throw AppError(QStringLiteral("A planilha %1 contém uma declaração de tipo de documento, que uma planilha "
                                          "não tem: por segurança, ela não é lida.")
                               .arg(zip.path()));
        zip.failDamaged();
    };
    // Reads what has arrived; the reader waits at the end of the data for more.
    const auto readAvailable = [&] {
        while (!xml.atEnd()) {
            xml.readNext();
            // A premature end only means the bytes so far stop mid-document; returning lets the
            // next chunk resume the parse.
            if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                return;
            // The DTD check comes before token(), so no caller ever sees a declaration.
            if (xml.hasError() || xml.tokenType() == QXmlStreamReader::DTD)
                fail();
            token(xml);
        }
    };
    zip.read(part, [&](QByteArrayView bytes) {
        // Each chunk is appended and parsed at once, so a part is never held whole.
        xml.addData(bytes.toByteArray());
        readAvailable();
    });
    // After the last chunk, a document that never reached its end was cut short, and it is
    // refused.
    if (xml.tokenType() != QXmlStreamReader::EndDocument)
        fail();
}

WorkbookParts workbookParts(ZipArchive& zip)
{
    const QString workbook = targetOfType(relationships(zip, {}), u"/officeDocument");
    if (workbook.isEmpty() || !zip.contains(workbook))
        failNotASheet(zip);
    const QHash<QString, Relationship> parts = relationships(zip, workbook);
    // An empty or unknown id gives a default Relationship, whose empty type fails the check below.
    const Relationship sheet = parts.value(firstSheetId(zip, workbook));
    if (!sheet.type.endsWith(u"/worksheet") || !zip.contains(sheet.target))
        failNotASheet(zip);
    QString sharedStrings = targetOfType(parts, u"/sharedStrings");
    // Shared strings and styles are optional: when none is named, or the named part is absent, the
    // field is returned empty and its reader skips it.
    if (!zip.contains(sharedStrings))
        sharedStrings.clear();
    QString styles = targetOfType(parts, u"/styles");
    if (!zip.contains(styles))
        styles.clear();
    return {sheet.target, sharedStrings, styles};
}
