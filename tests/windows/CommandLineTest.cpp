/*
 * Checks how CommandLine reads the program's arguments: whether it asks for text output, whether
 * it opens windows, and which data folder it settles on. arguments_data lists argument lists with
 * the three expected answers, and arguments builds a CommandLine from each and compares. An empty
 * expected folder stands for whatever DataFolder::choose picks from the application directory when
 * no folder is given.
 */
#include "windows/CommandLine.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asksForText");
        QTest::addColumn<bool>("opensWindows");
        QTest::addColumn<QString>("dataFolder"); // empty: the program's own choice
        QTest::newRow("none") << QStringList() << false << true << QString();
        QTest::newRow("--data DIR") << QStringList({"--data", "/srv/dados"}) << false << true << "/srv/dados";
        // A relative folder is expected resolved against the current directory, so --data=dados
        // compares with its absolute path.
        QTest::newRow("--data=DIR, relative")
            << QStringList({"--data=dados"}) << false << true << QDir::current().filePath("dados");
        QTest::newRow("--help") << QStringList({"--help"}) << true << false << QString();
        QTest::newRow("-v") << QStringList({"-v"}) << true << false << QString();
        // --version still applies the --data given before it.
        QTest::newRow("--version with --data")
            << QStringList({"--data", "/srv/dados", "--version"}) << true << false << "/srv/dados";
        // Rows where both answers are false cover arguments that lead to neither text nor windows:
        // an unknown option, a missing or empty folder, or a bare file name.
        QTest::newRow("an unknown option") << QStringList({"--dados", "x"}) << false << false << QString();
        QTest::newRow("--data without a folder") << QStringList({"--data"}) << false << false << QString();
        QTest::newRow("--data with an empty folder") << QStringList({"--data", ""}) << false << false << QString();
        QTest::newRow("a file name") << QStringList({"pregao.xml"}) << false << false << QString();
        // The names after --catalogue-import are taken together, and the command answers in text
        // while --data still sets the folder.
        QTest::newRow("--catalogue-import files")
            << QStringList({"--data", "/srv/dados", "--catalogue-import", "a.for", "pasta"}) << true << false
            << "/srv/dados";
        QTest::newRow("--suggest FILE") << QStringList({"--suggest", "itens.for"}) << true << false << QString();
        // A catalogue command's fault is printed, as the command would have been, without a display.
        QTest::newRow("--catalogue-import without files")
            << QStringList({"--catalogue-import"}) << true << false << QString();
        QTest::newRow("both catalogue commands")
            << QStringList({"--suggest", "itens.for", "--catalogue-import", "a.for"}) << true << false << QString();
    }

    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, asksForText);
        QFETCH(bool, opensWindows);
        QFETCH(QString, dataFolder);
        // A program name is put first, as argv would have it, so the "none" row holds only that
        // name.
        const CommandLine commandLine(QStringList{QStringLiteral("ruzoda")} + arguments);
        QCOMPARE(commandLine.asksForText(), asksForText);
        QCOMPARE(commandLine.opensWindows(), opensWindows);
        // With an empty second argument, DataFolder::choose gives the folder the program picks on
        // its own, the reference for rows whose expected folder is empty.
        const QString programChoice = DataFolder::choose(QCoreApplication::applicationDirPath(), {}).path();
        QCOMPARE(commandLine.dataFolder().path(), dataFolder.isEmpty() ? programChoice : dataFolder);
    }
};

RUZODA_TEST(CommandLineTest)
#include "CommandLineTest.moc"
