#include "ShowSettings.h"

#include "Broadcast.h"
#include "Registry.h"

#include <algorithm>

ShowSettings PictureShowSettings;
QList<PictureItem> PictureList;
bool FullScreenActive = false;

namespace {
// Colours beyond 0x7FFFFFFF (system colours) travel as the signed double word of the same bits.
quint32 readColor(const QString& key, const QString& name, quint32 fallback)
{
    return quint32(RegGetDword(key, name, qint32(fallback)));
}
void writeColor(const QString& key, const QString& name, quint32 value)
{
    RegSetDword(key, name, qint32(value));
}
} // namespace

ShowSettings ReadShowSettings()
{
    const ShowSettings d;
    ShowSettings s;
    s.Delay = std::clamp(RegGetDword(VgKey::Preferences, QStringLiteral("Delay"), d.Delay), MinDelay, MaxDelay);
    s.BGColor = readColor(VgKey::Preferences, QStringLiteral("BGColor"), d.BGColor);
    s.Color = readColor(VgKey::Font, QStringLiteral("Color"), d.Color);
    s.Font.Bold = RegGetBool(VgKey::Font, QStringLiteral("Bold"), d.Font.Bold);
    s.Font.Italic = RegGetBool(VgKey::Font, QStringLiteral("Italic"), d.Font.Italic);
    s.Font.Name = RegGetString(VgKey::Font, QStringLiteral("Name"), d.Font.Name);
    s.Font.Size = RegGetDword(VgKey::Font, QStringLiteral("Size"), d.Font.Size);
    if (s.Font.Size <= 0)
        s.Font.Size = d.Font.Size;
    s.Font.Underline = RegGetBool(VgKey::Font, QStringLiteral("Underline"), d.Font.Underline);
    s.KeepAspect = RegGetBool(VgKey::Preferences, QStringLiteral("KeepAspect"), d.KeepAspect);
    s.FSViewTitle = RegGetBool(VgKey::Preferences, QStringLiteral("FSViewTitle"), d.FSViewTitle);
    s.FSViewScrollBars = RegGetBool(VgKey::Preferences, QStringLiteral("FSViewScrollBars"), d.FSViewScrollBars);
    s.FSViewNav = RegGetBool(VgKey::Preferences, QStringLiteral("FSViewNav"), d.FSViewNav);
    s.AllowZoom = RegGetBool(VgKey::Preferences, QStringLiteral("AllowZoom"), d.AllowZoom);
    return s;
}

void WriteShowSettings(const ShowSettings& s)
{
    RegSetDword(VgKey::Preferences, QStringLiteral("Delay"), s.Delay);
    writeColor(VgKey::Preferences, QStringLiteral("BGColor"), s.BGColor);
    writeColor(VgKey::Font, QStringLiteral("Color"), s.Color);
    RegSetBool(VgKey::Font, QStringLiteral("Bold"), s.Font.Bold);
    RegSetBool(VgKey::Font, QStringLiteral("Italic"), s.Font.Italic);
    RegSetString(VgKey::Font, QStringLiteral("Name"), s.Font.Name);
    RegSetDword(VgKey::Font, QStringLiteral("Size"), s.Font.Size);
    RegSetBool(VgKey::Font, QStringLiteral("Underline"), s.Font.Underline);
    RegSetBool(VgKey::Preferences, QStringLiteral("KeepAspect"), s.KeepAspect);
    RegSetBool(VgKey::Preferences, QStringLiteral("FSViewTitle"), s.FSViewTitle);
    RegSetBool(VgKey::Preferences, QStringLiteral("FSViewScrollBars"), s.FSViewScrollBars);
    RegSetBool(VgKey::Preferences, QStringLiteral("FSViewNav"), s.FSViewNav);
    RegSetBool(VgKey::Preferences, QStringLiteral("AllowZoom"), s.AllowZoom);
}

ShowSettings DialogDefaultSettings()
{
    ShowSettings s;
    s.BGColor = ShowColor::Rgb(224, 224, 224);
    s.Color = ShowColor::ButtonText;
    return s;
}

void NotifyAllForms(int dbType, int Action, int Id)
{
    // This program has no database: a configuration notice must not try to reload one.
    const ConfigurationReloader saved = SetConfigurationReloader({});
    DeliverNotifyUpdate(dbType, Action, Id);
    SetConfigurationReloader(saved);
}
