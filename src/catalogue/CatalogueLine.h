#pragma once

#include <QDate>
#include <QString>
#include <optional>

// One quoted item of one tender, as the price catalogue keeps it. A line is known by the
// municipality's CNPJ, the tender number and the item number: tender numbers repeat across
// municipalities.
struct CatalogueLine {
    QString municipalityCnpj;
    QString tender;
    QString item;
    QString municipality;
    QDate tenderDate;
    QString code;
    QString description;
    QString unit;
    std::optional<double> quantity;
    QString brand;
    double unitPrice = 0;
};

// An item to be quoted, as the catalogue looks for its product. The lines of its own tender, when
// named, are never suggested for it: they are its own answer, not one from an earlier tender.
struct CatalogueItem {
    QString municipalityCnpj;
    QString code;
    QString description;
    QString unit;
    QString tender;
};

// The line a catalogue suggests for an item, with how well its description covers the item's
// (1 for the same code from the same municipality).
struct Suggestion {
    CatalogueLine line;
    double score = 0;
    bool sameCode = false;
};

// A line as the catalogue holds it, with the row id that removes it.
struct CatalogueEntry {
    qint64 id = 0;
    CatalogueLine line;
};
