#pragma once

#include "documents/LetterContents.h"
#include "report/PreparedReport.h"

#include <QDate>

// What the supplier states when the letter is made.
struct LetterTerms {
    QString validity; // "60 (sessenta) dias"
    QString place;    // where the letter is signed
};

// The proposal letter ("carta-proposta"), A4 portrait: addressed to the municipality, naming the
// tender, the supplier and its representative, listing the quoted items with their totals, the
// global value in figures and in words, the validity, place and date, and the signature line.
// The item table's heading is repeated on every page it runs onto; pages read "Página N de M".
PreparedReport prepareProposalLetter(const LetterContents& facts, const LetterTerms& terms, QDate date);
