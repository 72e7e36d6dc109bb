/*
 * Gives a window showing the proposal items two buttons. Export writes the items to an .xlsx
 * workbook with writePriceSheet. Import reads a filled workbook or .csv into a PricePlan, shows it
 * in a SheetPreview, and applies it only if the preview is accepted. Both click handlers are
 * wrapped by guarded with the Desktop. The two FileDialogSettings live as long as this object: the
 * save dialog's file name carries the folder of the last export, and the open dialog starts from
 * that name until a sheet has been opened.
 */
#include "windows/sheet/PriceSheetCommands.h"

#include "exchange/ReturnNameBase.h"
#include "quotes/sheet/XlsxWriter.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/ErrorGuard.h"
#include "windows/controls/Buttons.h"
#include "windows/sheet/SheetPreview.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Serves as the default suffix of both dialogs, and is added on export when the chosen path lacks
// it.
const QString extension = QStringLiteral(".xlsx");

} // namespace

// Both dialogs start with an empty file name, which exportSheet and importSheet test to decide
// what to offer first.
PriceSheetCommands::PriceSheetCommands(Table& items, Desktop& desktop, QWidget& window)
    : QObject(&window), m_items(items), m_desktop(desktop), m_window(window),
      m_saveDialog{QStringLiteral("Exportar Planilha"), QStringLiteral("Planilha|*.xlsx"), extension, {}, 0, true},
      m_openDialog{QStringLiteral("Importar Planilha"),
                   QStringLiteral("Planilha ou texto separado|*.xlsx;*.csv|Planilha|*.xlsx|Texto separado|*.csv"),
                   extension,
                   {}}
{
    m_export = makeButton(&window, "exportSheetButton", QStringLiteral("&Exportar Planilha"),
                          QStringLiteral("Grava os itens numa planilha para preencher marcas e preços"));
    m_import = makeButton(&window, "importSheetButton", QStringLiteral("&Importar Planilha"),
                          QStringLiteral("Lê marcas e preços de uma planilha preenchida"));
    connect(m_export, &QPushButton::clicked, this, guarded(desktop, [this] { exportSheet(); }));
    connect(m_import, &QPushButton::clicked, this, guarded(desktop, [this] { importSheet(); }));
}

// "Cotacao_017_2024" for tender 017/2024, as the return files are named.
QString PriceSheetCommands::offeredName() const
{
    // A closed or empty table has no tender number to read, so only the bare prefix is offered.
    if (!m_items.isOpen() || m_items.recordCount() == 0)
        return QStringLiteral("Cotacao");
    return QStringLiteral("Cotacao_") + returnNameBase(m_items.text(Field::tenderNumber), {});
}

void PriceSheetCommands::exportSheet()
{
    // The name follows the tender shown; the folder of the last export is kept.
    const QString lastFolder = m_saveDialog.fileName.isEmpty() ? QString() : QFileInfo(m_saveDialog.fileName).path();
    // After an export to "C:/Docs/Cotacao_017_2024.xlsx", the next export offers "C:/Docs/" joined
    // with the current offeredName(). On the first export the name alone is offered.
    m_saveDialog.fileName = lastFolder.isEmpty() ? offeredName() : QDir(lastFolder).filePath(offeredName());
    if (!m_desktop.runSaveDialog(m_saveDialog))
        return;
    QString& path = m_saveDialog.fileName;
    // Compared without case, so "plan.XLSX" is kept as typed and "plan" becomes "plan.xlsx".
    if (!path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    writePriceSheet(m_items, path);
    // Only the message shows native separators; the path itself is passed on unchanged.
    m_desktop.showFileWritten(QStringLiteral("Planilha gravada em:\n%1").arg(QDir::toNativeSeparators(path)), path);
}

void PriceSheetCommands::importSheet()
{
    // A sheet is exported to be filled in and read back: until one is read, the last export is offered.
    if (m_openDialog.fileName.isEmpty())
        m_openDialog.fileName = m_saveDialog.fileName;
    if (!m_desktop.runOpenDialog(m_openDialog))
        return;
    // The plan is built once and the same value is both previewed and applied, so what is saved is
    // exactly what was shown and the file is not read again.
    const PricePlan plan = PriceSheet::plan(m_openDialog.fileName, m_items);
    SheetPreview preview(plan, m_openDialog.fileName, m_items, &m_window);
    if (preview.exec() == QDialog::Accepted)
        PriceSheet::apply(m_items, plan);
}
