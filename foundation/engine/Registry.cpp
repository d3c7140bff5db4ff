#include "Registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

namespace {
const QString TextKind = QStringLiteral("sz:");
const QString NumberKind = QStringLiteral("dword:");

// QSettings takes "/" as its group separator, so a "/" inside a key or value name is escaped
// (with "%" escaped first, so the mapping stays one to one). The unnamed value gets "@".
QString encodeName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("@");
    QString n = name;
    n.replace('%', QLatin1String("%25"));
    n.replace('/', QLatin1String("%2F"));
    return n;
}

QStringList keyParts(const QString& key)
{
    QStringList parts;
    for (const QString& part : key.split('\\', Qt::SkipEmptyParts))
        parts.append(encodeName(part));
    return parts;
}

QString joinGroup(const QString& parent, const QString& child)
{
    return parent.isEmpty() ? child : parent + '/' + child;
}

std::optional<QString> findIgnoringCase(const QStringList& names, const QString& wanted)
{
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return std::nullopt;
}

// The group of the key as it is stored (its first writer's letter case). Missing parts are
// appended in the given case when create is set; otherwise a missing part gives nothing.
std::optional<QString> resolveKey(QSettings& s, const QString& key, bool create)
{
    QString group;
    bool found = true;
    for (const QString& part : keyParts(key)) {
        if (found) {
            s.beginGroup(group);
            const std::optional<QString> match = findIgnoringCase(s.childGroups(), part);
            s.endGroup();
            if (match) {
                group = joinGroup(group, *match);
                continue;
            }
            if (!create)
                return std::nullopt;
            found = false;
        }
        group = joinGroup(group, part);
    }
    if (group.isEmpty())
        return std::nullopt;
    return group;
}

// The full settings key of a value, or nothing when the key or the value is missing.
std::optional<QString> findValue(QSettings& s, const QString& key, const QString& valueName)
{
    const std::optional<QString> group = resolveKey(s, key, false);
    if (!group)
        return std::nullopt;
    s.beginGroup(*group);
    const std::optional<QString> name = findIgnoringCase(s.childKeys(), encodeName(valueName));
    s.endGroup();
    if (!name)
        return std::nullopt;
    return *group + '/' + *name;
}

// Reads the stored text of a value when it is of the given kind.
std::optional<QString> readKind(const QString& key, const QString& valueName, const QString& kind)
{
    QSettings s(SettingsFilePath(), QSettings::IniFormat);
    s.sync(); // pick up what another program wrote since this process last looked
    const std::optional<QString> full = findValue(s, key, valueName);
    if (!full)
        return std::nullopt;
    const QVariant v = s.value(*full);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = v.toString();
    if (!text.startsWith(kind))
        return std::nullopt;
    return text.mid(kind.size());
}

void writeValue(const QString& key, const QString& valueName, const QString& stored)
{
    QSettings s(SettingsFilePath(), QSettings::IniFormat);
    s.sync();
    if (const std::optional<QString> existing = findValue(s, key, valueName)) {
        s.setValue(*existing, stored);
    } else if (const std::optional<QString> group = resolveKey(s, key, true)) {
        s.setValue(*group + '/' + encodeName(valueName), stored);
    }
    s.sync();
}
} // namespace

QString SettingsFilePath()
{
    const QString env = qEnvironmentVariable("MORAVEX_SETTINGS");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Moravex/registry.ini");
}

QString RegGetString(const QString& key, const QString& valueName, const QString& defaultValue)
{
    const std::optional<QString> text = readKind(key, valueName, TextKind);
    if (!text)
        return defaultValue;
    const qsizetype nul = text->indexOf(QChar(0));
    return nul < 0 ? *text : text->left(nul);
}

void RegSetString(const QString& key, const QString& valueName, const QString& value)
{
    writeValue(key, valueName, TextKind + value);
}

int RegGetDword(const QString& key, const QString& valueName, int defaultValue)
{
    const std::optional<QString> text = readKind(key, valueName, NumberKind);
    if (!text)
        return defaultValue;
    bool ok = false;
    const int n = text->toInt(&ok);
    return ok ? n : defaultValue;
}

void RegSetDword(const QString& key, const QString& valueName, double value)
{
    if (!std::isfinite(value))
        return;
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return;
    writeValue(key, valueName, NumberKind + QString::number(static_cast<int>(rounded)));
}

bool RegGetBool(const QString& key, const QString& valueName, bool defaultValue)
{
    const QString text = RegGetString(key, valueName, QString());
    if (text.isEmpty())
        return defaultValue;
    return text == QLatin1String("True");
}

void RegSetBool(const QString& key, const QString& valueName, bool value)
{
    RegSetString(key, valueName, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void RegDeleteKey(const QString& key)
{
    QSettings s(SettingsFilePath(), QSettings::IniFormat);
    s.sync();
    if (const std::optional<QString> group = resolveKey(s, key, false)) {
        s.remove(*group);
        s.sync();
    }
}
