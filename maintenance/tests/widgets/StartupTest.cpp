// What the maintenance program opens by its switches and the state of the database, and its
// single running copy.
#include "CordexinStartup.h"
#include "SingleInstance.h"
#include "WizardFixture.h"
#include "frmWizNew.h"
#include "frmWizOptions.h"
#include "frmWizUpgrade.h"

#include <QDir>
#include <QLocalServer>
#include <QSignalSpy>
#include <algorithm>
#include <unistd.h>

namespace {
enum class Db { Missing, Current, Old };

class StartupTest : public WizardFixture {
protected:
    void placeDatabase(Db state)
    {
        if (state == Db::Missing)
            return;
        const QString folder = AppPath + "data/";
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile db(folder + "Moravex.mdb");
        ASSERT_TRUE(db.open(QIODevice::WriteOnly));
        QFile version(folder + "Version");
        ASSERT_TRUE(version.open(QIODevice::WriteOnly));
        version.write(state == Db::Current ? "9\r\n" : "8\r\n");
        RegSetString(RegKey::Databases, "Default", folder);
    }
};
} // namespace

TEST_F(StartupTest, OpensWhatTheSwitchesAndTheDatabaseAsk)
{
    const struct {
        QStringList arguments;
        Db db;
        const char* expected; // "wizard", "upgrade", "options" (their wizards) or "diagnostics"
    } cases[] = {
        {{}, Db::Current, "options"},
        {{}, Db::Missing, "wizard"},
        {{}, Db::Old, "upgrade"},
        {{"/nodb"}, Db::Current, "wizard"},
        {{"/NODB"}, Db::Current, "wizard"},
        {{"/diag", "/nodb"}, Db::Missing, "diagnostics"},
        {{"/nodb", "/diag"}, Db::Current, "diagnostics"},
        {{"/upgradedb"}, Db::Missing, "wizard"},
        {{"/upgradedb"}, Db::Current, "upgrade"},
        {{"/upgradedb", "/nodb"}, Db::Old, "wizard"},
        {{"/nowarning"}, Db::Current, "options"},
        {{"/altdb=Office"}, Db::Current, "wizard"}, // no entry under that name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() + " with database " + std::to_string(int(c.db)));
        RegDeleteKey(RegKey::Databases);
        placeDatabase(c.db);
        prompts.clear();
        QList<QUrl> opened;
        ScopedHook opener(SetUrlOpener, [&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        window = StartCordexin(c.arguments);
        const QString expected = QString::fromLatin1(c.expected);
        if (expected != "diagnostics") {
            if (expected == "wizard")
                ASSERT_NE(qobject_cast<frmWizNew*>(window.data()), nullptr);
            else if (expected == "upgrade")
                ASSERT_NE(qobject_cast<frmWizUpgrade*>(window.data()), nullptr);
            else
                ASSERT_NE(qobject_cast<frmWizOptions*>(window.data()), nullptr);
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
            EXPECT_TRUE(prompts.empty());
            window->close();
            EXPECT_TRUE(windowClosed());
            continue;
        }
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                    std::none_of(QApplication::topLevelWidgets().begin(),
                                 QApplication::topLevelWidgets().end(),
                                 [](QWidget* w) { return w->isVisible(); }));
        // The diagnostics ran alone: their log was written, closed and offered to the user.
        EXPECT_TRUE(prompts.empty());
        EXPECT_EQ(LogFileNo, 0);
        EXPECT_TRUE(contents(AppPath + "Cordexin.log").contains("{ } Testing completed at "));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.takeFirst(), QUrl::fromLocalFile(AppPath + "Cordexin.log"));
        QFile::remove(AppPath + "Cordexin.log");
    }
    EXPECT_TRUE(processes.programs().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(AppPath + "Cordexin.log")) << "no log is open during start-up";
}

TEST_F(StartupTest, TheStartUpMakesTheWorkingFoldersAndTakesTheSwitches)
{
    window =
        StartCordexin({"ignored", "/nodb", "/appstart=" + AppPath + "Hollimar", "/altdb=Office", "/expert"});
    for (const char* folder : {"db", "Backup", "Docs", "Files"})
        EXPECT_TRUE(QFileInfo(AppPath + folder).isDir()) << folder;
    EXPECT_TRUE(NoDbMode);
    EXPECT_EQ(AppStart, AppPath + "Hollimar");
    EXPECT_EQ(AltDbName, "Office");
    EXPECT_TRUE(ExpertMode);
    EXPECT_EQ(LogFileNo, 0);
}

TEST_F(StartupTest, ASecondCopyBringsTheFirstForwardAndEnds)
{
    SingleInstance first("cordexin-test", AppPath);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    ASSERT_TRUE(first.Claim());
    SingleInstance second("cordexin-test", AppPath);
    EXPECT_FALSE(second.Claim());
    EXPECT_TRUE(raised.wait(2000) || raised.count() == 1);
    EXPECT_EQ(raised.count(), 1);

    // Another program folder is another installation.
    SingleInstance elsewhere("cordexin-test", AppPath + "db");
    EXPECT_TRUE(elsewhere.Claim());
    EXPECT_NE(elsewhere.Name(), first.Name());
}

TEST_F(StartupTest, ASocketLeftBehindDoesNotKeepTheProgramFromStarting)
{
    const QString name = SingleInstance::NameFor("cordexin-test", AppPath + "Files");
    QLocalServer::removeServer(name);
    // What a copy that did not end cleanly leaves in the socket folder.
    QFile stale(QDir(QDir::tempPath()).filePath(name));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    {
        SingleInstance copy("cordexin-test", AppPath + "Files");
        EXPECT_TRUE(copy.Claim());
        SingleInstance later("cordexin-test", AppPath + "Files");
        EXPECT_FALSE(later.Claim()) << "the new copy answers on the name";
    }
    QLocalServer::removeServer(name);
}

TEST_F(StartupTest, TheNameHoldsTheProgramTheUserAndTheFolder)
{
    const QString a = SingleInstance::NameFor("cordexin", "/opt/moravex/bin");
    EXPECT_EQ(a, SingleInstance::NameFor("cordexin", "/opt/moravex/bin/"));
    EXPECT_NE(a, SingleInstance::NameFor("cordexin", "/opt/moravex/bin2"));
    EXPECT_NE(a, SingleInstance::NameFor("hollimar", "/opt/moravex/bin"));
    EXPECT_TRUE(a.startsWith("cordexin-" + QString::number(::getuid()) + "-"));
    EXPECT_LT(a.size(), 64);
}
