#pragma once

#include "report/ReportDefinition.h"

#include <QLineF>
#include <QRectF>
#include <QVariant>

// Pages as laid out, in millimetres, ready to be painted any number of times.
struct PageText {
    QRectF rect;
    QString text;
    ReportFont font;
    Qt::Alignment alignment;
};

struct PreparedPage {
    QList<PageText> texts;
    QList<QLineF> lines;
};

// The same report as rows and columns, for a spreadsheet.
struct ReportCell {
    int column = 0;
    QVariant value; // QString, or double for numbers
    QString mask;   // for numbers
    bool bold = false;
};
using ReportRow = QList<ReportCell>;

struct PreparedReport {
    QString title;
    QSizeF pageSize; // millimetres
    QList<PreparedPage> pages;
    QList<ReportRow> rows;
};
