#pragma once

#include "shared/Desktop.h"

#include <functional>

class Table;

// What the exchange operations work on: the three tables, the user, and the main window's open
// and save dialogs with the file names they remember.
struct ExchangeContext {
    Table& tenders;   // IBpregao
    Table& items;     // IBProposta
    Table& suppliers; // IBFornecedor
    Desktop& desktop;
    FileDialogSettings& openDialog;
    FileDialogSettings& saveDialog;
    // Shows the path of the file being read (arqvorkel or ArqRetorno).
    std::function<void(const QString&)> showPath;
};
