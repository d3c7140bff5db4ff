// The names of the operating system in the diagnostics log, from the version numbers.
#include "SystemInfo.h"
#include "MaintenanceFixture.h"
#include "ScopedHook.h"

namespace {
SystemVersionInfo nt(int major, int minor, uint32_t build, int productType = 1, int suite = 0, int sp = 0,
                     const QString& csd = QString())
{
    SystemVersionInfo v;
    v.platformId = PlatformId::WindowsNT;
    v.majorVersion = major;
    v.minorVersion = minor;
    v.buildNumber = build;
    v.productType = productType;
    v.suiteMask = suite;
    v.servicePackMajor = sp;
    v.csdVersion = csd;
    return v;
}
SystemVersionInfo nt4(const QString& productTypeText, const QString& csd)
{
    SystemVersionInfo v = nt(4, 0, 1381);
    v.productTypeText = productTypeText;
    v.csdVersion = csd;
    return v;
}
SystemVersionInfo win9x(int minor, uint32_t build)
{
    SystemVersionInfo v;
    v.platformId = PlatformId::Windows95;
    v.majorVersion = 4;
    v.minorVersion = minor;
    v.buildNumber = build;
    return v;
}
} // namespace

TEST(SystemInfoTest, VersionNamesFollowTheTables)
{
    SystemVersionInfo ce;
    ce.platformId = PlatformId::WindowsCE;
    ce.majorVersion = 2;
    ce.minorVersion = 1;
    SystemVersionInfo onLinux;
    onLinux.platformId = PlatformId::Linux;
    onLinux.productName = "Debian GNU/Linux 12 (bookworm)";
    SystemVersionInfo unknown;
    unknown.platformId = 9;
    const struct {
        SystemVersionInfo info;
        const char* name;
        const char* family;
    } cases[] = {
        {nt4("ServerNT", "Service Pack 6"), "Windows NT 4.0 Server Service Pack 6/6a", "Server"},
        {nt4("ServerNT", "Service Pack 6a"), "Windows NT 4.0 Server Service Pack 6a", "Server"},
        {nt4("WinNT", ""), "Windows NT 4.0 Workstation", "Workstation"},
        {nt4("", "Service Pack 3"), "Windows NT 4.0 Advanced Server Service Pack 3", "Advanced Server"},
        {nt(5, 0, 2195, 1), "Windows 2000 Professional ", "Workstation/Professional/Home"},
        {nt(5, 0, 2195, 1, 0, 4, "Service Pack 4"), "Windows 2000 Professional Service Pack 4",
         "Workstation/Professional/Home"},
        {nt(5, 0, 2195, 3, 128, 2), "Windows 2000 DataCenter Server Service Pack 2", "DataCenter Server"},
        {nt(5, 0, 2195, 3, 2, 1), "Windows 2000 Advanced Server Service Pack 1",
         "Advanced/Enterprise Server"},
        {nt(5, 0, 2195, 3, 16), "Windows 2000 Server ", "Server"},
        {nt(5, 0, 2000, 1), "No Windows 2000 System", "Workstation/Professional/Home"},
        {nt(5, 1, 2600, 1, 512, 1), "Windows XP Home Service Pack 1", "Workstation/Professional/Home"},
        {nt(5, 1, 2600, 1, 0, 2, "Service Pack 2"), "Windows XP Professional Service Pack 2",
         "Workstation/Professional/Home"},
        {nt(5, 1, 2500, 1), "No Windows XP System", "Workstation/Professional/Home"},
        {nt(5, 2, 3790, 3, 2, 2), "Windows .NET Enterprise Server Service Pack 2",
         "Advanced/Enterprise Server"},
        {nt(6, 0, 6000, 3), "No Windows NT Based System", "Server"},
        {nt(6, 0, 6000, 7), "No Windows NT Based System", "Unknown Product Family"},
        {win9x(0, 950), "Windows 95", "Unknown Product Family"},
        {win9x(0, 1100), "Unknown Windows 95 Version", "Unknown Product Family"},
        {win9x(0, 1212), "Windows 95 OSR-2.1", "Unknown Product Family"},
        {win9x(10, (4u << 24) | (10u << 16) | 2222u), "Windows 98 SE", "Unknown Product Family"},
        {win9x(10, 2000), "Windows 98 Service Pack 1", "Unknown Product Family"},
        {win9x(90, 3000), "Windows ME", "Unknown Product Family"},
        {win9x(50, 3000), "No Windows 95 Based System", "Unknown Product Family"},
        {ce, "Windows CE 2.1", "Unknown Product Family"},
        {onLinux, "Debian GNU/Linux 12 (bookworm)", "Unknown Product Family"},
        {unknown, "Unable To Get System Informations", "Unknown Product Family"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsVersionName(c.info), c.name);
        EXPECT_EQ(ProductFamilyName(c.info), c.family) << c.name;
    }
}

TEST(SystemInfoTest, PlatformServicePackAndTheValuesTheTestSets)
{
    EXPECT_EQ(PlatformTypeName(0), "32 Bit Windows");
    EXPECT_EQ(PlatformTypeName(2), "Windows NT");
    EXPECT_EQ(PlatformTypeName(4), "Linux");
    EXPECT_EQ(PlatformTypeName(7), "Unknown Platform Type");
    EXPECT_EQ(ServicePackText("Service Pack 6"), "6");
    EXPECT_EQ(ServicePackText(""), "");

    SystemVersionInfo v = nt(5, 1, 2600, 1, 512, 1, "  Service Pack 1  ");
    v.languageEnglish = "German";
    v.languageNative = "Deutsch";
    v.systemFolder = "C:\\WINDOWS";
    v.shortDateFormat = "dd.MM.yyyy";
    ScopedHook source(SetSystemVersionSource, [v] { return v; });
    EXPECT_EQ(GetWindowsVersion(), "Windows XP Home Service Pack 1");
    EXPECT_EQ(GetPlatformId(), 2);
    EXPECT_EQ(GetMajorVersion(), 5);
    EXPECT_EQ(GetMinorVersion(), 1);
    EXPECT_EQ(GetBuildNumber(), 2600u);
    EXPECT_EQ(GetCSDVersion(), "Service Pack 1");
    EXPECT_EQ(GetLanguage(true), "German");
    EXPECT_EQ(GetLanguage(false), "Deutsch");
    EXPECT_EQ(GetWindowsFolder(), "C:\\WINDOWS");
    EXPECT_EQ(GetShortDateFormat(), "dd.MM.yyyy");
}

TEST(SystemInfoTest, TheRunningSystemIsNamed)
{
    const SystemVersionInfo v = CurrentSystemVersion();
    EXPECT_EQ(v.platformId, PlatformId::Linux);
    EXPECT_FALSE(WindowsVersionName(v).isEmpty());
    EXPECT_FALSE(v.languageEnglish.isEmpty());
    EXPECT_FALSE(v.shortDateFormat.isEmpty());
}
