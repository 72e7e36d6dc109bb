#pragma once

#include <QDialog>

// The item search, opened from the proposal editor.
class TFrmPesquisaest : public QDialog {
    Q_OBJECT

public:
    explicit TFrmPesquisaest(QWidget* parent = nullptr);
};
