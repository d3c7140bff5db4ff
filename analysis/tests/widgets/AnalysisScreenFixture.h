#pragma once
// What the tests of Quintaro's windows share: a full new database in its own program folder, a
// prompt handler that answers and remembers, and helpers that type into fields and leave them
// the way a user does, and grab a window to a picture.
#include "ShellTestSupport.h"

#include "Broadcast.h"
#include "Configuration.h"
#include "Preferences.h"
#include "Registry.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

class AnalysisScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isOpen()) << db.error().toStdString();
        ResetPreferences();
        for (const QString& key : {RegKey::FormPosition, RegKey::FormState})
            RegDeleteKey(key);
    }
    void TearDown() override
    {
        prompts.answers.clear();
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->parentWidget())
                windows << w;
        }
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetPreferences();
    }

    template <class T = QWidget> static T* child(QWidget* window, const char* name)
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, found) << name;
        return found;
    }
    // Shows the window and makes it the active one, so focus moves as it does for a user.
    static void activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        window->raise();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Clicks into the field, replaces its text by typing, and leaves it with Tab.
    static void typeAndLeave(QLineEdit* field, const QString& text)
    {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // Grabs the window to a picture in the temporary folder, for a look by eye.
    static void grab(QWidget* window, const QString& name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QStringLiteral("/tmp/") + name + QStringLiteral(".png")));
    }

    TestDatabase db;
    PromptLog prompts;
};
