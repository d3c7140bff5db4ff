#pragma once
// What the tests that open every window of Hollimar start from: settings of their own, a new
// database, scripted answers to questions, file dialogs and started programs; after each test
// every window is closed and the screens registered are forgotten.
#include "DialogScript.h"
#include "HollimarParts.h"
#include "LeaseScreens.h"
#include "LedgerScreens.h"
#include "MortgageScreens.h"
#include "ProcessRecorder.h"
#include "PromptScript.h"
#include "PropertyScreens.h"
#include "ScreenRegistry.h"
#include "SettingsScope.h"
#include "TestDatabase.h"
#include "WindowCloser.h"

#include <gtest/gtest.h>
#include <memory>

class SuiteWindowTest : public ::testing::Test {
protected:
    // A fixture that adds to it calls this first and stops on HasFatalFailure().
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(db->isOpen()) << db->error().toStdString();
    }
    void TearDown() override
    {
        CloseTopLevelWindows();
        ClearScreens();
        db.reset();
    }

    // Every screen Hollimar opens by name, as its program registers them.
    static void ConnectHollimarScreens()
    {
        ConnectHollimarParts();
        ConnectPropertyScreens();
        ConnectLedgerScreens();
        RegisterMortgageScreens();
        ConnectLeaseScreens();
    }

    SettingsScope settings;
    std::unique_ptr<TestDatabase> db;
    PromptScript prompts;
    DialogScript dialogs;
    ProcessRecorder processes;
};
