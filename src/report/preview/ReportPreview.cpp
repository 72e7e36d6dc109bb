/*
 * A preview window that owns its report and keeps the current page, the zoom and the fit mode.
 * Toolbar buttons and window shortcuts run their actions through guarded with the desktop. Each
 * action changes that state and calls render(), which derives and clamps the zoom and hands the
 * page to the PageView in a scroll area. Viewport resizes re-render fitted pages. Printing goes to
 * renderPages, and saving goes to the chosen export filter.
 */
#include "report/preview/ReportPreview.h"

#include "report/PagePainter.h"
#include "report/preview/PageView.h"
#include "shared/Desktop.h"
#include "shared/ErrorGuard.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>

namespace {

// Millimetres to pixels: at zoom 1.0 one millimetre is 96 / 25.4 ≈ 3.78 pixels, so a page 210 mm
// wide is about 794 pixels.
constexpr double screenDpi = 96.0;

QToolButton* makeTool(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ReportPreview::ReportPreview(PreparedReport report, QList<ExportFilter> filters, Desktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Window), m_report(std::move(report)), m_filters(std::move(filters)), m_desktop(desktop)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_report.title);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_view->setObjectName(QStringLiteral("Page"));
    m_scroll->setWidget(m_view);
    m_scroll->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    layout->addWidget(m_scroll, 1);
    addKeys();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    // The first render uses the viewport before the window is laid out; the fit starts as
    // WholePage, so a later viewport resize fits again.
    render();
}

QWidget* ReportPreview::buildToolBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    // Wraps each action with guarded and appends its button, so the order of the add calls is the
    // order on the bar.
    const auto add = [&](const char* name, const QString& text, const QString& hint, auto action) {
        QToolButton* button = makeTool(bar, name, text, hint);
        connect(button, &QToolButton::clicked, this, guarded(m_desktop, action));
        row->addWidget(button);
    };
    add("First", QStringLiteral("|◀"), QStringLiteral("Primeira página"), [this] { showPage(0); });
    // Past the first or last page the index goes out of range; showPage clamps it back.
    add("Prior", QStringLiteral("◀"), QStringLiteral("Página anterior"), [this] { showPage(m_page - 1); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("PageNumber"));
    row->addWidget(m_pageLabel);
    add("Next", QStringLiteral("▶"), QStringLiteral("Próxima página"), [this] { showPage(m_page + 1); });
    add("Last", QStringLiteral("▶|"), QStringLiteral("Última página"),
        [this] { showPage(int(m_report.pages.size()) - 1); });
    row->addSpacing(16);
    // Each step divides or multiplies by 1.25: 100% goes to 80% then 64%, or to 125% then about
    // 156%; a manual zoom ends any fitting.
    add("ZoomOut", QStringLiteral("−"), QStringLiteral("Diminuir"), [this] { setZoom(m_zoom / 1.25); });
    m_zoomLabel = new QLabel(bar);
    m_zoomLabel->setObjectName(QStringLiteral("Zoom"));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("8888%")));
    row->addWidget(m_zoomLabel);
    add("ZoomIn", QStringLiteral("+"), QStringLiteral("Aumentar"), [this] { setZoom(m_zoom * 1.25); });
    add("FitWidth", QStringLiteral("Largura"), QStringLiteral("Ajustar à largura"), [this] { fitWidth(); });
    add("WholePage", QStringLiteral("Página inteira"), QStringLiteral("Mostrar a página inteira"),
        [this] { fitWholePage(); });
    row->addSpacing(16);
    add("Print", QStringLiteral("&Imprimir"), QStringLiteral("Imprimir o relatório"), [this] { print(); });
    add("Save", QStringLiteral("&Salvar"), QStringLiteral("Salvar como PDF, planilha ou página da web"),
        [this] { save(); });
    add("Close", QStringLiteral("&Fechar"), QStringLiteral("Fechar a visualização"), [this] { close(); });
    row->addStretch();
    return bar;
}

// The keys work wherever the focus is in the window; the page area would take PageUp and
// PageDown for scrolling.
void ReportPreview::addKeys()
{
    const auto key = [this](Qt::Key pressed, auto action) {
        connect(new QShortcut(pressed, this), &QShortcut::activated, this, guarded(m_desktop, action));
    };
    key(Qt::Key_PageUp, [this] { showPage(m_page - 1); });
    key(Qt::Key_PageDown, [this] { showPage(m_page + 1); });
    key(Qt::Key_Home, [this] { showPage(0); });
    key(Qt::Key_End, [this] { showPage(int(m_report.pages.size()) - 1); });
    key(Qt::Key_Escape, [this] { close(); });
}

