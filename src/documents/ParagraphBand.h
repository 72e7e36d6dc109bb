#pragma once

#include "report/ReportDefinition.h"

// A run of text for a band that holds several, one below the other.
struct Paragraph {
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    double spaceBefore = 0; // millimetres above its first line
};

// A band of paragraphs `width` millimetres wide, each broken into lines that fit, every line a
// label of its own: a band's wrapped elements all start at their own fixed place, so paragraphs
// of unknown length can only follow one another this way.
Band paragraphBand(const QString& name, const QList<Paragraph>& paragraphs, double width);
