// The main window's controls: what they are, where they stand, in which order Tab visits them,
// and how they shrink on a small screen.
#include "book/ProposalBook.h"
#include "windows/controls/Banner.h"
#include "windows/controls/Buttons.h"
#include "windows/controls/DataGrid.h"
#include "windows/controls/StatusBar.h"
#include "windows/controls/UpperCase.h"
#include "windows/main/MainWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

QLineEdit* makeUpperCaseEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    makeUpperCase(edit);
    return edit;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A flat button: the same push button, drawn flat by the style sheet.
QPushButton* makeFlatButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    QPushButton* button = makeButton(parent, name, caption, hint);
    button->setFlat(true);
    return button;
}

// Lengths of the design scaled to the screen: by screen width : 800, fractions dropped.
class Scale {
public:
    explicit Scale(int screenWidth) : m_numerator(screenWidth) {}

    // Integer arithmetic truncates: on a 640-wide screen a designed 196 becomes 156 (196 × 640 =
    // 125440, and 125440 / 800 = 156.8). Heights use the same width ratio.
    int length(int designed) const { return designed * m_numerator / 800; }
    // QWIDGETSIZE_MAX means no limit and is kept as it is; scaling it would turn an unlimited
    // widget into a limited one, and 16777215 × 640 would overflow int.
    int limit(int designed) const { return designed == QWIDGETSIZE_MAX ? designed : length(designed); }

    void geometry(QWidget* widget) const
    {
        const QRect r = widget->geometry();
        widget->setGeometry(length(r.x()), length(r.y()), length(r.width()), length(r.height()));
        widget->setMinimumSize(length(widget->minimumWidth()), length(widget->minimumHeight()));
        widget->setMaximumSize(limit(widget->maximumWidth()), limit(widget->maximumHeight()));
        // Header views are among the children like any other widget; for them the sections are
        // scaled as well as the header's own geometry.
        if (auto* header = qobject_cast<QHeaderView*>(widget))
            sections(header);
    }

    // A grid's column widths and row heights.
    void sections(QHeaderView* header) const
    {
        // Every section size is taken first, and each section is then resized from its designed
        // size, so a section changed by the new minimum or default still ends at its scaled size.
        QList<int> sizes;
        for (int section = 0; section < header->count(); ++section)
            sizes.append(header->sectionSize(section));
        header->setMinimumSectionSize(length(header->minimumSectionSize()));
        header->setDefaultSectionSize(length(header->defaultSectionSize()));
        for (int section = 0; section < header->count(); ++section)
            header->resizeSection(section, length(sizes[section]));
    }

    // Each font from its size before any was scaled, set on its own widget: a font inherited from
    // a scaled parent is not scaled again, and none stays unscaled where the style sheet stops a
    // child from inheriting its parent's font.
    void fonts(const QList<QWidget*>& widgets) const
    {
        QList<int> sizes;
        for (const QWidget* widget : widgets)
            sizes.append(QFontInfo(widget->font()).pixelSize());
        for (qsizetype i = 0; i < widgets.size(); ++i) {
            QFont font = widgets[i]->font();
            // Worked case: the 24-pixel tender-number font becomes 19 pixels on a 640-wide screen
            // (24 × 640 / 800 = 19.2). std::max keeps every font at 1 pixel or more.
            font.setPixelSize(std::max(1, length(sizes[i])));
            widgets[i]->setFont(font);
        }
    }

private:
    int m_numerator;
};

} // namespace

