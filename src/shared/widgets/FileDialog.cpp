#include "shared/widgets/FileDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

namespace {

// One "Description|*.ext;*.ext2" pair of the program's filters.
struct NameFilter {
    QString description;
    QStringList patterns;

    // As Qt writes it: "Description (*.ext *.ext2)".
    QString qtFilter() const { return QStringLiteral("%1 (%2)").arg(description, patterns.join(u' ')); }
};

QList<NameFilter> nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QList<NameFilter> filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append({parts[i], parts[i + 1].split(u';', Qt::SkipEmptyParts)});
    return filters;
}

// "for" for the pattern "*.for"; empty for a pattern that is not a plain extension.
QString extensionOf(const QString& pattern)
{
    return pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
}

// Qt adds the default extension only to a name without any full stop, so that "PREFEITURA MUN. DE X"
// would be saved without ".for" and the re-import's filter would hide it. This dialog adds it to
// every name that does not already end in an extension of its filters, before Qt looks for a file
// of that name to replace.
class FileDialog : public QFileDialog {
public:
    FileDialog(const QString& title, const QList<NameFilter>& filters)
        : QFileDialog(QApplication::activeWindow(), title)
    {
        QStringList qtFilters;
        for (const NameFilter& filter : filters) {
            qtFilters.append(filter.qtFilter());
            for (const QString& pattern : filter.patterns)
                m_extensions.append(extensionOf(pattern));
        }
        setNameFilters(qtFilters);
    }

    void accept() override
    {
        if (acceptMode() == AcceptSave)
            addDefaultExtension();
        QFileDialog::accept();
    }

private:
    void addDefaultExtension()
    {
        const QString chosen = selectedFiles().value(0);
        const QString extension = defaultSuffix();
        const auto endsIn = [&chosen](const QString& known) {
            return !known.isEmpty() && chosen.endsWith(u'.' + known, Qt::CaseInsensitive);
        };
        if (extension.isEmpty() || QFileInfo(chosen).isDir() || endsIn(extension)
            || std::any_of(m_extensions.cbegin(), m_extensions.cend(), endsIn))
            return;
        // The name field (Qt's own name for it) is what Qt reads the chosen name from.
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(name->text() + u'.' + extension);
    }

    QStringList m_extensions;
};

// Long names are read whole (a return file carries the municipality's name): the dialog opens
// larger than Qt's own, the places list shows its names, and the name column takes the width the
// other columns leave.
void showLongNames(QFileDialog& dialog)
{
    dialog.resize(1000, 580);
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({170, 830});
}

} // namespace

bool runFileDialog(FileDialogSettings& settings, QFileDialog::AcceptMode mode)
{
    const QList<NameFilter> filters = nameFilters(settings.filter);
    FileDialog dialog(settings.title, filters);
    // Qt's own dialog on every desktop, for the rule above and the program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    showLongNames(dialog);
    dialog.setAcceptMode(mode);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.confirmOverwrite);
    if (mode == QFileDialog::AcceptOpen) {
        // An open dialog returns the name as chosen: no extension is added to it.
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QString(settings.defaultExtension).remove(QStringLiteral("*.")).remove(u'.'));
        // The default extension follows the filter the user chose.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
            const qsizetype index = dialog.nameFilters().indexOf(chosen);
            const QString extension = index < 0 ? QString() : extensionOf(filters[index].patterns.value(0));
            if (!extension.isEmpty())
                dialog.setDefaultSuffix(extension);
        });
    }
    if (!settings.fileName.isEmpty())
        dialog.selectFile(settings.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    settings.fileName = dialog.selectedFiles().constFirst();
    settings.selectedFilter = int(std::max<qsizetype>(0, dialog.nameFilters().indexOf(dialog.selectedNameFilter())));
    return true;
}

bool runFolderDialog(FileDialogSettings& settings)
{
    FileDialog dialog(settings.title, {});
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    showLongNames(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!settings.fileName.isEmpty())
        dialog.setDirectory(settings.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    settings.fileName = dialog.selectedFiles().constFirst();
    return true;
}
