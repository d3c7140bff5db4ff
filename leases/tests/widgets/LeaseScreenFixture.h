#pragma once
// The lease screens as a landlord drives them: a new database file, the clock on 03/15/2026, the
// lease defaults of the configuration set, one unit (rent 1,250.00) in a building and one tenant,
// every question answered from the test kit's script.
#include "Clock.h"
#include "Configuration.h"
#include "Database.h"
#include "DatePicker.h"
#include "NoticeRecorder.h"
#include "Preferences.h"
#include "ProgramParts.h"
#include "PromptScript.h"
#include "Recordset.h"
#include "Registry.h"
#include "TestDatabase.h"
#include "TestRows.h"
#include "WindowCloser.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

inline const QDate LeaseToday(2026, 3, 15);

class LeaseScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteKey(RegKey::Root);
        ResetPreferences();
        m_db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
        Clock::setToday(LeaseToday);
        ConfigurationRecord.TermType = QStringLiteral("Year(s)");
        ConfigurationRecord.Term = 1;
        ConfigurationRecord.ExpireOption = QStringLiteral("Renew");
        ConfigurationRecord.OneTimeFee = Currency::fromUnits(50);
        ConfigurationRecord.OneTimeDays = 5;
        ConfigurationRecord.NoticeDays = 30;
        ConfigurationRecord.EvictDays = 20;
        ConfigurationRecord.Discount = Currency();
        ConfigurationRecord.DiscountDays = 0;
        ConfigurationRecord.DefaultRentAccount = 9001;
        ConfigurationRecord.DefaultDepositAccount = 9002;
        m_building = insertRow("Building", "IdBuilding", {{"Address", "3 Quay Street"}});
        m_unit = insertRow("Unit", "IdUnit",
                           {{"IdBuilding", m_building}, {"Unit", "2B"}, {"Status", "Avaliable"}, {"Rent", 1250}});
        m_tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}, {"FirstName", "Amara"}, {"Status", "Approved"}});
    }
    void TearDown() override
    {
        CloseTopLevelWindows();
        DisconnectProgramParts();
        ResetConfigurationRecord();
        Clock::reset();
        m_db.reset();
    }

    // A lease row as the daily run left it today; fields override.
    int addLease(const Fields& overrides = {})
    {
        Fields fields = {{"IdUnit", m_unit},
                         {"IdTenant", m_tenant},
                         {"Status", "Contracted"},
                         {"RentStatus", "OK"},
                         {"TermType", "Month(s)"},
                         {"Term", 12},
                         {"ExpireOption", "MTM"},
                         {"DateActive", "01/01/2026"},
                         {"DateRenewed", "01/01/2026"},
                         {"DateNextDue", "04/01/2026"},
                         {"DateUpdated", "03/15/2026"},
                         {"DateVacating", ""},
                         {"Rent", 1000},
                         {"NoticeDays", 30},
                         {"EvictDays", 20},
                         {"OneTimeDays", 5},
                         {"OneTimeFee", 0},
                         {"DailyFee", 0},
                         {"DailyDays", 0},
                         {"Discount", 0},
                         {"DiscountDays", 0},
                         {"BreakFee", 0}};
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            fields[it.key()] = it.value();
        return insertRow("Lease", "IdLease", fields);
    }

    template <class T = QWidget> static T* child(QWidget* w, const QString& name)
    {
        T* found = w->findChild<T*>(name);
        EXPECT_NE(nullptr, found) << name.toStdString();
        return found;
    }
    static QString text(QWidget* w, const QString& name) { return child<QLineEdit>(w, name)->text(); }
    static DatePicker* date(QWidget* w, const QString& name) { return child<DatePicker>(w, name); }
    static void click(QWidget* w, const QString& name)
    {
        QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
    }
    static QAction* action(QWidget* w, const QString& name) { return child<QAction>(w, name); }
    // Picks the entry of a combo whose item data is id, as a user does with the keyboard.
    static void choose(QComboBox* combo, int id)
    {
        const int index = combo->findData(id);
        ASSERT_GE(index, 0) << id;
        combo->setFocus();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static void type(QWidget* w, const QString& name, const QString& typed)
    {
        auto* edit = child<QLineEdit>(w, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
    }

    static QString field(int idLease, const QString& name)
    {
        return db_GetResult(QStringLiteral("SELECT %1 FROM Lease WHERE IdLease = ?").arg(name), {idLease}).toString();
    }
    static QStringList rentLog(int idLease)
    {
        QStringList lines;
        RecordsetPtr rs = db_OpenRecordset(
            QStringLiteral("SELECT DatePosted, Category, Amount FROM RentLog WHERE IdLease = ? ORDER BY IdRentLog"),
            {idLease});
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            lines << QStringLiteral("%1 %2 %3")
                         .arg(rs->field(QStringLiteral("DatePosted")).toString(),
                              rs->field(QStringLiteral("Category")).toString(),
                              rs->field(QStringLiteral("Amount")).toCurrency().toString());
        return lines;
    }
    QString unitStatus() const
    {
        return db_GetResult(QStringLiteral("SELECT Status FROM Unit WHERE IdUnit = ?"), {m_unit}).toString();
    }
    QString tenantStatus() const
    {
        return db_GetResult(QStringLiteral("SELECT Status FROM Tenant WHERE IdTenant = ?"), {m_tenant}).toString();
    }

    std::unique_ptr<TestDatabase> m_db;
    PromptScript m_prompts;
    int m_building = 0;
    int m_unit = 0;
    int m_tenant = 0;
};
