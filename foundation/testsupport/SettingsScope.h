#pragma once
// Points the settings store at a file of its own for as long as the object lives, so values never
// leak from one test into the next.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

class SettingsScope {
public:
    SettingsScope() : m_saved(qgetenv("MORAVEX_SETTINGS")) { use(file()); }
    ~SettingsScope() { qputenv("MORAVEX_SETTINGS", m_saved); }
    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;

    // The folder the file lives in, free for the test's other files too.
    const QTemporaryDir& dir() const { return m_dir; }
    QString file() const { return m_dir.filePath(QStringLiteral("registry.ini")); }
    static void use(const QString& path) { qputenv("MORAVEX_SETTINGS", path.toUtf8()); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};
