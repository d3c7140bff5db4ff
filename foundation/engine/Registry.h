#pragma once
// The suite's settings that are not business data: a tree of keys
// ("SOFTWARE\Moravex\Global\Preferences") holding text and double-word values, shared by every
// program of the suite. It is one INI file: $MORAVEX_SETTINGS when set, else
// <user config folder>/Moravex/registry.ini.
//
// Each value carries its kind in its text ("sz:" + text, "dword:" + decimal), so reading a text as
// a number, or a number as a text, gives the default. Key paths (separated by "\") and value names
// match without regard to case; a value name may itself contain "\" ("Reports\ColWrap" is one
// value, not a subkey). Nothing here reports a failure: a read that finds nothing usable gives its
// default, a write that fails leaves the file as it was. Every call reads the file afresh, so a
// change made by another program of the suite is seen at once.
#include <QString>

namespace RegKey {
inline const QString Root = QStringLiteral("SOFTWARE\\Moravex");
inline const QString Databases = QStringLiteral("SOFTWARE\\Moravex\\Global\\Databases");
inline const QString Preferences = QStringLiteral("SOFTWARE\\Moravex\\Global\\Preferences");
inline const QString PickLists = QStringLiteral("SOFTWARE\\Moravex\\Global\\PickLists");
inline const QString Settings = QStringLiteral("SOFTWARE\\Moravex\\Global\\Settings");
inline const QString FormPosition = QStringLiteral("SOFTWARE\\Moravex\\FormPosition");
inline const QString FormState = QStringLiteral("SOFTWARE\\Moravex\\FormState");
inline const QString GridInfo = QStringLiteral("SOFTWARE\\Moravex\\GridInfo");
inline const QString Hollimar = QStringLiteral("SOFTWARE\\Moravex\\Hollimar");
} // namespace RegKey

// The settings file in use.
QString SettingsFilePath();

// The stored text up to its first NUL; defaultValue when the key or value is missing or the value
// is not a text. An existing empty text gives the empty text.
QString RegGetString(const QString& key, const QString& valueName, const QString& defaultValue);
// Writes a text value, creating the key (and its parents) when missing.
void RegSetString(const QString& key, const QString& valueName, const QString& value);

// The stored 32-bit number; defaultValue when the key or value is missing or is not a number.
int RegGetDword(const QString& key, const QString& valueName, int defaultValue);
// Writes the number rounded half to even to a 32-bit integer; a number outside that range (or not
// a number at all) is not written.
void RegSetDword(const QString& key, const QString& valueName, double value);

// defaultValue when RegGetString gives the empty text; else True exactly for "True" (case counts).
bool RegGetBool(const QString& key, const QString& valueName, bool defaultValue);
// Writes "True" or "False" as a text value.
void RegSetBool(const QString& key, const QString& valueName, bool value);

// Removes the key with its values and everything below it.
void RegDeleteKey(const QString& key);
