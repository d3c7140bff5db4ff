#include "TestDatabase.h"

#include "Configuration.h"
#include "Database.h"
#include "DatabaseCreation.h"
#include "Globals.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace {
// The first fixture of a test program builds the database from the shipped template; the others
// copy that file.
QString pristineDatabase(QString& error)
{
    static std::unique_ptr<QTemporaryDir> dir;
    static QString file;
    if (!file.isEmpty())
        return file;
    dir = std::make_unique<QTemporaryDir>();
    const QString programFolder = AddBackslash(dir->path());
    if (!QFile::copy(QStringLiteral(MORAVEX_DDF_SOURCE), programFolder + "Moravex.ddf")) {
        error = "cannot copy the definition template " + QStringLiteral(MORAVEX_DDF_SOURCE);
        return QString();
    }
    // Built without a log; the fixture then points AppPath at its own folder.
    const int savedLog = LogFileNo;
    SetAppPathForTests(programFolder);
    LogFileNo = 0;
    const bool ok = CreateNewDB(CreationProgress(), programFolder);
    LogFileNo = savedLog;
    if (!ok) {
        error = "the database could not be created from the definition template";
        return QString();
    }
    file = programFolder + "Moravex.mdb";
    return file;
}
} // namespace

TestDatabase::TestDatabase()
{
    m_dir.emplace();
    if (!m_dir->isValid()) {
        m_error = "no temporary folder";
        return;
    }
    const QString source = pristineDatabase(m_error);
    if (source.isEmpty())
        return;
    SetAppPathForTests(m_dir->path());
    MakeAppFolders();
    QFile::copy(QStringLiteral(MORAVEX_DDF_SOURCE), AppPath + "Moravex.ddf");
    DbFolder = AppPath + "db/";
    DbFile = DbFolder + "Moravex.mdb";
    if (!QFile::copy(source, DbFile)) {
        m_error = "cannot copy the database to " + DbFile;
        return;
    }
    QFile::setPermissions(DbFile, QFile::ReadOwner | QFile::WriteOwner);
    QFile version(DbFolder + "Version");
    if (version.open(QIODevice::WriteOnly))
        version.write("9\r\n");
    version.close();
    if (!reopen())
        return;
    // The copied row names the folders of the program folder it was built in.
    db_Execute("UPDATE Configuration SET DocDirectory = ?, FileDirectory = ?",
               {AppPath + "Docs", AppPath + "Files"});
    ResetConfigurationRecord();
    db_LoadConfiguration();
}

TestDatabase::TestDatabase(const QString& programFolder)
{
    SetAppPathForTests(programFolder);
    DbFolder = AppPath + "db/";
    DbFile = DbFolder + "Moravex.mdb";
    if (!reopen())
        return;
    ResetConfigurationRecord();
    db_LoadConfiguration();
}

TestDatabase::~TestDatabase()
{
    db_Close();
    ResetConfigurationRecord();
    DbFolder.clear();
    DbFile.clear();
    SetAppPathForTests(QString());
}

bool TestDatabase::reopen()
{
    db_Close();
    QString path = DbFile;
    if (!db_Open(path)) {
        m_error = "cannot open " + DbFile + ": " + db_LastError();
        return false;
    }
    m_error.clear();
    return true;
}

bool TestDatabase::isOpen() const
{
    return DbConnection().isOpen() && DbConnection().path() == DbFile;
}
QString TestDatabase::programFolder() const
{
    return AppPath;
}
QString TestDatabase::folder() const
{
    return DbFolder;
}
QString TestDatabase::file() const
{
    return DbFile;
}
