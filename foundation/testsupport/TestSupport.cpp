#include "TestSupport.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

void prepareTestEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("MORAVEX_SETTINGS")) {
        static QTemporaryDir settingsDir;
        qputenv("MORAVEX_SETTINGS", QDir(settingsDir.path()).filePath("registry.ini").toUtf8());
    }
}
