#pragma once

#include "TableFixture.h"
#include "documents/LetterContents.h"
#include "report/PreparedReport.h"

#include <QVariantMap>

// The tender, proposal and supplier tables on their own data files, as a letter reads them.
class LetterFixture {
public:
    LetterFixture(const QList<QVariantMap>& tenders, const QList<QVariantMap>& items,
                  const QList<QVariantMap>& suppliers);

    LetterTables tables() const { return {*m_tenders, *m_items, *m_suppliers}; }
    QString path(const QString& name) const;

private:
    TableFixture m_files;
    std::unique_ptr<Table> m_tenders;
    std::unique_ptr<Table> m_items;
    std::unique_ptr<Table> m_suppliers;
};

inline const QString letterTenderNumber = QStringLiteral("045/2026");

QList<QVariantMap> letterTender();
// A company ("J"), or a natural person ("F"), with its representative, in Campinas.
QList<QVariantMap> letterSupplier(const QString& personType = QStringLiteral("J"));
// An item of the tender: quantity × unit price = total, status "COTOU" unless told.
QVariantMap letterItem(const QString& number, double quantity, double unitPrice, double total,
                       const QString& status = QStringLiteral("COTOU"));
// Every text of the prepared pages, one page after the other.
QStringList letterTexts(const PreparedReport& letter);