QSizeF ReportPreview::pageSizeAt(double zoom) const
{
    return m_report.pageSize * (screenDpi * zoom / 25.4);
}

void ReportPreview::showPage(int page)
{
    // Keeps the index in 0 to pages − 1: with 12 pages, 15 becomes 11; with none, max(0, −1)
    // leaves 0.
    m_page = std::clamp(page, 0, std::max(0, int(m_report.pages.size()) - 1));
    render();
}

void ReportPreview::setZoom(double zoom)
{
    m_fit = Fit::None;
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    render();
}

void ReportPreview::fitWidth()
{
    m_fit = Fit::Width;
    render();
}

void ReportPreview::fitWholePage()
{
    m_fit = Fit::WholePage;
    render();
}

// A fitted page follows the room it is shown in.
bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Only a viewport resize while fitted re-renders; a manual zoom is kept and the scroll bars
    // take over.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fit != Fit::None)
        render();
    return QWidget::eventFilter(watched, event);
}

void ReportPreview::render()
{
    // Keeps 24 pixels spare in each direction; a viewport under 24 pixels gives a negative room,
    // which the clamp below lifts to 0.1.
    const QSize room = m_scroll->viewport()->size() - QSize(24, 24);
    const QSizeF natural = pageSizeAt(1.0);
    // A 210 × 297 mm page is about 794 × 1123 pixels at zoom 1; in a 1000 × 800 room Width gives
    // 1.26 and WholePage min(1.26, 0.71) = 0.71.
    if (m_fit == Fit::Width)
        m_zoom = room.width() / natural.width();
    else if (m_fit == Fit::WholePage)
        m_zoom = std::min(room.width() / natural.width(), room.height() / natural.height());
    m_zoom = std::clamp(m_zoom, 0.1, 8.0);
    // With no pages PageView gets nullptr and paints blank; otherwise it points into
    // m_report.pages, which the preview keeps.
    m_view->showPage(m_report.pages.isEmpty() ? nullptr : &m_report.pages[m_page], m_report.pageSize,
                     screenDpi * m_zoom / 25.4);
    m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(m_report.pages.size()));
    m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(reportPageLayout(m_report));
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, int(m_report.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog counts from 1 and renderPages takes zero-based indices: pages 2 to 4 become 1 to
    // 3; without a range every page from 0 to size − 1.
    const bool range = printer.printRange() == QPrinter::PageRange;
    const int from = range ? printer.fromPage() - 1 : 0;
    const int to = range ? printer.toPage() - 1 : int(m_report.pages.size()) - 1;
    renderPages(printer, m_report, from, to);
}

// A name that ends in an extension of one of the formats is saved in that format as it stands;
// any other name gets the default extension of the format the user chose.
void ReportPreview::save()
{
    // Names and patterns alternate in one '|'-joined list; extensions .xlsx and .xls give
    // "*.xlsx;*.xls".
    QStringList filter;
    for (const ExportFilter& entry : m_filters) {
        QStringList patterns;
        for (const QString& extension : entry.extensions)
            patterns << u'*' + extension;
        filter << entry.name << patterns.join(u';');
    }
    // Takes the first extension of the first filter, so m_filters must not be empty.
    FileDialogSettings dialog{QStringLiteral("Salvar relatório"),
                              filter.join(u'|'),
                              m_filters.first().extensions.first(),
                              m_lastSaved,
                              0,
                              true};
    if (!m_desktop.runSaveDialog(dialog))
        return;
    QString path = dialog.fileName;
    const auto hasExtension = [&path](const QString& extension) {
        return path.endsWith(extension, Qt::CaseInsensitive);
    };
    // The first filter, in list order, with an extension the name ends in, ignoring case:
    // "Relatorio.PDF" matches a ".pdf" extension.
    auto chosen = std::find_if(m_filters.cbegin(), m_filters.cend(), [&](const ExportFilter& entry) {
        return std::any_of(entry.extensions.cbegin(), entry.extensions.cend(), hasExtension);
    });
    if (chosen == m_filters.cend()) {
        // Otherwise the selected filter is used, its index clamped into the list, and its first
        // extension is appended to the name as typed.
        chosen = m_filters.cbegin() + std::clamp(dialog.selectedFilter, 0, int(m_filters.size()) - 1);
        path += chosen->extensions.first();
    }
    chosen->write(m_report, path);
    // Reached only when write returns; the path goes into the next save dialog's settings.
    m_lastSaved = path;
}
