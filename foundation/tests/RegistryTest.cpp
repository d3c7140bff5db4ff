#include "Registry.h"
#include "Globals.h"
#include "Preferences.h"
#include "SettingsScope.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class RegistryTest : public ::testing::Test {
protected:
    QString file() const { return m_settings.file(); }
    QString fileText() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Points the store at a copy of the file, so reads come from what is on disk and not from
    // anything this process holds in memory.
    void reopenFromDisk()
    {
        const QString copy = m_settings.dir().filePath(QStringLiteral("copy%1.ini").arg(++m_copies));
        ASSERT_TRUE(QFile::copy(file(), copy));
        SettingsScope::use(copy);
    }

    SettingsScope m_settings;
    int m_copies = 0;
};

const QString Key = QStringLiteral("SOFTWARE\\Moravex\\Test\\Values");
} // namespace

TEST_F(RegistryTest, BothKindsSurviveOnTheFile)
{
    RegSetString(Key, "Folder", "/home/pat/Rentals, main");
    RegSetString(Key, "Empty", "");
    RegSetDword(Key, "Count", 42);
    RegSetDword(Key, "Negative", -7);
    RegSetBool(Key, "On", true);
    RegSetBool(Key, "Off", false);

    const QString text = fileText();
    EXPECT_TRUE(text.contains("dword:42")) << text.toStdString();
    EXPECT_TRUE(text.contains("sz:True")) << text.toStdString();

    reopenFromDisk();
    EXPECT_EQ(RegGetString(Key, "Folder", "x"), "/home/pat/Rentals, main");
    EXPECT_EQ(RegGetString(Key, "Empty", "x"), ""); // an empty text is not a missing one
    EXPECT_EQ(RegGetDword(Key, "Count", 0), 42);
    EXPECT_EQ(RegGetDword(Key, "Negative", 0), -7);
    EXPECT_TRUE(RegGetBool(Key, "On", false));
    EXPECT_FALSE(RegGetBool(Key, "Off", true));

    // A second, independent settings object on the file sees the kinds in the text.
    QSettings raw(SettingsFilePath(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("SOFTWARE/Moravex/Test/Values/Count").toString(), "dword:42");
    EXPECT_EQ(raw.value("SOFTWARE/Moravex/Test/Values/Folder").toString(), "sz:/home/pat/Rentals, main");
}

TEST_F(RegistryTest, WrongKindOrMissingGivesTheDefault)
{
    RegSetString(Key, "Digits", "123");
    RegSetDword(Key, "Number", 5);
    reopenFromDisk();
    EXPECT_EQ(RegGetDword(Key, "Digits", -1), -1);
    EXPECT_EQ(RegGetString(Key, "Number", "dflt"), "dflt");
    EXPECT_TRUE(RegGetBool(Key, "Number", true));
    EXPECT_EQ(RegGetString("SOFTWARE\\Moravex\\No\\Such", "Folder", "dflt"), "dflt");
    EXPECT_EQ(RegGetDword(Key, "NoSuchValue", 9), 9);
    EXPECT_FALSE(RegGetBool(Key, "NoSuchValue", false));
    EXPECT_TRUE(RegGetBool(Key, "NoSuchValue", true));
}

TEST_F(RegistryTest, KeyPathsAndValueNamesIgnoreCase)
{
    RegSetString("SOFTWARE\\Moravex\\Global\\Databases", "Default", "/data/db/");
    RegSetDword(Key, "Width", 10);
    EXPECT_EQ(RegGetString("software\\MORAVEX\\global\\databases", "DEFAULT", ""), "/data/db/");
    RegSetDword("Software\\moravex\\TEST\\values", "WIDTH", 20);
    reopenFromDisk();
    EXPECT_EQ(RegGetDword(Key, "Width", 0), 20);
    // The overwrite hit the one stored value instead of adding a second spelling of it.
    QSettings raw(SettingsFilePath(), QSettings::IniFormat);
    raw.beginGroup("SOFTWARE/Moravex/Test/Values");
    EXPECT_EQ(raw.childKeys(), QStringList{"Width"});
}

TEST_F(RegistryTest, BooleanTextMustBeExactlyTrue)
{
    struct Case {
        const char* stored;
        bool dflt;
        bool expected;
    };
    const Case cases[] = {
        {"True", false, true}, {"true", true, false}, {"TRUE", true, false},  {"False", true, false},
        {"", true, true},      {"", false, false},    {" True", true, false}, {"yes", true, false},
    };
    for (const Case& c : cases) {
        RegSetString(Key, "Flag", QString::fromLatin1(c.stored));
        EXPECT_EQ(RegGetBool(Key, "Flag", c.dflt), c.expected) << c.stored << " default " << c.dflt;
    }
}

TEST_F(RegistryTest, ValueNamesMayHoldSeparators)
{
    RegSetBool(RegKey::Preferences, "Reports\\ColWrap", false);
    RegSetDword(RegKey::Preferences + "\\Reports", "ColWrap", 3); // a real subkey is another value
    RegSetString(Key, "a/b", "slash");
    RegSetString(Key, "a", "plain");
    reopenFromDisk();
    EXPECT_FALSE(RegGetBool(RegKey::Preferences, "reports\\colwrap", true));
    EXPECT_EQ(RegGetDword(RegKey::Preferences + "\\Reports", "ColWrap", 0), 3);
    EXPECT_EQ(RegGetString(Key, "a/b", ""), "slash");
    EXPECT_EQ(RegGetString(Key, "a", ""), "plain");
}

TEST_F(RegistryTest, TextIsCutAtNul)
{
    RegSetString(Key, "Buffer", QString("abc") + QChar(0) + "junk");
    reopenFromDisk();
    EXPECT_EQ(RegGetString(Key, "Buffer", ""), "abc");
}

TEST_F(RegistryTest, NumbersRoundHalfToEvenAndOutOfRangeIsNotWritten)
{
    struct Case {
        double written;
        int read;
    };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {7.49, 7}, {2147483647.0, 2147483647}};
    for (const Case& c : cases) {
        RegSetDword(Key, "N", c.written);
        EXPECT_EQ(RegGetDword(Key, "N", 0), c.read) << c.written;
    }
    RegSetDword(Key, "Big", 1);
    RegSetDword(Key, "Big", 3e9);
    EXPECT_EQ(RegGetDword(Key, "Big", 0), 1);
}

