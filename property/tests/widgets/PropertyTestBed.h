#pragma once
// The property screens on a fixture database, driven as a user drives them: the screens joined
// to the dispatcher, every question answered from a script (else by its default) and kept, the
// change notices recorded, the settings cleared, and every window closed afterwards.
#include "Configuration.h"
#include "Database.h"
#include "NoticeRecorder.h"
#include "Preferences.h"
#include "Prompt.h"
#include "PropertyScreens.h"
#include "RecordDispatcher.h"
#include "Registry.h"
#include "ScreenRegistry.h"
#include "TestDatabase.h"
#include "TestRows.h"

#include "WindowCloser.h"

#include <QApplication>
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QSet>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

class PropertyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteKey(RegKey::Root);
        ResetPreferences();
        ClearScreens();
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(db->isOpen()) << db->error().toStdString();
        ConnectPropertyScreens();
        m_previous = SetPromptHandler([this](const PromptRequest& request) {
            prompts.push_back(request);
            if (answers.empty())
                return request.defaultAnswer;
            const PromptAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void TearDown() override
    {
        closeAll();
        SetPromptHandler(m_previous);
        ClearScreens();
        notices.reset();
        db.reset();
        ResetPreferences();
    }

    // Every window is dropped without questions; menus and drop-downs go with their owners.
    static void closeAll() { CloseTopLevelWindows(); }
    // The open window of that object name, the last opened when there are several.
    template <class T> static T* window(const QString& name)
    {
        T* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible())
                if (auto* t = qobject_cast<T*>(w))
                    found = t;
        }
        return found;
    }
    template <class T = QWidget> static T* control(QWidget* screen, const QString& name)
    {
        T* c = screen->findChild<T*>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    static void click(QWidget* screen, const QString& button)
    {
        auto* b = control<QPushButton>(screen, button);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isEnabled()) << button.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Replaces a box's text by typing it, as a user does.
    static void type(QWidget* screen, const QString& box, const QString& text)
    {
        auto* edit = control<QLineEdit>(screen, box);
        ASSERT_TRUE(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Picks the combo's entry with that text as a user does.
    static void pick(QWidget* screen, const QString& comboName, const QString& text)
    {
        auto* combo = control<QComboBox>(screen, comboName);
        ASSERT_TRUE(combo);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QStringList promptTexts() const
    {
        QStringList texts;
        for (const PromptRequest& r : prompts)
            texts << r.text;
        return texts;
    }
    static void grab(QWidget* w, const QString& name)
    {
        w->grab().save(QStringLiteral("/tmp/i25_%1.png").arg(name));
    }
    // The Alt letters of a window's buttons and top menus, lower case, one per command.
    static QStringList altKeys(QWidget* screen)
    {
        QStringList texts, keys;
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
            texts << b->text();
        if (auto* bar = screen->findChild<QMenuBar*>())
            for (QAction* a : bar->actions())
                texts << a->text();
        for (const QString& text : texts) {
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            if (at >= 0 && at + 1 < text.size())
                keys << text.mid(at + 1, 1).toLower();
        }
        return keys;
    }
    static DbValue value(const QString& sql, const DbParams& params) { return db_GetResult(sql, params); }
    void listen() { notices = std::make_unique<NoticeRecorder>(); }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<NoticeRecorder> notices;
    std::vector<PromptRequest> prompts;
    std::deque<PromptAnswer> answers;

private:
    PromptHandler m_previous;
};
