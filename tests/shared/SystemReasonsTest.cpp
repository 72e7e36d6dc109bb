/*
 * Checks that systemReason gives the operating system's error texts in Portuguese. A table pairs
 * four common English reasons with their Portuguese wording and shows that other text passes
 * through unchanged. A second test feeds the matching errno values and checks that none comes back
 * in English.
 */
#include "shared/SystemReasons.h"
#include "TestRegistry.h"

#include <QTest>
#include <cerrno>
#include <cstring>

class SystemReasonsTest : public QObject {
    Q_OBJECT

private slots:
    void commonReasonsAreSaidInPortuguese_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("said");
        QTest::newRow("disk full") << "No space left on device"
                                   << "não há espaço livre no disco";
        QTest::newRow("permission") << "Permission denied"
                                    << "permissão negada";
        QTest::newRow("read-only mount") << "Read-only file system"
                                         << "o disco só pode ser lido, não gravado";
        QTest::newRow("missing folder") << "No such file or directory"
                                        << "o arquivo ou a pasta não existe";
        // Text that is not one of the known English reasons is returned as given, whether it is
        // already Portuguese or an uncommon English message.
        QTest::newRow("a system that speaks Portuguese") << "Não há espaço disponível no dispositivo"
                                                         << "Não há espaço disponível no dispositivo";
        QTest::newRow("an uncommon reason") << "Too many open files"
                                            << "Too many open files";
    }
    void commonReasonsAreSaidInPortuguese()
    {
        QFETCH(QString, given);
        QFETCH(QString, said);
        QCOMPARE(systemReason(given), said);
    }

    // Whatever language the system's own messages are in, these never reach the user in English.
    void errorNumbers()
    {
        const QStringList english{"No space left on device", "Permission denied", "Read-only file system",
                                  "No such file or directory"};
        // The errno overload is checked only against the English texts, so either the Portuguese
        // wording or the system's own message in another language passes; on failure the message
        // shows what came back.
        for (int error : {ENOSPC, EACCES, EROFS, ENOENT})
            QVERIFY2(!english.contains(systemReason(error)), qPrintable(systemReason(error)));
    }
};

RUZODA_TEST(SystemReasonsTest)
#include "SystemReasonsTest.moc"