TEST_F(RegistryTest, DeepKeyIsCreatedAndDeletedWithItsSubkeys)
{
    const QString deep = "SOFTWARE\\Moravex\\One\\Two\\Three";
    RegSetDword(deep, "Value", 8);
    RegSetString("SOFTWARE\\Moravex\\One", "Keep", "here");
    reopenFromDisk();
    EXPECT_EQ(RegGetDword(deep, "Value", 0), 8);
    RegDeleteKey("software\\moravex\\one\\two");
    EXPECT_EQ(RegGetDword(deep, "Value", 0), 0);
    EXPECT_EQ(RegGetString("SOFTWARE\\Moravex\\One", "Keep", ""), "here");
}

TEST_F(RegistryTest, FileAndItsFolderAreCreatedOnFirstWrite)
{
    const QString nested = m_settings.dir().filePath("not/yet/there/registry.ini");
    SettingsScope::use(nested);
    EXPECT_EQ(SettingsFilePath(), nested);
    RegSetString(Key, "X", "y");
    EXPECT_TRUE(QFile::exists(nested));
}

TEST_F(RegistryTest, PreferenceDefaultsOnAnEmptyStore)
{
    EnableExpert = true;
    AutoSize = 0;
    ConfirmDelete = false;
    KeepDays = 99;
    ExpertMode = false;
    LoadPreferences();
    EXPECT_FALSE(EnableExpert);
    EXPECT_FALSE(ExpertMode);
    EXPECT_EQ(AutoSize, 1);
    for (bool value :
         {ShowSplash, ConfirmDelete, ConfirmCancel, ConfirmMoves, LateRent, LateMortgage, LeaseExpiring,
          MtgEscrow, InsRenew, HOAPmt, WOStatus, ColWrap, ViewToolbar, ViewNavbar})
        EXPECT_TRUE(value);
    EXPECT_EQ(LeaseExpiringDays, 45);
    EXPECT_EQ(MtgEscrowDays, 30);
    EXPECT_EQ(InsRenewDays, 30);
    EXPECT_EQ(HOAPmtDays, 15);
    EXPECT_EQ(KeepDays, 7);
    EXPECT_EQ(DisplayDays, 180);
}

TEST_F(RegistryTest, PreferencesRoundTripAndFeedExpertMode)
{
    ResetPreferences();
    EnableExpert = true;
    AutoSize = 2;
    ConfirmCancel = false;
    HOAPmtDays = 60;
    ViewNavbar = false;
    ExpertMode = false;
    SavePreferences();
    EXPECT_FALSE(ExpertMode); // saving never touches it

    const QString text = fileText();
    EXPECT_TRUE(text.contains("HOAPmtDays=dword:60")) << text.toStdString();
    EXPECT_TRUE(text.contains("ConfirmCancel=sz:False")) << text.toStdString();
    EXPECT_FALSE(text.contains("DisplayDays")) << text.toStdString();

    reopenFromDisk();
    ResetPreferences();
    LoadPreferences();
    EXPECT_TRUE(EnableExpert);
    EXPECT_TRUE(ExpertMode);
    EXPECT_EQ(AutoSize, 2);
    EXPECT_FALSE(ConfirmCancel);
    EXPECT_EQ(HOAPmtDays, 60);
    EXPECT_FALSE(ViewNavbar);
    EXPECT_TRUE(ViewToolbar);

    // The preference only ever adds to the switch.
    RegSetBool(RegKey::Preferences, "EnableExpert", false);
    LoadPreferences();
    EXPECT_TRUE(ExpertMode);
    ExpertMode = false;
}

TEST_F(RegistryTest, PreferenceInSmallLettersOrOutOfRangeReadsAsNotSet)
{
    RegSetString(RegKey::Preferences, "ConfirmDelete", "true");
    RegSetDword(RegKey::Preferences, "KeepDays", 70000);
    RegSetString(RegKey::Preferences, "LeaseExpiringDays", "60");
    LoadPreferences();
    EXPECT_FALSE(ConfirmDelete);
    EXPECT_EQ(KeepDays, 7);
    EXPECT_EQ(LeaseExpiringDays, 45);
    ResetPreferences();
}
