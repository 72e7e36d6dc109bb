/*
 * Turns a tender number into a proposal-letter preview through a chain of steps, any of which can
 * stop it with nullptr. The tables are read into a LetterSource, and its missing text goes to the
 * message box. Mismatched totals go to the question box. The terms dialog then asks for validity
 * and place. Only after all these is the letter prepared and shown in a PDF-only preview that
 * deletes itself on close.
 */
#include "windows/letter/LetterCommand.h"

#include "report/ReportExports.h"
#include "report/preview/ReportPreview.h"
#include "shared/Desktop.h"
#include "windows/letter/LetterTermsDialog.h"

namespace {

// At most ten item numbers are named in the question; with 13 mismatched items the list shows the
// first ten followed by " e mais 3".
constexpr qsizetype itemsNamed = 10;

// Named in one line of the question box: the first few and how many more.
QString itemList(const QStringList& items)
{
    QString list = items.mid(0, itemsNamed).join(QStringLiteral(", "));
    if (items.size() > itemsNamed)
        list += QStringLiteral(" e mais %1").arg(items.size() - itemsNamed);
    return list;
}

// Goes on without asking when no item mismatches; otherwise only the answer "S" from the question
// box counts as going on.
bool goOnDespiteMismatches(const LetterContents& facts, Desktop& desktop)
{
    if (facts.mismatchedItems.isEmpty())
        return true;
    const QString items =
        facts.mismatchedItems.size() == 1 ? QStringLiteral("no item %1") : QStringLiteral("nos itens %1");
    const QString question = QStringLiteral("O total difere de quantidade × preço unitário %1 (corrija no editor). "
                                            "Gerar a carta-proposta assim mesmo?")
                                 .arg(items.arg(itemList(facts.mismatchedItems)));
    return desktop.askQuestion(question) == u"S";
}

QList<ExportFilter> pdfOnly()
{
    QList<ExportFilter> filters = reportExportFilters();
    // Only each filter's first extension is compared, so a filter that lists ".pdf" second is
    // dropped too.
    filters.removeIf([](const ExportFilter& filter) { return filter.extensions.first() != u".pdf"; });
    return filters;
}

} // namespace

ReportPreview* makeProposalLetter(const LetterTables& tables, const QString& tenderNumber, Desktop& desktop,
                                  QWidget* parent, QDate date)
{
    const LetterSource source = readLetterSource(tables, tenderNumber);
    if (!source.missing.isEmpty()) {
        desktop.showMessageBox(source.missing);
        return nullptr;
    }
    if (!goOnDespiteMismatches(source.facts, desktop))
        return nullptr;
    const std::optional<LetterTerms> terms = askLetterTerms(source.facts.supplierMunicipality, parent);
    if (!terms)
        return nullptr;
    // WA_DeleteOnClose makes Qt delete the preview when it is closed, so the returned pointer must
    // not be kept past that.
    auto* preview = new ReportPreview(prepareProposalLetter(source.facts, *terms, date), pdfOnly(), desktop, parent);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->showMaximized();
    return preview;
}
