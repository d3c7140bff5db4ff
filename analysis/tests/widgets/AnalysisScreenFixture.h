#pragma once
// What the tests of Quintaro's windows share beyond the shell's screen fixture (a full new
// database in its own program folder, a prompt handler that answers, windows closed after each
// test): typing into fields and leaving them the way a user does, and grabbing a window to a
// picture.
#include "screens/ScreenTestSupport.h"

#include "Configuration.h"

#include <QLineEdit>
#include <QTest>

class AnalysisScreenTest : public ScreenTest {
protected:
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
};
