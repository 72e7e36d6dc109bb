#include "windows/controls/DataComboBox.h"

#include "records/DataSource.h"
#include "windows/controls/DataEdit.h"
#include "windows/controls/UpperCase.h"

#include <QKeyEvent>
#include <QWheelEvent>

DataComboBox::DataComboBox(DataSource& source, Desktop& desktop, const QString& field, const QStringList& choices,
                           QWidget* parent)
    : QComboBox(parent), m_edit(new DataEdit(source, desktop, field, this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(choices);
    setLineEdit(m_edit);
    // Every list holds capitals ("F", "SIM", "NÃO COTOU"): a typed "n" is the "N" that completes
    // to the list's "NÃO", never a "nÃO" of its own.
    makeUpperCase(m_edit);
    followValue();
    connect(&source.table(), &Table::fieldChanged, this, &DataComboBox::followValue);
    connect(this, &QComboBox::activated, this, &DataComboBox::takeChoice);
}

// The arrow keys and the wheel choose from the list: the row goes into editing before they do.
void DataComboBox::keyPressEvent(QKeyEvent* event)
{
    const bool chooses = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageUp
                         || event->key() == Qt::Key_PageDown;
    if (chooses && count() > 0 && !m_edit->startEditing())
        return;
    QComboBox::keyPressEvent(event);
}

void DataComboBox::wheelEvent(QWheelEvent* event)
{
    if (count() > 0 && !m_edit->startEditing())
        return;
    QComboBox::wheelEvent(event);
}

// A choice from the list is taken as typed. Starting the edit on an empty table adds a blank row,
// which the box shows first; the choice then replaces it.
void DataComboBox::takeChoice(int index)
{
    if (!m_edit->startEditing()) {
        followValue();
        return;
    }
    setCurrentIndex(index);
    m_edit->markUnwritten();
}

// The list's current entry is the field's value, or none, so the arrow keys move on from it;
// choosing it must not change the text the edit shows.
void DataComboBox::followValue()
{
    m_edit->showValue();
    const int index = findText(m_edit->text());
    if (index == currentIndex())
        return;
    setCurrentIndex(index);
    m_edit->showValue();
}

void DataComboBox::writeToField()
{
    m_edit->writeToField();
}

bool DataComboBox::hasUnwrittenText() const
{
    return m_edit->hasUnwrittenText();
}

void DataComboBox::dropUnwrittenText()
{
    m_edit->dropUnwrittenText();
    followValue();
}
