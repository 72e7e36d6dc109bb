#pragma once

#include <QStringList>

class PriceCatalogue;

// What an import of old return files took and what it refused.
struct HistoryReport {
    int tenders = 0;
    int items = 0;
    QStringList refused; // "<file>: <why>", one per file
};

// Reads old return files into the catalogue, in one transaction: each proposal return file
// (2_Ret_Proposta_….for) with the tender return file of the same name (1_Ret_Pregao_….for) beside
// it, for the tender's municipality, CNPJ and date. `paths` are such files or folders holding
// them. Only items "COTOU" with a price are taken; a file that cannot be read is refused whole,
// saying why, and the others are taken.
HistoryReport importHistory(PriceCatalogue& catalogue, const QStringList& paths);
