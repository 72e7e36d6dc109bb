#include "windows/controls/DataEdit.h"

#include "records/DataSource.h"
#include "records/Table.h"
#include "shared/ErrorGuard.h"
#include "shared/Formats.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

namespace {

// "999.999.999-99;1;_": a digit position ("9"), a letter-or-digit position ("A", its letters
// turned into capitals) or a literal kept in the value, "_" showing a blank.
QString qtInputMask(const QString& editMask)
{
    const QStringList sections = editMask.split(u';');
    QString mask = sections.first().contains(u'A') ? QStringLiteral(">") : QString();
    for (QChar c : sections.first()) {
        if (c == u'9')
            mask += u'0';
        else if (c == u'A')
            mask += u'n';
        else
            mask += QStringLiteral("\\") + c;
    }
    const QString blank = sections.size() > 2 ? sections[2] : QStringLiteral("_");
    return mask + u';' + blank;
}

} // namespace

DataEdit::DataEdit(DataSource& source, Desktop& desktop, const QString& field, QWidget* parent)
    : QLineEdit(parent), m_table(source.table()), m_desktop(desktop), m_field(source.table().schema().fieldIndex(field))
{
    const FieldDef& def = m_table.schema().field(m_field);
    if (!def.editMask.isEmpty())
        setInputMask(qtInputMask(def.editMask));
    else if (def.kind == FieldKind::Text)
        setMaxLength(def.size);
    setReadOnly(def.kind == FieldKind::AutoNumber);
    setAcceptDrops(false);
    connect(&m_table, &Table::fieldChanged, this, &DataEdit::showField);
    // Qt's own modified mark is cleared when a validator turning letters into capitals, or a
    // list's inline completion, replaces the whole text; what the user typed must still be written.
    connect(this, &QLineEdit::textEdited, this, &DataEdit::markUnwritten);
    showField(Table::allFields);
}

QString DataEdit::fieldText() const
{
    if (inputMask().isEmpty())
        return text();
    QString shown = displayText();
    return shown.replace(inputMask().back(), u' ');
}

// A text longer than the edit is read from its start: Qt leaves the cursor after the last
// character, which would show a long description from its end.
void DataEdit::showField(int field)
{
    if (field != m_field && field != Table::allFields)
        return;
    const QString shown = valueText();
    if (shown != fieldText()) {
        setText(shown);
        setCursorPosition(0);
        m_unwritten = false;
    }
}

// Only what the user changed is written, so that a shown number is never read back from its
// display format and an untouched mask is not stored as its blanks. A number the user edits
// still holds the thousands separators it was shown with: those in their places are dropped.
void DataEdit::writeToField()
{
    if (isReadOnly() || !hasUnwrittenText() || !m_table.isEditing())
        return;
    const FieldDef& def = m_table.schema().field(m_field);
    if (def.kind != FieldKind::Float) {
        m_table.setText(def.name, fieldText());
    } else {
        const QString number = Formats::withoutThousandsSeparators(fieldText());
        if (m_numberCheck && !number.trimmed().isEmpty())
            m_numberCheck(Formats::readNumber(number));
        m_table.setText(def.name, number);
    }
    setModified(false);
    m_unwritten = false;
}

QString DataEdit::valueText() const
{
    return m_table.isOpen() ? m_table.displayText(m_table.schema().field(m_field).name) : QString();
}

void DataEdit::dropUnwrittenText()
{
    setText(valueText());
    setCursorPosition(0);
    setModified(false);
    m_unwritten = false;
}

bool DataEdit::startEditing()
{
    return m_table.isEditing() || runGuarded(m_desktop, [this] { m_table.edit(); });
}

// Whether the key would change the text: it is tried on a copy of the edit first.
bool DataEdit::wouldChange(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo))
        return isUndoAvailable();
    if (event->matches(QKeySequence::Redo))
        return isRedoAvailable();
    QLineEdit probe;
    probe.setInputMask(inputMask());
    probe.setMaxLength(maxLength());
    probe.setValidator(validator());
    probe.setText(fieldText());
    probe.setCursorPosition(cursorPosition());
    if (hasSelectedText())
        probe.setSelection(selectionStart(), selectedText().size());
    const QString before = probe.displayText();
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   ushort(event->count()));
    QCoreApplication::sendEvent(&probe, &copy);
    return probe.displayText() != before;
}

// The masked fields hold document numbers and postal codes: ASCII letters and digits only, so a
// "ç" or a digit of another script never gets into one.
bool DataEdit::refusesText(const QString& typed) const
{
    return !inputMask().isEmpty()
           && std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.unicode() > 0x7f; });
}

void DataEdit::keyPressEvent(QKeyEvent* event)
{
    if (refusesText(event->text()))
        return;
    if (!isReadOnly() && !m_table.isEditing() && wouldChange(event) && !startEditing())
        return;
    QLineEdit::keyPressEvent(event);
}

// Qt puts the cursor of a masked edit on its first position only when the focus comes by Tab; a
// window's step that gives the focus to an empty one would leave the cursor after its last
// position, where every digit typed is dropped.
void DataEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const QString shown = fieldText();
    if (!inputMask().isEmpty()
        && std::none_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        setCursorPosition(0);
}

void DataEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (refusesText(event->commitString()))
        return;
    if (!isReadOnly() && !event->commitString().isEmpty() && !startEditing())
        return;
    QLineEdit::inputMethodEvent(event);
}

// The middle button pastes the selection of the windowing system.
void DataEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && !isReadOnly() && !startEditing())
        return;
    QLineEdit::mouseReleaseEvent(event);
}

// The menu's undo, redo, cut, paste and delete put the row into editing before they change the text.
void DataEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    const QList<std::pair<const char*, void (QLineEdit::*)()>> changes{{"edit-undo", &QLineEdit::undo},
                                                                       {"edit-redo", &QLineEdit::redo},
                                                                       {"edit-cut", &QLineEdit::cut},
                                                                       {"edit-paste", &QLineEdit::paste},
                                                                       {"edit-delete", &QLineEdit::del}};
    for (QAction* action : menu->actions()) {
        for (const auto& [name, change] : changes) {
            if (action->objectName() != QLatin1String(name))
                continue;
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, [this, change] {
                if (startEditing())
                    (this->*change)();
            });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
