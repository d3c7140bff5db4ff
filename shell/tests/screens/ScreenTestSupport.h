#pragma once
// What the tests of the configuration, preferences and explorer windows share: a full new
// database in its own program folder, a prompt handler that answers, a notice log, default
// preferences and a clean settings store for window places and pick lists.
#include "../ShellTestSupport.h"

#include "Broadcast.h"
#include "Globals.h"
#include "Preferences.h"
#include "Registry.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

struct Notice {
    int dbType, action, id;
    bool operator==(const Notice&) const = default;
};

inline void PrintTo(const Notice& n, std::ostream* os)
{
    *os << "(" << n.dbType << "," << n.action << "," << n.id << ")";
}

class NoticeLog : public UpdateReceiver {
public:
    NoticeLog() { RegisterReceiver(this); }
    void NotifyUpdate(int dbType, int Action, int Id) override
    {
        heard.push_back({dbType, Action, Id});
        if (onNotice)
            onNotice(dbType);
    }
    std::vector<Notice> heard;
    std::function<void(int dbType)> onNotice;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isOpen()) << db.error().toStdString();
        ResetPreferences();
        m_expert = ExpertMode;
        for (const QString& key :
             {RegKey::FormPosition, RegKey::FormState, RegKey::PickLists, RegKey::Preferences})
            RegDeleteKey(key);
    }
    void TearDown() override
    {
        // Windows close with the test; their questions are answered Yes. Only windows without a
        // parent: a menu or a list's drop-down is a window too, but its owner deletes it, and
        // deleting it first leaves the owner a dangling pointer (the list set's order is random).
        prompts.answers.clear();
        prompts.onPrompt = nullptr;
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->parentWidget())
                windows << w;
        }
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ExpertMode = m_expert;
        ResetPreferences();
    }

    static void exec(const QString& sql, const DbParams& params = {})
    {
        ASSERT_TRUE(db_Execute(sql, params)) << sql.toStdString() << ": " << db_LastError().toStdString();
    }
    static DbValue value(const QString& sql, const DbParams& params = {})
    {
        return db_GetResult(sql, params);
    }

    template <class T> static T* child(QWidget* window, const char* name)
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    TestDatabase db;
    PromptLog prompts;

private:
    bool m_expert = false;
};
