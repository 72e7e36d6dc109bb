#include "shared/DataFolder.h"

#include "shared/AppError.h"
#include "shared/SystemReasons.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace {

const QString folderName = QStringLiteral("schema");

// The installed empty data files, or those built into the program when it runs from a build.
QString templateFolder(const QString& programFolder)
{
    const QString installed = QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(RUZODA_INSTALLED_TEMPLATE)));
    return QFileInfo(installed).isDir() ? installed : QStringLiteral(":/schema");
}

void createFolder(const QString& path)
{
    const QFileInfo folder(path);
    if (folder.isSymLink() && !folder.exists())
        throw AppError(QStringLiteral("A pasta de dados %1 é um atalho para %2, que não existe.")
                           .arg(path, folder.symLinkTarget()));
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (error)
        throw AppError(QStringLiteral("Não foi possível criar a pasta de dados %1: %2")
                           .arg(path, systemReason(QString::fromLocal8Bit(error.message()))));
}

// Permissions alone do not tell (a read-only mount, a system folder): a file is really created.
void checkWritable(const QString& path)
{
    QTemporaryFile probe(path + QStringLiteral("/.gravacao-XXXXXX"));
    if (!probe.open())
        throw AppError(QStringLiteral("Não foi possível gravar na pasta de dados %1: %2")
                           .arg(path, systemReason(probe.errorString())));
}

} // namespace

DataFolder::DataFolder(QString path, QString templatePath)
    : m_path(std::move(path)), m_templatePath(std::move(templatePath))
{
}

DataFolder DataFolder::choose(const QString& programFolder, const QString& requested)
{
    if (!requested.isEmpty())
        return DataFolder(QDir(requested).absolutePath(), templateFolder(programFolder));
    const QString beside = QDir(programFolder).filePath(folderName);
    if (QFileInfo(beside).isDir())
        return DataFolder(beside);
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return DataFolder(QDir(user).filePath(folderName), templateFolder(programFolder));
}

QString DataFolder::filePath(const QString& fileName) const
{
    return QDir(m_path).filePath(fileName);
}

void DataFolder::prepare() const
{
    createFolder(m_path);
    checkWritable(m_path);
    if (m_templatePath.isEmpty())
        return;
    const QStringList templateFiles = QDir(m_templatePath).entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (const QString& fileName : templateFiles)
        copyMissingFile(fileName);
}

// The copy goes through a temporary file and is renamed into place, so a copy cut short never
// leaves a partial data file; the template is read-only, the user's copy is not.
void DataFolder::copyMissingFile(const QString& fileName) const
{
    const QString target = filePath(fileName);
    if (QFileInfo::exists(target))
        return;
    QFile source(QDir(m_templatePath).filePath(fileName));
    if (!source.copy(target) && !QFileInfo::exists(target))
        throw AppError(QStringLiteral("Não foi possível copiar o arquivo de dados %1 para %2: %3")
                           .arg(source.fileName(), target, systemReason(source.errorString())));
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
}
