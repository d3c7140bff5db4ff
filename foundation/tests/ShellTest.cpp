#include "Shell.h"
#include "ScopedHook.h"
#include "ProcessRecorder.h"
#include "PromptScript.h"
#include "Globals.h"
#include "Processes.h"
#include "Prompt.h"
#include "QtPrinters.h"
#include "Registry.h"
#include "SettingsScope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Records what would have left the process: desktop URLs, started programs and messages.
class ShellTest : public ::testing::Test {
protected:
    void TearDown() override { SetAppPathForTests(QString()); }
    QString touch(const QString& name, const QByteArray& content = "x")
    {
        QFile f(m_dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }

    SettingsScope m_settings;
    const QTemporaryDir& m_dir = m_settings.dir();
    QList<QUrl> urls;
    bool openerAnswer = true;
    ProcessRecorder processes;
    PromptScript script;
    QList<PromptRequest>& prompts = script.requests;

private:
    ScopedHook<UrlOpener> m_opener{SetUrlOpener, [this](const QUrl& url) {
                                       urls.append(url);
                                       return openerAnswer;
                                   }};
};
} // namespace

TEST_F(ShellTest, OpenUrlOpensOnlyWebAndMailAddresses)
{
    EXPECT_TRUE(OpenUrl("www.example.com/rentals"));
    EXPECT_TRUE(OpenUrl(" https://tax.example.gov/parcel?id=12&y=2024 "));
    EXPECT_TRUE(OpenUrl("mailto:pat@example.com"));
    ASSERT_EQ(urls.size(), 3);
    EXPECT_EQ(urls[0].toString(), "http://www.example.com/rentals");
    EXPECT_EQ(urls[1].toString(), "https://tax.example.gov/parcel?id=12&y=2024");
    EXPECT_EQ(urls[2].toString(), "mailto:pat@example.com");
    EXPECT_TRUE(prompts.isEmpty());

    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/x", ""}) {
        prompts.clear();
        EXPECT_FALSE(OpenUrl(QString::fromLatin1(refused))) << refused;
        EXPECT_EQ(prompts.size(), 1) << refused;
    }
    EXPECT_EQ(urls.size(), 3);
}

TEST_F(ShellTest, MailAddressCannotCarryExtraFields)
{
    EXPECT_TRUE(SendMailTo("pat@example.com"));
    EXPECT_TRUE(SendMailTo("a@b.example?attach=/etc/passwd&body=x"));
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0].toString(), "mailto:pat@example.com");
    EXPECT_EQ(urls[1].scheme(), "mailto");
    EXPECT_FALSE(urls[1].hasQuery());
    EXPECT_EQ(urls[1].path(), "a@b.example?attach=/etc/passwd&body=x");
}

TEST_F(ShellTest, DesktopFailureIsToldToTheUser)
{
    openerAnswer = false;
    EXPECT_FALSE(OpenUrl("https://example.com"));
    EXPECT_FALSE(SendMailTo("pat@example.com"));
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_TRUE(prompts[0].text.contains("https://example.com"));
    EXPECT_TRUE(prompts[1].text.contains("pat@example.com"));
}

TEST_F(ShellTest, ShellOpenNamesWhatWentWrong)
{
    const QString doc = touch("lease.odt");
    QString err;
    EXPECT_TRUE(DOS_ShellOpen(doc, err));
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls[0], QUrl::fromLocalFile(doc));

    EXPECT_FALSE(DOS_ShellOpen(m_dir.filePath("missing.odt"), err));
    EXPECT_EQ(err, "File not found");
    EXPECT_FALSE(DOS_ShellOpen(m_dir.filePath("no/such/folder/x.odt"), err));
    EXPECT_EQ(err, "Path not found");
    openerAnswer = false;
    EXPECT_FALSE(DOS_ShellOpen(doc, err));
    EXPECT_EQ(err, "No association for file extension");
    EXPECT_TRUE(prompts.isEmpty()); // the callers tell the user
}

TEST_F(ShellTest, HelpOpensTheInstalledFileOrSaysThereIsNone)
{
    SetAppPathForTests(m_dir.path());
    HelpContents();
    HelpTopic(nullptr, 1200);
    HelpSearch();
    EXPECT_TRUE(urls.isEmpty());
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_EQ(prompts[0].text, "No help is installed for this program.");

    prompts.clear();
    touch("Moravex.chm");
    HelpTopic(nullptr, 1200);
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls[0], QUrl::fromLocalFile(HelpFilePath));
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(ShellTest, SystemInfoToolComesFromTheSettings)
{
    RegSetString(RegKey::Settings, "SystemInfoTool", "/usr/bin/sysinfo-tool");
    EXPECT_TRUE(ShowSystemInfo());
    ASSERT_EQ(processes.started.size(), 1);
    EXPECT_EQ(processes.started[0].program, "/usr/bin/sysinfo-tool");
    EXPECT_TRUE(processes.started[0].arguments.isEmpty());

    RegSetString(RegKey::Settings, "SystemInfoTool", "");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", m_dir.path().toUtf8()); // no known tool there
    EXPECT_FALSE(ShowSystemInfo());
    qputenv("PATH", path);
    EXPECT_EQ(processes.started.size(), 1);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].text, "No system information tool was found.");
}

