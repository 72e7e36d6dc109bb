#include "DataComboBox.h"

#include "DataEdit.h"
#include "DataSource.h"

DataComboBox::DataComboBox(DataSource& source, Desktop& desktop, const QString& field, const QStringList& choices,
                           QWidget* parent)
    : QComboBox(parent), m_edit(new DataEdit(source, desktop, field, this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(choices);
    setLineEdit(m_edit);
    followValue();
    connect(&source.table(), &Table::fieldChanged, this, &DataComboBox::followValue);
    connect(this, &QComboBox::activated, this, [this](int index) { m_edit->takeChoice(itemText(index)); });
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
