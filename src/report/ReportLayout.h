#pragma once

#include "report/PreparedReport.h"

#include <QDate>
#include <functional>

// Lays a report out into pages, reading its two tables from first to last row and reporting its
// progress (WorkProgress). Afterwards both tables stand on their last row.
class ReportLayout {
public:
    ReportLayout(const ReportDefinition& definition, QDate printDate);
    PreparedReport prepare();

private:
    struct Placement {
        const Band* band = nullptr;
        double indent = 0;
        Table* table = nullptr;
        bool logical = true;                // also a row of the exported rows
        const Band* continuation = nullptr; // placed again first when the band starts a new page
    };

    void startPage();
    void place(const Placement& placement);
    QList<QStringList> elementLines(const Band& band, Table* table) const;
    static double bandHeight(const Band& band, const QList<QStringList>& lines);
    void addTexts(const Band& band, const QList<QStringList>& lines, double left);
    QString elementText(const BandElement& element, Table* table) const;
    // A number element's value on the table's current row, money rounded to centavos.
    static double numberOf(const BandElement& element, const Table& table);
    double sumOf(const BandElement& element) const;
    void exportRow(const Band& band, Table* table);
    void addRules(const Band& band, double left, double height);
    void fillPageCounters();

    const ReportDefinition& m_definition;
    QString m_printDate;
    PreparedReport m_report;
    double m_y = 0;
    bool m_headersExported = false;
    QHash<QString, double> m_sums;                     // money in centavos
    QList<std::pair<qsizetype, qsizetype>> m_counters; // page, text
};