TEST_F(ShellTest, PathRoutines)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* ext;
        const char* base;
        const char* baseKeep;
    };
    const Case cases[] = {
        {"/docs/a.txt", "/docs/", "txt", "a", "/docs/a"},
        {"/docs/", "/docs/", "", "", "/docs/"},
        {"a.txt", "", "txt", "a", "a"},
        {"/my.docs/readme", "/my.docs/", "", "readme", "/my.docs/readme"},
        {"lease.DOC", "", "DOC", "lease", "lease"},
        {"archive.", "", "", "archive.", "archive."},
        {"/a/report.2008.rpt", "/a/", "rpt", "report", "/a/report"},
        {"/home/pat/.profile", "/home/pat/", "profile", "", "/home/pat/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DOS_GetFolder(c.path), QString::fromLatin1(c.folder)) << c.path;
        EXPECT_EQ(DOS_GetExtension(c.path), QString::fromLatin1(c.ext)) << c.path;
        EXPECT_EQ(DOS_GetBaseName(c.path, false), QString::fromLatin1(c.base)) << c.path;
        EXPECT_EQ(DOS_GetBaseName(c.path, true), QString::fromLatin1(c.baseKeep)) << c.path;
    }
    EXPECT_EQ(DOS_GetBaseName("  /a/lease.doc  ", false), "lease");
    EXPECT_EQ(DOS_AddBackslash("/a"), "/a/");
    EXPECT_EQ(DOS_AddBackslash("/a/"), "/a/");
}

TEST_F(ShellTest, FileTests)
{
    const QString file = touch("a.txt");
    EXPECT_TRUE(DOS_FolderExists(m_dir.path()));
    EXPECT_TRUE(DOS_FolderExists(m_dir.path() + "/"));
    EXPECT_TRUE(DOS_FolderExists("/"));
    EXPECT_FALSE(DOS_FolderExists(file));
    EXPECT_FALSE(DOS_FolderExists(""));
    EXPECT_FALSE(DOS_FolderExists(m_dir.filePath("none")));
    EXPECT_TRUE(DOS_FileExists("  " + file + " "));
    EXPECT_FALSE(DOS_FileExists("   "));
    EXPECT_FALSE(DOS_FileExists(m_dir.path()));

    const QString locked = touch("locked.txt");
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    EXPECT_TRUE(DOS_KillFile(locked));
    EXPECT_FALSE(QFile::exists(locked));
    EXPECT_FALSE(DOS_KillFile(locked));
    EXPECT_FALSE(DOS_KillFile(m_dir.path()));
    EXPECT_TRUE(QDir(m_dir.path()).exists());
}

TEST_F(ShellTest, FilesByNumber)
{
    const QString path = m_dir.filePath("out.txt");
    const int out = DOS_OpenFile(path, 1, 0, true);
    ASSERT_GE(out, 256);
    DOS_File(out)->write("one\r\n");
    EXPECT_TRUE(DOS_CloseFile(out));
    EXPECT_EQ(DOS_File(out), nullptr);

    const int append = DOS_OpenFile(path, 2, 0, true);
    DOS_File(append)->write("two\r\n");
    DOS_CloseFile(append);
    const int in = DOS_OpenFile(path, 0, 0, true);
    EXPECT_EQ(DOS_File(in)->readAll(), "one\r\ntwo\r\n");
    const int second = DOS_OpenFile(path, 0, 0, true);
    EXPECT_NE(second, in);
    DOS_CloseFile(in);
    DOS_CloseFile(second);

    const int random = DOS_OpenFile(m_dir.filePath("records.bin"), 3, 500, true);
    ASSERT_NE(random, 0);
    EXPECT_EQ(DOS_RecordLength(random), 500);
    EXPECT_TRUE(DOS_File(random)->isWritable());
    DOS_CloseFile(random);
    EXPECT_TRUE(prompts.isEmpty());

    EXPECT_EQ(DOS_OpenFile(m_dir.filePath("no/such/x.txt"), 1, 0, false), 0);
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(DOS_OpenFile(m_dir.filePath("missing.txt"), 0, 0, true), 0);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].title, "File Open Error");
    EXPECT_TRUE(
        prompts[0].text.startsWith("There was an error opening the file " + m_dir.filePath("missing.txt")));
    EXPECT_TRUE(prompts[0].text.endsWith("\n\nPress OK to continue."));
}
