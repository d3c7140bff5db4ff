// The picture show's settings and its picture list file.
#include "PictureListFile.h"
#include "Registry.h"
#include "ShowSettings.h"

#include "SettingsScope.h"
#include "NoticeRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ShowSettings, MissingValuesGiveTheStartUpDefaults)
{
    SettingsScope scope;
    const ShowSettings s = ReadShowSettings();
    EXPECT_EQ(s.Delay, 10);
    EXPECT_EQ(s.BGColor, 0xC0C0C0u);
    EXPECT_EQ(s.Color, 0x80000008u);
    EXPECT_EQ(s.Font, ShowFont{});
    EXPECT_EQ(s.Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(s.Font.Size, 10);
    EXPECT_TRUE(s.KeepAspect);
    EXPECT_TRUE(s.FSViewTitle);
    EXPECT_TRUE(s.FSViewScrollBars);
    EXPECT_FALSE(s.FSViewNav);
    EXPECT_TRUE(s.AllowZoom);
}

TEST(ShowSettings, WrittenValuesReadBackUnderTheirKeys)
{
    SettingsScope scope;
    ShowSettings s = DialogDefaultSettings();
    s.Delay = 15;
    s.Font = {QStringLiteral("DejaVu Serif"), 12, true, false, true};
    s.FSViewNav = true;
    s.AllowZoom = false;
    WriteShowSettings(s);
    EXPECT_EQ(ReadShowSettings(), s);
    // System colours keep their top bit through the double word; Booleans are words.
    EXPECT_EQ(quint32(RegGetDword(VgKey::Font, QStringLiteral("Color"), 0)), 0x80000012u);
    EXPECT_EQ(RegGetDword(VgKey::Preferences, QStringLiteral("BGColor"), 0), 0xE0E0E0);
    EXPECT_EQ(RegGetString(VgKey::Preferences, QStringLiteral("AllowZoom"), QString()), QStringLiteral("False"));
    EXPECT_EQ(RegGetString(VgKey::Font, QStringLiteral("Bold"), QString()), QStringLiteral("True"));
}

TEST(ShowSettings, ADelayOutOfRangeIsBroughtIntoIt)
{
    SettingsScope scope;
    for (const auto& [stored, read] : {std::pair{0, 1}, {-5, 1}, {500, 120}, {70000, 120}, {7, 7}}) {
        RegSetDword(VgKey::Preferences, QStringLiteral("Delay"), stored);
        EXPECT_EQ(ReadShowSettings().Delay, read) << stored;
    }
    RegSetString(VgKey::Preferences, QStringLiteral("Delay"), QStringLiteral("12"));
    EXPECT_EQ(ReadShowSettings().Delay, 10); // a text where a number belongs
}

TEST(ShowSettings, NotifyAllFormsTellsEveryReceiverAndReloadsNothing)
{
    int reloads = 0;
    const ConfigurationReloader saved = SetConfigurationReloader([&] { ++reloads; });
    NoticeRecorder first, second;
    NotifyAllForms(24, 1, 0);
    SetConfigurationReloader(saved);
    EXPECT_EQ(first.notices, (QList<Notice>{{24, 1, 0}}));
    EXPECT_EQ(second.notices, (QList<Notice>{{24, 1, 0}}));
    EXPECT_EQ(reloads, 0);
}

class PictureListFileTest : public ::testing::Test {
protected:
    QString picture(const QString& name)
    {
        const QString path = dir.filePath(name);
        writeFile(path, "not looked at here");
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PictureListFileTest, KeepsLinesOfTwoPartsNamingExistingFiles)
{
    const QString front = picture("front.jpg");
    const QString back = picture("back yard.jpg");
    const QString odd = picture("$(touch pwned); `id` & x.png"); // a name, never a command
    const QString gone = dir.filePath("deleted.jpg");
    const QString list = dir.filePath("vg.ini");
    const QByteArray lines =
        "Moravex Vistaglen - 12 Oak Street\r\n"
        "Front|" + front.toUtf8() + "\r\n"
        "  \"Back yard\"  |  \"" + back.toUtf8() + "\"  \r\n"
        "Three|parts|" + front.toUtf8() + "\r\n"
        "No bar " + front.toUtf8() + "\r\n"
        "\r\n"
        "Empty path|\r\n"
        "Deleted|" + gone.toUtf8() + "\r\n"
        "|" + odd.toUtf8() + "\r\n"
        "Front again|" + front.toUtf8() + "\r\n";
    writeFile(list, lines);

    const QList<PictureItem> items = ReadPictureList(list);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].Description, QStringLiteral("Front"));
    EXPECT_EQ(items[0].FilePath, front);
    EXPECT_EQ(items[1].Description, QStringLiteral("Back yard"));
    EXPECT_EQ(items[1].FilePath, back);
    EXPECT_EQ(items[2].Description, QString());
    EXPECT_EQ(items[2].FilePath, odd);
    EXPECT_EQ(items[3].Description, QStringLiteral("Front again"));
    EXPECT_FALSE(QFile::exists(dir.filePath("pwned")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
}

TEST_F(PictureListFileTest, TitleOnlyMissingOrUnnamedListsGiveNothing)
{
    const QString titleOnly = dir.filePath("title.ini");
    writeFile(titleOnly, "Moravex Vistaglen\r\n");
    EXPECT_TRUE(ReadPictureList(titleOnly).isEmpty());
    EXPECT_TRUE(ReadPictureList(dir.filePath("none.ini")).isEmpty());
    EXPECT_TRUE(ReadPictureList(QString()).isEmpty());
    EXPECT_TRUE(ReadPictureList(dir.path()).isEmpty());
}

TEST_F(PictureListFileTest, TheFirstLineIsATitleEvenWhenItLooksLikeAPicture)
{
    const QString front = picture("front.jpg");
    const QString list = dir.filePath("vg.ini");
    writeFile(list, "Front|" + front.toUtf8() + "\n" + "Front|" + front.toUtf8() + "\n");
    EXPECT_EQ(ReadPictureList(list).size(), 1);
}
} // namespace
