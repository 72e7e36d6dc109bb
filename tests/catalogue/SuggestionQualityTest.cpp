// How good the suggestions are on a supplier's history: 70 products quoted in three tenders of
// three municipalities (210 lines), then a new tender of 40 or so items, three quarters of them
// those products reworded and a quarter never quoted, most of those close to one that was
// (another colour, size, dose or kind). Goal: no suggestion at all for a product never quoted,
// the right one for at least 95 % of the others. The first set is the one the rules were made
// on; the second was written apart, by someone who had not seen them, and is held to what it
// measured (28 of 30) so that a change that makes it worse is seen.
#include "TestRegistry.h"
#include "catalogue/PriceCatalogue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Product {
    QString key;            // "-" for a product never quoted
    QStringList history;    // its description in each of the three tenders
    QString newDescription; // in the new tender, if it is there
};

QList<Product> products(const QString& name)
{
    QFile file(QStringLiteral(RUZODA_SOURCE_DIR "/tests/catalogue/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QList<Product> products;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'|');
        if (fields[0] == u"-")
            products.append({fields[0], {}, fields[1]});
        else if (fields.size() == 2)
            products.append({fields[0], {fields[1], fields[1], fields[1]}, {}});
        else
            products.append({fields[0], fields.mid(1, 3), fields[4]});
    }
    return products;
}

} // namespace

class SuggestionQualityTest : public QObject {
    Q_OBJECT

private slots:
    void aNewTenderQuotedFromTheHistory_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("leastPercentRight");
        QTest::newRow("the set the rules were made on") << QStringLiteral("produtos.txt") << 95;
        QTest::newRow("a set written apart, unseen by them") << QStringLiteral("produtos-novos.txt") << 93;
    }

    void aNewTenderQuotedFromTheHistory()
    {
        QFETCH(QString, file);
        QFETCH(int, leastPercentRight);
        const QList<Product> all = products(file);
        QTemporaryDir folder;
        PriceCatalogue catalogue(folder.filePath(PriceCatalogue::fileName));
        for (int tender = 0; tender < 3; ++tender) {
            QList<CatalogueLine> lines;
            for (qsizetype i = 0; i < all.size(); ++i) {
                if (all[i].history.isEmpty())
                    continue;
                lines.append({QStringLiteral("%1.111.111/0001-11").arg(tender + 10),
                              QStringLiteral("00%1/2026").arg(tender), QString::number(i + 1),
                              QStringLiteral("PREFEITURA %1").arg(tender), QDate(2026, 1 + tender, 10),
                              QStringLiteral("H%1-%2").arg(tender).arg(i), all[i].history[tender], QStringLiteral("UN"),
                              1.0, all[i].key, 1.0 + i});
            }
            catalogue.record(lines);
        }
        QVERIFY(catalogue.lineCount() >= 200);
        int right = 0;
        QStringList wrong;
        QStringList missed;
        int known = 0;
        for (const Product& product : all) {
            if (product.newDescription.isEmpty())
                continue;
            const std::optional<Suggestion> suggestion =
                catalogue.suggest({QStringLiteral("99.999.999/0001-99"), QStringLiteral("N"), product.newDescription,
                                   QStringLiteral("UN")});
            known += product.key != u"-";
            if (suggestion && suggestion->line.brand == product.key)
                ++right;
            else if (suggestion)
                wrong.append(product.newDescription + QStringLiteral(" → ") + suggestion->line.description);
            else if (product.key != u"-")
                missed.append(product.newDescription);
        }
        qInfo("%d items of products quoted before: %d right, %lld missed; %lld wrong suggestions", known, right,
              qlonglong(missed.size()), qlonglong(wrong.size()));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
        QVERIFY2(right * 100 >= known * leastPercentRight, qPrintable(missed.join(u'\n')));
    }
};

RUZODA_TEST(SuggestionQualityTest)
#include "SuggestionQualityTest.moc"
