#pragma once
// The mortgage screens as a user drives them: a fixture database, the clock fixed, the settings
// cleared, every message answered from a script, and helpers that type and click.
#include "Clock.h"
#include "Database.h"
#include "DatePicker.h"
#include "Prompt.h"
#include "Registry.h"
#include "TestDatabase.h"
#include "frmMortgage.h"
#include "frmMortgageAdjust.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

inline const QDate FixtureToday(2026, 3, 15);

class MortgageScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
        RegDeleteKey(RegKey::Root);
        Clock::setToday(FixtureToday);
        m_previous = SetPromptHandler([this](const PromptRequest& r) {
            asked.push_back(r);
            if (answers.empty())
                return r.defaultAnswer;
            const PromptAnswer a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    void TearDown() override
    {
        QList<QPointer<frmMortgage>> screens;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* screen = qobject_cast<frmMortgage*>(w))
                screens << screen;
        qDeleteAll(screens);
        SetPromptHandler(m_previous);
        Clock::reset();
    }

    frmMortgage* open(int id = 0, int building = 0)
    {
        auto* screen = new frmMortgage;
        screen->Setup(id, building);
        return screen;
    }

    template <typename T = QWidget> static T* child(QWidget* screen, const QString& name)
    {
        T* w = screen->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    // Replaces the text as typing does, then leaves the box.
    static void type(QWidget* screen, const QString& name, const QString& text)
    {
        auto* edit = child<QLineEdit>(screen, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        edit->clearFocus();
        QEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(edit, &focusOut);
    }
    static QString text(QWidget* screen, const QString& name) { return child<QLineEdit>(screen, name)->text(); }
    static void click(QWidget* screen, const QString& name)
    {
        QTest::mouseClick(child(screen, name), Qt::LeftButton);
    }
    static void trigger(QWidget* screen, const QString& name)
    {
        auto* action = screen->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }

    // The loan of the task: 100,000 at 5 % over 30 years, first due in January.
    void enterStandardLoan(frmMortgage* screen)
    {
        // The first due date has no change handler of its own: the next term typed takes it in.
        child<DatePicker>(screen, "dpFirstDue")->SetCurrentDate(QDate(2026, 1, 1));
        type(screen, "txtOrig_0", "100000");
        type(screen, "txtOrig_1", "5");
        click(screen, "optOrigPer_12");
        type(screen, "txtOrig_2", "30");
    }

    // A new loan saved through Apply, with Yes at "Verify Save"; returns its id.
    int saveNewLoan(frmMortgage* screen, const QString& account = "A-100")
    {
        type(screen, "txtAccountNumber", account);
        answers.push_back(PromptAnswer::Yes);
        click(screen, "cmdAction_2");
        return screen->RecordId();
    }

    // Runs fn on the adjustment dialog once it is shown modally.
    static void whenAdjustDialogShows(std::function<void(frmMortgageAdjust*)> fn)
    {
        QTimer::singleShot(0, [fn] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<frmMortgageAdjust*>(w); d && d->isVisible()) {
                    fn(d);
                    return;
                }
            }
            ADD_FAILURE() << "the adjustment dialog did not show";
        });
    }

    QStringList askedTexts() const
    {
        QStringList texts;
        for (const PromptRequest& r : asked)
            texts << r.text;
        return texts;
    }

    TestDatabase tdb;
    std::deque<PromptAnswer> answers;
    std::vector<PromptRequest> asked;

private:
    PromptHandler m_previous;
};
