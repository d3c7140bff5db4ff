#pragma once
// The main window on a fixture database with a few records of every kind, the clock fixed, the
// settings cleared, no screens of other subsystems, and helpers to drive it as a user does.
#include "../ShellTestSupport.h"
#include "FlexGrid.h"
#include "Preferences.h"
#include "Registry.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"
#include "TestDatabase.h"
#include "frmHollimar.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A record editor as the dispatcher sees it: its Tag holds the record id, it can be dirty and
// then asks before closing, and it writes what happens to it into a shared log.
class FakeEditor : public QWidget {
public:
    FakeEditor(const QString& screen, const QVariantList& args, QStringList* log)
        : m_log(log), m_screen(screen), m_args(args)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        const int id = args.value(0).toInt();
        setProperty("Tag", id != 0 ? QString::number(id) : QString());
        setWindowTitle(screen);
        if (m_log)
            m_log->append(QStringLiteral("open %1 %2").arg(screen).arg(id));
    }
    bool dirty = false;
    QVariantList args() const { return m_args; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (dirty && Prompt({PromptKind::Question, PromptButtons::YesNo, "Whoa!",
                             "Close without saving changes?", PromptAnswer::No}) != PromptAnswer::Yes) {
            if (m_log)
                m_log->append(QStringLiteral("kept %1").arg(property("Tag").toString()));
            event->ignore();
            return;
        }
        if (m_log)
            m_log->append(QStringLiteral("closed %1").arg(property("Tag").toString()));
        event->accept();
    }

private:
    QStringList* m_log;
    QString m_screen;
    QVariantList m_args;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a screen that opens a FakeEditor and returns the count of editors it opened.
    void registerEditor(const QString& screen);
    QList<FakeEditor*> editors() const;

    QAction* action(const QString& name) const;
    void trigger(const QString& name);
    void toolbar(const QString& tag) { window->RunToolbarCommand(tag); }
    QComboBox* combo(const char* name) const;
    // Picks the entry with that text as a user does.
    void pick(const char* comboName, const QString& text);
    FlexGrid* grid() const { return window->Grid(); }
    // The texts of a column (by its caption) in grid order.
    QStringList column(const QString& caption) const;
    int columnOf(const QString& caption) const;
    void clickHeader(const QString& caption);
    // Selects the body row that shows the text in the column.
    void selectRow(const QString& caption, const QString& text);
    QString statusText() const;

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<PromptScript> prompts;
    std::unique_ptr<ProcessRecorder> processes;
    frmHollimar* window = nullptr;
    QStringList log;
    int building = 0, unitA = 0, unitB = 0, tenantA = 0, tenantB = 0, leaseA = 0, leaseB = 0, mortgage = 0;
    int lender = 0, owner = 0;
};
