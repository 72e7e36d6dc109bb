#pragma once

#include <QObject>

class Desktop;
class ItemSuggestions;
class PriceGridView;
class QLabel;
class QPushButton;

// The price grid's suggestions: the column "Sugestão" filled in the background whenever the grid
// is shown, how far that has come, and "Aplicar Sugestões", which gives every item with no price
// and no status the brand and price suggested for it, after a preview, in one save that Ctrl+Z
// takes back as a paste. An item the supplier set to "NÃO COTOU" is left alone.
class SuggestionCommands : public QObject {
    Q_OBJECT

public:
    SuggestionCommands(PriceGridView& grid, ItemSuggestions& suggestions, Desktop& desktop, QWidget& window);

    QPushButton* applyButton() const { return m_apply; }
    QLabel* state() const { return m_state; }

    void applySuggestions();

private:
    PriceGridView& m_grid;
    ItemSuggestions& m_suggestions;
    Desktop& m_desktop;
    QWidget& m_window;
    QPushButton* m_apply;
    QLabel* m_state;
};
