#pragma once
// A program folder of its own for each wizard test, with the shipped template beside the
// programs, and every way out of the process answered by the test: messages and questions,
// folder dialogs and the start of another program.
#include "Database.h"
#include "DbLocate.h"
#include "DialogScript.h"
#include "Globals.h"
#include "MaintenanceLog.h"
#include "MaintenanceWizard.h"
#include "ProcessRecorder.h"
#include "PromptScript.h"
#include "Registry.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class WizardFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetAppPathForTests(dir.path());
        ASSERT_TRUE(QFile::copy(QStringLiteral(MORAVEX_DDF_SOURCE), AppPath + "Moravex.ddf"));
        RegDeleteKey(RegKey::Databases);
    }
    void TearDown() override
    {
        delete window.data();
        CloseMaintenanceLog();
        db_Close();
        RegDeleteKey(RegKey::Databases);
        InitGlobals(QStringList());
        DbFolder.clear();
        DbFile.clear();
        SetAppPathForTests(QString());
    }

    static void click(QPushButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " is disabled";
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString() << " is hidden";
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QPushButton* next(const MaintenanceWizard* w) { return w->cmdAction(MaintenanceWizard::Next); }
    static QPushButton* previous(const MaintenanceWizard* w)
    {
        return w->cmdAction(MaintenanceWizard::Previous);
    }
    static QString nextTag(const MaintenanceWizard* w) { return next(w)->property("Tag").toString(); }
    // The window as it shows now, into /tmp/<name>.png to be looked at.
    static void grab(QWidget* w, const QString& name)
    {
        QApplication::processEvents();
        w->grab().save("/tmp/" + name + ".png");
    }
    // Lets queued closes and deletions run; true when the window is gone.
    bool windowClosed()
    {
        return QTest::qWaitFor([this] { return window.isNull(); }, 2000);
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QString databaseEntry(const QString& name = QStringLiteral("Default"))
    {
        return RegGetString(RegKey::Databases, name, QStringLiteral("<none>"));
    }
    QStringList promptTitles() const { return script.titles(); }

    QTemporaryDir dir;
    QPointer<QWidget> window;
    DialogScript folders;
    PromptScript script;
    ProcessRecorder processes;
    QList<PromptRequest>& prompts = script.requests;
    std::deque<PromptAnswer>& answers = script.answers;
};
