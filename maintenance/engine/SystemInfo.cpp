#include "SystemInfo.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>

namespace {
SystemVersionSource& source()
{
    static SystemVersionSource s;
    return s;
}

SystemVersionInfo info()
{
    return source() ? source()() : CurrentSystemVersion();
}

// The two characters at positions 14 and 15 of the additional text, trimmed.
QString servicePackDigits(const QString& csd)
{
    return csd.mid(13, 2).trimmed();
}

QString windows95Family(const SystemVersionInfo& v)
{
    const int b = int(v.buildNumber & 0xFFFF);
    if (v.minorVersion < 10) {
        if (b == 950)
            return QStringLiteral("Windows 95");
        if (b >= 951 && b <= 1080)
            return QStringLiteral("Windows 95 Service Pack 1");
        if (b >= 1111 && b <= 1211)
            return QStringLiteral("Windows 95 OSR-2");
        if (b >= 1212 && b <= 1213)
            return QStringLiteral("Windows 95 OSR-2.1");
        if (b >= 1214)
            return QStringLiteral("Windows 95 OSR-2.5");
        return QStringLiteral("Unknown Windows 95 Version");
    }
    if (v.minorVersion == 10) {
        if (b == 1998)
            return QStringLiteral("Windows 98");
        if (b >= 1999 && b <= 2182)
            return QStringLiteral("Windows 98 Service Pack 1");
        if (b >= 2183)
            return QStringLiteral("Windows 98 SE");
        return QStringLiteral("Unknown Windows 98 Version");
    }
    if (v.minorVersion >= 90)
        return b > 2493 ? QStringLiteral("Windows ME") : QStringLiteral("Unknown Windows ME Version");
    return QStringLiteral("No Windows 95 Based System");
}

QString nt4(const SystemVersionInfo& v)
{
    QString name;
    if (v.majorVersion == 3) {
        switch (v.minorVersion) {
        case 0:
            name = QStringLiteral("Windows NT 3.0");
            break;
        case 1:
            name = QStringLiteral("Windows NT 3.1");
            break;
        case 5:
            name = QStringLiteral("Windows NT 3.5");
            break;
        case 51:
            name = QStringLiteral("Windows NT 3.51");
            break;
        default:
            name = QStringLiteral("Unknown Windows NT 3 Version");
            break;
        }
    } else if (v.majorVersion == 4) {
        name = QStringLiteral("Windows NT 4.0");
    } else {
        return QStringLiteral("No Windows NT System");
    }
    if (v.productTypeText == QLatin1String("WinNT"))
        name += QStringLiteral(" Workstation");
    else if (v.productTypeText == QLatin1String("ServerNT"))
        name += QStringLiteral(" Server");
    else
        name += QStringLiteral(" Advanced Server");
    const QString csd = v.csdVersion.trimmed();
    if (!csd.isEmpty()) {
        const QString sp = servicePackDigits(v.csdVersion);
        static const char* const packs[] = {"1", "2", "3", "4", "5", "6", "7"};
        bool known = false;
        for (const char* p : packs) {
            if (sp == QLatin1String(p)) {
                name += " Service Pack " + sp + (sp == QLatin1String("6") ? "/6a" : "");
                known = true;
            }
        }
        if (!known)
            name += " " + csd;
    }
    return name;
}

QString servicePackSuffix(const SystemVersionInfo& v, int highestKnown)
{
    if (v.servicePackMajor >= 1 && v.servicePackMajor <= highestKnown)
        return " Service Pack " + QString::number(v.servicePackMajor);
    return " " + v.csdVersion.trimmed();
}

QString windows2000(const SystemVersionInfo& v)
{
    if (v.buildNumber != 2195)
        return QStringLiteral("No Windows 2000 System");
    QString name;
    if (v.productType == 1)
        name = QStringLiteral("Windows 2000 Professional");
    else if (v.productType == 3)
        name = v.suiteMask == 128 ? QStringLiteral("Windows 2000 DataCenter Server")
               : v.suiteMask == 2 ? QStringLiteral("Windows 2000 Advanced Server")
                                  : QStringLiteral("Windows 2000 Server");
    return name + servicePackSuffix(v, 3);
}

QString windowsXP(const SystemVersionInfo& v)
{
    if (v.buildNumber != 2600)
        return QStringLiteral("No Windows XP System");
    const QString name =
        (v.suiteMask & 512) ? QStringLiteral("Windows XP Home") : QStringLiteral("Windows XP Professional");
    return name + servicePackSuffix(v, 1);
}

QString windowsNetServer(const SystemVersionInfo& v)
{
    const QString name = v.suiteMask == 2 ? QStringLiteral("Windows .NET Enterprise Server")
                                          : QStringLiteral("Windows .NET Server");
    return name + servicePackSuffix(v, 2);
}

QString windowsNT(const SystemVersionInfo& v)
{
    if (v.majorVersion <= 4)
        return nt4(v);
    if (v.majorVersion == 5 && v.minorVersion == 0)
        return windows2000(v);
    if (v.majorVersion == 5 && v.minorVersion == 1)
        return windowsXP(v);
    if (v.majorVersion == 5 && v.minorVersion == 2)
        return windowsNetServer(v);
    return QStringLiteral("No Windows NT Based System");
}

QString windowsCE(const SystemVersionInfo& v)
{
    switch (v.majorVersion) {
    case 1:
        return QStringLiteral("Windows CE 1.0");
    case 2:
        return v.minorVersion == 0   ? QStringLiteral("Windows CE 2.0")
               : v.minorVersion == 1 ? QStringLiteral("Windows CE 2.1")
                                     : QStringLiteral("Unknown Windows CE 2 Version");
    case 3:
        return QStringLiteral("Windows CE 3.0");
    case 4:
        return QStringLiteral("Windows CE 4.0");
    case 5:
        return QStringLiteral("Windows CE .NET");
    default:
        return QStringLiteral("Unknown Windows CE Version");
    }
}
} // namespace

