#pragma once
// The values of the diagnostics log's system section: the operating system's name, platform,
// version numbers, service pack, language, product family and system folder. The names follow
// fixed tables of version, build and product numbers; on Linux the version record is filled from
// QSysInfo and QLocale under a platform id of our own (4), whose name is the distribution's.
// Every function reads the record afresh through a source that tests replace.
#include <QString>
#include <cstdint>
#include <functional>

struct SystemVersionInfo {
    int platformId = 0; // 0 Win32s, 1 the 95 family, 2 the NT family, 3 CE, 4 Linux
    int majorVersion = 0;
    int minorVersion = 0;
    uint32_t buildNumber = 0; // as the system reports it
    QString csdVersion;       // additional version text, "Service Pack 6"
    int servicePackMajor = 0;
    int suiteMask = 0;       // 2 enterprise, 128 data center, 512 personal
    int productType = 0;     // 1 workstation, 2 domain controller, 3 server
    QString productTypeText; // "WinNT", "ServerNT": the product type of NT before version 5
    QString productName;     // the system's own name (Linux: the distribution)
    QString languageEnglish;
    QString languageNative;
    QString systemFolder;    // the Windows folder; on Linux the WINDIR variable, usually empty
    QString shortDateFormat; // the user's locale's short date pattern
};

namespace PlatformId {
enum : int { Win32s = 0, Windows95 = 1, WindowsNT = 2, WindowsCE = 3, Linux = 4 };
}

// The record of the running system.
SystemVersionInfo CurrentSystemVersion();
// Tests set the record that the functions below read; an empty source returns to the system's.
using SystemVersionSource = std::function<SystemVersionInfo()>;
SystemVersionSource SetSystemVersionSource(SystemVersionSource source);

QString GetWindowsVersion();
int16_t GetPlatformId();
QString GetPlatformType();
int16_t GetMajorVersion();
int16_t GetMinorVersion();
uint32_t GetBuildNumber();
QString GetServicePack();
QString GetCSDVersion();
QString GetLanguage(bool English);
QString GetProductFamily();
QString GetWindowsFolder();
// The user's short date format.
QString GetShortDateFormat();

// The same mappings on a given record.
QString WindowsVersionName(const SystemVersionInfo& info);
QString PlatformTypeName(int platformId);
QString ServicePackText(const QString& csdVersion);
QString ProductFamilyName(const SystemVersionInfo& info);
