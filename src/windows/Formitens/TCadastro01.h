#pragma once

#include <QDialog>

class QPushButton;

// The proposal editor: quotes the proposal items one by one through Dataproposta.
class TCadastro01 : public QDialog {
    Q_OBJECT

public:
    explicit TCadastro01(QWidget* parent = nullptr);

    // Set by the main window as the proposal table's state changes.
    QPushButton* const OkBtn;
    QPushButton* const CancelaBtn;
    QPushButton* const FechaBtn;
    QPushButton* const dxButton1;
    QPushButton* const dxButton2;
    QPushButton* const dxButton3;
    QPushButton* const dxButton4;
    QPushButton* const dxButton6;
    QPushButton* const SpeedButton1;
};
