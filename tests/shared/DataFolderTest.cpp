#include "shared/DataFolder.h"
#include "ErrorOf.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QStringList dataFileNames{QStringLiteral("Fornecedor.xml"), QStringLiteral("itens.xml"),
                                QStringLiteral("pregao.xml")};

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// An installed copy's layout in a temporary folder: prefix/bin holds the program, the read-only
// template is prefix/share/ruzoda/schema, and the user's data folders are under data/ (XDG_DATA_HOME).
class DataFolderTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QDir(m_dir->path()).mkpath(QStringLiteral("prefix/bin"));
        QDir(m_dir->path()).mkpath(QStringLiteral("prefix/share/ruzoda/schema"));
        for (const QString& name : dataFileNames) {
            const QString copy = templateFile(name);
            QVERIFY(QFile::copy(QStringLiteral(RUZODA_SOURCE_DIR "/resources/schema/") + name, copy));
            QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        m_xdgDataHome = qgetenv("XDG_DATA_HOME");
        m_applicationName = QCoreApplication::applicationName();
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
        QCoreApplication::setApplicationName(QStringLiteral("Ruzoda"));
    }

    void cleanup()
    {
        qputenv("XDG_DATA_HOME", m_xdgDataHome);
        QCoreApplication::setApplicationName(m_applicationName);
    }

    // Where the data is, and whether a folder that lacks the data files gets the empty ones.
    void choose_data()
    {
        QTest::addColumn<bool>("schemaBeside");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("filled");
        QTest::newRow("a schema folder beside the program: used as it is")
            << true << QString() << "prefix/bin/schema" << false;
        QTest::newRow("none beside it: the user's folder") << false << QString() << "data/Ruzoda/schema" << true;
        QTest::newRow("--data DIR, even with a schema folder beside the program") << true << "named/folder"
                                                                                  << "named/folder" << true;
    }

    void choose()
    {
        QFETCH(bool, schemaBeside);
        QFETCH(QString, requested);
        QFETCH(QString, chosen);
        QFETCH(bool, filled);
        if (schemaBeside)
            QDir(path("prefix/bin")).mkpath(QStringLiteral("schema"));
        const DataFolder folder =
            DataFolder::choose(path("prefix/bin"), requested.isEmpty() ? QString() : path(requested));
        QCOMPARE(folder.path(), path(chosen));
        folder.prepare();
        for (const QString& name : dataFileNames)
            QCOMPARE(bytesOf(folder.filePath(name)), filled ? bytesOf(templateFile(name)) : QByteArray("missing"));
    }

    // A program that runs from its build has no installed template: a --data folder is filled
    // from the empty data files built into it.
    void withoutAnInstalledTemplateTheBuiltInOneFills()
    {
        QVERIFY(QDir(path("prefix/share")).removeRecursively());
        const DataFolder folder = DataFolder::choose(path("prefix/bin"), path("empty"));
        folder.prepare();
        for (const QString& name : dataFileNames) {
            QCOMPARE(bytesOf(folder.filePath(name)),
                     bytesOf(QStringLiteral(RUZODA_SOURCE_DIR "/resources/schema/") + name));
            QVERIFY(QFileInfo(folder.filePath(name)).isWritable());
        }
    }

    // A --data path that is a link to nowhere is said to be one, not "File exists".
    void aDanglingLinkIsNamedAsSuch()
    {
        const QString link = path("link");
        QVERIFY(QFile::link(path("nowhere"), link));
        const QString text = errorOf([&] { DataFolder::choose(path("prefix/bin"), link).prepare(); });
        QCOMPARE(text,
                 QStringLiteral("A pasta de dados %1 é um atalho para %2, que não existe.").arg(link, path("nowhere")));
    }

    // A later start keeps the user's rows, gets back a data file that went missing, and can write
    // over the copies although the template is read-only.
    void aLaterStartKeepsTheUsersData()
    {
        DataFolder::choose(path("prefix/bin"), {}).prepare();
        const DataFolder folder = DataFolder::choose(path("prefix/bin"), {});
        const QByteArray rows = bytesOf(folder.filePath(QStringLiteral("itens.xml")))
                                    .replace("  </rows>", "    <row Nitem=\"1\" NUM_PREGAO=\"045/2015\"/>\n  </rows>");
        QVERIFY(rows.contains("<row "));
        writeBytes(folder.filePath(QStringLiteral("itens.xml")), rows);
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("pregao.xml"))));

        folder.prepare();
        QCOMPARE(bytesOf(folder.filePath(QStringLiteral("itens.xml"))), rows);
        QCOMPARE(bytesOf(folder.filePath(QStringLiteral("pregao.xml"))),
                 bytesOf(templateFile(QStringLiteral("pregao.xml"))));
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("pregao.xml"))).permissions() & QFile::WriteOwner);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), dataFileNames);
    }

    // Checked by really creating a file, so that a folder root may not write to counts as well.
    void foldersThatCannotBeUsed_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("error");
        QTest::newRow("under a file: cannot be created") << "prefix/share/ruzoda/schema/itens.xml/schema"
                                                         << "Não foi possível criar a pasta de dados %1: ";
        QTest::newRow("a system folder: cannot be written") << "/proc/self"
                                                            << "Não foi possível gravar na pasta de dados %1: ";
    }

    void foldersThatCannotBeUsed()
    {
        QFETCH(QString, folder);
        QFETCH(QString, error);
        const QString named = folder.startsWith(u'/') ? folder : path(folder);
        const QString text = errorOf([&] { DataFolder::choose(path("prefix/bin"), named).prepare(); });
        QVERIFY2(text.startsWith(error.arg(named)) && text.size() > error.arg(named).size(), qPrintable(text));
    }

private:
    QString path(const QString& relative) const { return m_dir->filePath(relative); }
    QString templateFile(const QString& name) const
    {
        return path(QStringLiteral("prefix/share/ruzoda/schema/") + name);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_xdgDataHome;
    QString m_applicationName;
};

RUZODA_TEST(DataFolderTest)
#include "DataFolderTest.moc"
