#pragma once

#include <QList>
#include <QString>

class Table;

// A quoted item as the proposal letter lists it: texts as the program shows them, the total
// rounded to centavos.
struct LetterItem {
    QString number;
    QString code;
    QString description;
    QString brand;
    QString unit;
    QString quantity;
    QString unitPrice;
    qint64 totalCentavos = 0;
};

// What a proposal letter states, read from the tables.
struct LetterContents {
    QString tenderNumber;
    QString municipality;
    QString municipalityCnpj;
    QString proposalDeadline; // prazo_proposta: the deadline for handing proposals in
    QString supplierName;
    QString documentName; // "CNPJ" for a company, "CPF" for a natural person
    QString document;
    QString representative;
    QString representativeCpf;
    QString representativeRg;
    QString supplierMunicipality;
    QList<LetterItem> items; // the quoted ones, in table order
    int notQuotedCount = 0;
    // Numbers of the quoted items whose total, in centavos, is not quantity × unit price.
    QStringList mismatchedItems;

    // The sum of the items' rounded totals.
    qint64 totalCentavos() const;
};

// The three tables a letter is read from. The items' cursor visits every item and comes back.
struct LetterTables {
    const Table& tenders;
    Table& items;
    const Table& suppliers;
};

// The letter's facts for the tender numbered `tenderNumber`, or, in `missing`, what the user must
// do before the letter can be made.
struct LetterSource {
    QString missing;
    LetterContents facts;
};
LetterSource readLetterSource(const LetterTables& tables, const QString& tenderNumber);
