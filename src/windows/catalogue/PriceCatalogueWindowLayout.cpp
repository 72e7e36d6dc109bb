// The catalogue window's controls: what they are, where they stand, and in which order Tab visits
// them.
#include "windows/catalogue/CatalogueModel.h"
#include "windows/catalogue/PriceCatalogueWindow.h"
#include "windows/controls/Banner.h"
#include "windows/controls/Buttons.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>

namespace {

// Each column's width before the description and the municipality share what is left; none
// narrower than its heading.
void sizeColumns(QHeaderView* header)
{
    // Indexed by column number. Column 0 has no width of its own because it stretches, so the loop
    // starts at column 1.
    const int widths[] = {0, 70, 150, 110, 80, 180, 84};
    for (int column = 1; column < header->count(); ++column)
        header->resizeSection(column, std::max(widths[column], header->sectionSizeHint(column)));
    // Every column is set to Interactive first, then columns 0 and 5 to Stretch; in the other
    // order the all-column call would undo the two stretches.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(5, QHeaderView::Stretch);
}

} // namespace

// The model is set on the table before sizeColumns runs, because the header's column count and
// size hints come from it.
void PriceCatalogueWindow::buildControls()
{
    m_banner = makeBanner(this, QStringLiteral("Catálogo de Preços"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("catalogueSearch"));
    m_search->setPlaceholderText(QStringLiteral("Palavras da descrição, por exemplo: caneta azul"));
    m_search->setClearButtonEnabled(true);
    m_found = new QLabel(this);
    m_found->setObjectName(QStringLiteral("catalogueFound"));
    m_model = new CatalogueModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("catalogueLines"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets several lines be chosen for one deletion, and no cell is editable.
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    // Rows are one font height plus 6 pixels tall, as in DBGrid.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->setWordWrap(false);
    sizeColumns(m_table->horizontalHeader());
    m_removeButton = makeButton(this, "removeLinesButton", QStringLiteral("&Excluir"),
                                QStringLiteral("Exclui do catálogo as linhas selecionadas"));
    m_exportButton = makeButton(this, "exportCatalogueButton", QStringLiteral("E&xportar Planilha"),
                                QStringLiteral("Grava as linhas mostradas numa planilha"));
    m_importButton = makeButton(this, "importHistoryButton", QStringLiteral("&Importar Histórico"),
                                QStringLiteral("Lê para o catálogo os arquivos de retorno de uma pasta"));
    m_closeButton = makeButton(this, "closeButton", QStringLiteral("&Fechar"), QStringLiteral("Fecha a Janela"),
                               QStringLiteral("exit"));
    // No button is auto-default, so Enter in the search box presses none of them.
    for (QPushButton* button : {m_removeButton, m_exportButton, m_importButton, m_closeButton})
        button->setAutoDefault(false);
}

void PriceCatalogueWindow::placeControls()
{
    auto* page = new QVBoxLayout(this);
    // No outer margin, so the banner runs edge to edge; the body below has its own 8-pixel
    // margins.
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(6);
    m_banner->setFixedHeight(52);
    page->addWidget(m_banner);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 8);
    auto* searchRow = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("&Procurar:"), this);
    searchLabel->setBuddy(m_search);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    body->addLayout(searchRow);
    body->addWidget(m_found);
    // The table takes all the height the other rows leave, as the search box takes the width of
    // its row.
    body->addWidget(m_table, 1);
    auto* buttonBar = new QHBoxLayout;
    // The stretch pushes the buttons to the right end of the bar.
    buttonBar->addStretch(1);
    for (QPushButton* button : {m_removeButton, m_exportButton, m_importButton, m_closeButton}) {
        button->setMinimumSize(108, 30);
        buttonBar->addWidget(button);
    }
    body->addLayout(buttonBar);
    page->addLayout(body, 1);
    const QList<QWidget*> order{m_search, m_table, m_removeButton, m_exportButton, m_importButton, m_closeButton};
    // Chains Tab from each widget to the next in the list: the search box, the table, then the
    // four buttons.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}