SystemVersionInfo CurrentSystemVersion()
{
    SystemVersionInfo v;
    v.platformId = PlatformId::Linux;
    // The kernel's "6.1.0-18-amd64": major, minor and the third number as the build.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?")).match(QSysInfo::kernelVersion());
    if (m.hasMatch()) {
        v.majorVersion = m.captured(1).toInt();
        v.minorVersion = m.captured(2).toInt();
        v.buildNumber = m.captured(3).toUInt();
    }
    v.csdVersion = QSysInfo::kernelVersion();
    v.productType = 1;
    v.productName = QSysInfo::prettyProductName();
    const QLocale locale = QLocale::system();
    v.languageEnglish = QLocale::languageToString(locale.language());
    v.languageNative = locale.nativeLanguageName();
    v.systemFolder = qEnvironmentVariable("WINDIR");
    v.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    return v;
}

SystemVersionSource SetSystemVersionSource(SystemVersionSource s)
{
    SystemVersionSource old = std::move(source());
    source() = std::move(s);
    return old;
}

QString WindowsVersionName(const SystemVersionInfo& v)
{
    switch (v.platformId) {
    case PlatformId::Win32s:
        return QStringLiteral("Unknown 32 Bit Windows Version");
    case PlatformId::Windows95:
        return windows95Family(v);
    case PlatformId::WindowsNT:
        return windowsNT(v);
    case PlatformId::WindowsCE:
        return windowsCE(v);
    case PlatformId::Linux:
        return v.productName;
    default:
        return QStringLiteral("Unable To Get System Informations");
    }
}

QString PlatformTypeName(int platformId)
{
    switch (platformId) {
    case PlatformId::Win32s:
        return QStringLiteral("32 Bit Windows");
    case PlatformId::Windows95:
        return QStringLiteral("Windows 95");
    case PlatformId::WindowsNT:
        return QStringLiteral("Windows NT");
    case PlatformId::WindowsCE:
        return QStringLiteral("Windows CE");
    case PlatformId::Linux:
        return QStringLiteral("Linux");
    default:
        return QStringLiteral("Unknown Platform Type");
    }
}

QString ServicePackText(const QString& csdVersion)
{
    return servicePackDigits(csdVersion);
}

QString ProductFamilyName(const SystemVersionInfo& v)
{
    if (v.platformId != PlatformId::WindowsNT)
        return QStringLiteral("Unknown Product Family");
    if (v.majorVersion >= 5) {
        if (v.productType == 1)
            return QStringLiteral("Workstation/Professional/Home");
        if (v.productType == 2 || v.productType == 3) {
            if (v.suiteMask & 128)
                return QStringLiteral("DataCenter Server");
            if (v.suiteMask & 2)
                return QStringLiteral("Advanced/Enterprise Server");
            return QStringLiteral("Server");
        }
        return QStringLiteral("Unknown Product Family");
    }
    if (v.productTypeText == QLatin1String("WinNT"))
        return QStringLiteral("Workstation");
    if (v.productTypeText == QLatin1String("ServerNT"))
        return QStringLiteral("Server");
    return QStringLiteral("Advanced Server");
}

QString GetWindowsVersion()
{
    return WindowsVersionName(info());
}
int16_t GetPlatformId()
{
    return int16_t(info().platformId);
}
QString GetPlatformType()
{
    return PlatformTypeName(info().platformId);
}
int16_t GetMajorVersion()
{
    return int16_t(info().majorVersion);
}
int16_t GetMinorVersion()
{
    return int16_t(info().minorVersion);
}
uint32_t GetBuildNumber()
{
    return info().buildNumber;
}
QString GetServicePack()
{
    const SystemVersionInfo v = info();
    return v.platformId == PlatformId::Linux ? QString() : ServicePackText(v.csdVersion);
}
QString GetCSDVersion()
{
    return info().csdVersion.trimmed();
}
QString GetLanguage(bool English)
{
    return English ? info().languageEnglish : info().languageNative;
}
QString GetProductFamily()
{
    return ProductFamilyName(info());
}
QString GetWindowsFolder()
{
    return info().systemFolder;
}
QString GetShortDateFormat()
{
    return info().shortDateFormat;
}
