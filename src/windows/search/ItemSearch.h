#pragma once

#include <QDialog>

// The item search, opened from the proposal editor.
class ItemSearch : public QDialog {
    Q_OBJECT

public:
    explicit ItemSearch(QWidget* parent = nullptr);
};
