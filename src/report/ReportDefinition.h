#pragma once

#include <QList>
#include <QString>

class Table;

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double points = 10;
    bool bold = false;

    bool operator==(const ReportFont&) const = default;
};

// One thing a band prints, placed in millimetres from the band's top left corner.
struct BandElement {
    enum class Kind {
        Label,       // `text` as it stands
        Field,       // the field named `text`: through `mask` for numbers, else as the table shows it
        Sum,         // `prefix`, then the sum of the field named `text` over the listed rows, through `mask`
        PageCounter, // `text` with its two "#" replaced by the page number and the number of pages
        PrintDate,   // the day the report was prepared, in the system's long date format
    };

    Kind kind = Kind::Label;
    QString text;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString mask;
    QString prefix;
    int column = -1; // its column when the report is exported as rows and columns; -1 for none
    // A text wider than `width` goes on over more lines, and the band grows to hold them.
    bool wraps = false;
    // A number of reais: each value is rounded to centavos (half away from zero) before its mask
    // and before it is summed, so that the printed lines add up to their sum.
    bool money = false;
};

struct Band {
    enum class Rule { None, Frame, LineBelow };

    QString name;
    double height = 0;
    Rule rule = Rule::None;
    QList<BandElement> elements;
};

// A banded report over two tables: the master band once per row of the first, each followed by
// a listing of every row of the second, and then the closing band.
struct ReportDefinition {
    QString title;
    double pageWidth = 297; // millimetres
    double pageHeight = 210;
    double margin = 10;
    Band pageHeader;
    Band columnHeader;
    Band master;
    double listIndent = 0;
    Band listHeader;
    Band listDetail;
    Band listSummary;
    // Once, after the last listing; unlike the listing's bands, never preceded by its repeated
    // heading when it starts a new page.
    Band closing;
    Table* masterTable = nullptr;
    Table* listTable = nullptr;
};