void MainWindow::buildControls()
{
    m_banner = makeBanner(this);
    m_searchButton = makeButton(this, "dxButton2", QStringLiteral(" &Buscar Pregão     "),
                                QStringLiteral("Localiza o Pregão a ser Trabalhado"), QStringLiteral("search"));
    m_exitButton = makeButton(this, "dxButton3", QStringLiteral("&Sair                  "),
                              QStringLiteral("Sair do Sistema"), QStringLiteral("exit"));
    m_tenderNumber = makeUpperCaseEdit(this, "numpreg");
    QFont large = m_tenderNumber->font();
    large.setPixelSize(24);
    m_tenderNumber->setFont(large);
    // Hidden until the search button or a double-click on the grid shows it.
    m_tenderNumber->hide();
    m_tenderGrid = new DataGrid(m_book.tenderSource(), m_desktop, this);
    m_tenderGrid->setObjectName(QStringLiteral("DBGrid1"));
    m_tenderGrid->setToolTip(QStringLiteral("Duplo Clique Seleciona"));
    // The tooltip doubles as the status tip, which MainWindow::event writes into the status bar's
    // panel 0.
    m_tenderGrid->setStatusTip(m_tenderGrid->toolTip());
    m_firstButton = makeButton(this, "dxButton1", QStringLiteral("&Primeiro"), QStringLiteral("Primeiro Registro"),
                               QStringLiteral("first"));
    m_priorButton = makeButton(this, "dxButton9", QStringLiteral("&Anterior"), QStringLiteral("Registro Anterior"),
                               QStringLiteral("prior"));
    m_nextButton = makeButton(this, "dxButton10", QStringLiteral("P&róximo"), QStringLiteral("Próximo Registro"),
                              QStringLiteral("next"));
    // Alt+R belongs to "&relatório"; "P&róximo" keeps its underlined r without the key.
    m_nextButton->setShortcut(QKeySequence());
    m_lastButton = makeButton(this, "dxButton11", QStringLiteral("Ú&ltimo"), QStringLiteral("Último Registro"),
                              QStringLiteral("last"));
    m_returnFilesButton =
        makeButton(this, "JvXPButton1", QStringLiteral("&Copiar os Arquivos Com Pregão para Dispositivo.   "),
                   QStringLiteral("Efetua Cópia dos dados"), QStringLiteral("copy"));
    // Hidden until the editor finishes, when revealReturnFilesButton shows it.
    m_returnFilesButton->hide();
    m_importLabel =
        makeLabel(this, "Label10", QStringLiteral("Selecione o Arquivo enviado pela Pref.  ser Importado:"));
    m_importPath = makeUpperCaseEdit(this, "arqvorkel");
    m_importButton =
        makeFlatButton(this, "Button1", QStringLiteral("Importar"), QStringLiteral("Importar o Arquivo Selecionado"));
    m_reportButton =
        makeButton(this, "dxButton4", QStringLiteral("&relatório"),
                   QStringLiteral("Relatório de Conferência das Propostas Cadastradas."), QStringLiteral("report"));
    m_letterButton = makeButton(this, "proposalLetterButton", QStringLiteral("Car&ta Proposta"),
                                QStringLiteral("Carta Proposta do Pregão, com o valor global por extenso."),
                                QStringLiteral("letter"));
    m_catalogueButton = makeButton(this, "catalogueButton", QStringLiteral("Catálo&go de Preços"),
                                   QStringLiteral("Preços cotados em todos os pregões, por palavras da descrição."),
                                   QStringLiteral("catalogue"));
    m_reimportLabel = makeLabel(this, "Label1",
                                QStringLiteral("Selecione o Arquivo GERADO  a ser Importado, caso queira ALTERÁ-LO:"));
    m_returnPath = makeUpperCaseEdit(this, "ArqRetorno");
    m_reimportButton = makeFlatButton(this, "FlatButton1", QStringLiteral("Importar"),
                                      QStringLiteral("Importar o Arquivo Selecionado"));

    // Four panel sizes are given; panel 0 receives status tips, panels 1 and 2 are centred, and
    // panel 3 holds a fixed version text.
    m_statusBar = new StatusBar({560, 80, 80, 50}, this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setPanelAlignment(1, Qt::AlignCenter);
    m_statusBar->setPanelAlignment(2, Qt::AlignCenter);
    m_statusBar->setPanelText(3, QStringLiteral("v.2.0.1"));

    // The banner, the labels and the status bar are kept out of the focus chain, so Tab never
    // stops on them.
    for (QWidget* passive : {m_banner, static_cast<QWidget*>(m_importLabel), static_cast<QWidget*>(m_reimportLabel),
                             static_cast<QWidget*>(m_statusBar)})
        passive->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::placeControls()
{
    // Positions are in design pixels for the 804 × 381 window; scaleToScreen later scales them all
    // together.
    m_banner->setGeometry(0, 0, designWidth, 65);
    m_searchButton->setGeometry(8, 73, 196, 42);
    m_tenderNumber->setGeometry(212, 73, 220, 42);
    m_returnFilesButton->setGeometry(440, 73, 356, 42);
    // Four buttons where three stood, lower, so that the column still ends above the import row.
    m_reportButton->setGeometry(8, 121, 196, 33);
    m_letterButton->setGeometry(8, 159, 196, 33);
    m_catalogueButton->setGeometry(8, 197, 196, 33);
    m_exitButton->setGeometry(8, 235, 196, 33);
    m_tenderGrid->setGeometry(212, 121, 584, 110);
    m_firstButton->setGeometry(212, 237, 110, 26);
    m_priorButton->setGeometry(328, 237, 110, 26);
    m_nextButton->setGeometry(444, 237, 110, 26);
    m_lastButton->setGeometry(560, 237, 110, 26);
    m_importLabel->setGeometry(8, 268, 520, 16);
    m_importPath->setGeometry(8, 285, 690, 24);
    m_importButton->setGeometry(704, 285, 92, 24);
    m_reimportLabel->setGeometry(8, 312, 520, 16);
    m_returnPath->setGeometry(8, 329, 690, 24);
    m_reimportButton->setGeometry(704, 329, 92, 24);
    // The status bar ends at 358 + 23 = 381, the bottom of the window.
    m_statusBar->setGeometry(0, 358, designWidth, 23);
}

void MainWindow::setTabOrder()
{
    // The order follows neither rows nor columns: the report, letter and catalogue buttons are
    // reached only after the import rows. The hidden tender-number box and return-files button are
    // skipped by Tab until they are shown.
    const QList<QWidget*> order{m_searchButton,      m_exitButton,     m_tenderNumber, m_tenderGrid,
                                m_firstButton,       m_priorButton,    m_nextButton,   m_lastButton,
                                m_returnFilesButton, m_importPath,     m_importButton, m_reportButton,
                                m_returnPath,        m_reimportButton, m_letterButton, m_catalogueButton};
    // Each neighbouring pair is linked in turn; the bound i + 1 < size keeps the last index in
    // range and does nothing for a list of fewer than two.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

// The window on a screen narrower than the design: every control and every part of it (the
// grid's columns and rows, the status bar's panels) and every font, each scaled once.
void MainWindow::scaleToScreen(QSize screen)
{
    // Reached only from fitToScreen when the screen is narrower than 800.
    const Scale scale(screen.width());
    // findChildren is recursive, so widgets nested inside others are each scaled once; any widget
    // created after this call keeps its designed size.
    const QList<QWidget*> controls = findChildren<QWidget*>();
    // Fonts go first, the window's own included, each from its unscaled size.
    scale.fonts(QList<QWidget*>{this} + controls);
    for (QWidget* control : controls)
        scale.geometry(control);
    // The height uses the screen height over 600 while the controls use the width ratio: a 640 ×
    // 480 screen gives a 643 × 304 window, but on a screen with other proportions the window's
    // height and its controls' heights differ.
    setFixedSize(screen.width() * designWidth / 800, screen.height() * designHeight / 600);
}
