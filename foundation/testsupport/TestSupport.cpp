#include "TestSupport.h"

#include "Recordset.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

void prepareTestEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("MORAVEX_SETTINGS")) {
        static QTemporaryDir settingsDir;
        qputenv("MORAVEX_SETTINGS", QDir(settingsDir.path()).filePath("registry.ini").toUtf8());
    }
    // A read of a field the recordset lacks is a programming error, silently Null in the programs.
    SetMissingFieldHandler([](const QString& field, const QString& source) {
        ADD_FAILURE() << "the recordset has no field \"" << field.toStdString() << "\" (" << source.toStdString()
                      << ")";
    });
}
