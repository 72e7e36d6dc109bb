#pragma once

#include "windows/controls/BoundControl.h"

#include <QComboBox>

class DataEdit;
class DataSource;
class Desktop;

// A combo box bound to a field: free typing as in a bound edit, letters in capitals as the list
// holds them, plus a list of texts to choose from; a choice, by the list or by the arrow keys,
// puts the row into editing like a keystroke.
class DataComboBox : public QComboBox, public BoundControl {
    Q_OBJECT

public:
    DataComboBox(DataSource& source, Desktop& desktop, const QString& field, const QStringList& choices,
                 QWidget* parent = nullptr);

    DataEdit* edit() const { return m_edit; }
    void writeToField() override;
    bool hasUnwrittenText() const override;
    void dropUnwrittenText() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void followValue();
    void takeChoice(int index);

    DataEdit* m_edit;
};
