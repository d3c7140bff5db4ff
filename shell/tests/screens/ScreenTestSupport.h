#pragma once
// What the tests of the configuration, preferences and explorer windows share: a full new
// database in its own program folder, a prompt script, notice recorders, default
// preferences and a clean settings store for window places and pick lists.
#include "../ShellTestSupport.h"

#include "Broadcast.h"
#include "Globals.h"
#include "Preferences.h"
#include "Registry.h"
#include "NoticeRecorder.h"
#include "PromptScript.h"
#include "TestDatabase.h"
#include "WindowCloser.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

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
        // Windows close with the test; their questions take their default answers.
        prompts.answers.clear();
        prompts.onPrompt = nullptr;
        CloseTopLevelWindows();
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
    PromptScript prompts;

private:
    bool m_expert = false;
};
