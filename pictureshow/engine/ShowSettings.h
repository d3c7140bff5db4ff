#pragma once
// The picture show's program-wide state: its settings, its pictures and the full-screen flag,
// alive from start-up to the end of the process. Every window of the program reads them here.
#include <QList>
#include <QString>

// Colours are 32-bit values: red, green and blue in the three low bytes (red lowest), or, with
// the top bit set, a system colour by the index in the low byte.
namespace ShowColor {
constexpr quint32 System = 0x80000000u;
constexpr quint32 ButtonFace = System | 15u;
constexpr quint32 WindowText = System | 8u;
constexpr quint32 ButtonText = System | 18u;
constexpr quint32 LightGrey = 0xC0C0C0u;
constexpr quint32 Rgb(quint32 r, quint32 g, quint32 b) { return r | (g << 8) | (b << 16); }
} // namespace ShowColor

struct PictureItem {
    QString Description; // the thumbnail's tooltip and the picture's caption
    QString FilePath;
};

// The title font as the settings keep it; windows copy its attributes into their views.
struct ShowFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const ShowFont&) const = default;
};

struct ShowSettings {
    int Delay = 10; // seconds per picture in a running show, 1 to 120
    quint32 BGColor = ShowColor::LightGrey;
    quint32 Color = ShowColor::WindowText; // title text
    ShowFont Font;
    bool KeepAspect = true;
    bool FSViewTitle = true;
    bool FSViewScrollBars = true;
    bool FSViewNav = false;
    bool AllowZoom = true;
    bool operator==(const ShowSettings&) const = default;
};

constexpr int MinDelay = 1;
constexpr int MaxDelay = 120;

namespace VgKey {
inline const QString Preferences = QStringLiteral("SOFTWARE\\Moravex\\Vistaglen\\Preferences");
inline const QString Font = QStringLiteral("SOFTWARE\\Moravex\\Vistaglen\\Preferences\\Font");
// The show window's view switches: a sibling of the program's own key, not a subkey.
inline const QString ViewSwitches = QStringLiteral("SOFTWARE\\Moravex\\VistaglenPreferences");
inline const QString Selection = QStringLiteral("SOFTWARE\\Moravex\\Vistaglen");
} // namespace VgKey

extern ShowSettings PictureShowSettings;
extern QList<PictureItem> PictureList; // in file order
extern bool FullScreenActive;          // True while the full-screen window is open
inline int PictureCount() { return int(PictureList.size()); }

// The settings from the settings store, each missing or unusable value at its default. A delay
// outside what the settings dialog offers is brought into its range.
ShowSettings ReadShowSettings();
// Writes all thirteen values in their fixed order.
void WriteShowSettings(const ShowSettings& settings);
// What the settings dialog's Defaults button offers; it differs from the start-up defaults in the
// background and title colours.
ShowSettings DialogDefaultSettings();

// Tells every open window of the program that something changed. Unlike the database programs'
// broadcast it reloads nothing first and holds nothing back.
void NotifyAllForms(int dbType, int Action, int Id);
