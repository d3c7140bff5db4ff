#include "ReportPlaceholders.h"
#include "Clock.h"
#include "Configuration.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(ReportPlaceholders, RunPlaceholdersInAnyCaseEveryOccurrence)
{
    ReportRunValues v;
    v.SelectedId = 4711;
    v.SelectedYear = "2023";
    v.SelectedDescription = "O'Neil, 12 Main St";
    v.StartDate = QDate(2023, 1, 5);
    v.EndDate = QDate(2023, 12, 31);
    const struct {
        const char* text;
        bool forSql;
        const char* expected;
    } cases[] = {
        {"Lease %SelectedId% (%selectedid%)", false, "Lease 4711 (4711)"},
        {"%STARTDATE% to %EndDate%, %SELECTEDYEAR%", false, "01/05/2023 to 12/31/2023, 2023"},
        {"For %selecteddescription%", false, "For O'Neil, 12 Main St"},
        {"WHERE Name = '%SELECTEDDESCRIPTION%' AND Id = %SELECTEDID%", true,
         "WHERE Name = 'O''Neil, 12 Main St' AND Id = 4711"},
        {"%LOOPID% %DATE% %SELECTED% 100%", false, "%LOOPID% %DATE% %SELECTED% 100%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceRunPlaceholders(c.text, v, c.forSql), QString::fromLatin1(c.expected)) << c.text;

    const ReportRunValues none;
    EXPECT_EQ(ReplaceRunPlaceholders("[%SELECTEDID%|%STARTDATE%|%SELECTEDDESCRIPTION%]", none, false),
              "[0||]");
}

TEST(ReportPlaceholders, TextMacrosFromTheClockAndTheConfiguration)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    ResetConfigurationRecord();
    ConfigurationRecord.CompanyName = "Acme Rentals";
    ConfigurationRecord.Address = "1 Main St";
    ConfigurationRecord.City = "Springfield";
    ConfigurationRecord.State = "IL";
    ConfigurationRecord.Zip = "62701";
    ConfigurationRecord.Phone = "555-0100";
    ConfigurationRecord.FAX = "555-0101";
    ConfigurationRecord.Mobile = "555-0102";
    ConfigurationRecord.Email = "office@example.com";
    ConfigurationRecord.Web = "www.example.com";
    ConfigurationRecord.DefaultCounty = "Sangamon";

    QString text =
        "%day%.%MONTH%.%Year% %MonthName% %DATE% %TIME% | %CompanyName%, %ADDRESS%, %CITY%, %STATE% "
        "%ZIP% | %PHONE% %FAX% %MOBILE% | %EMAIL% %WEB% | %COUNTY% %county%";
    ExpandTextMacros(text);

    Clock::reset();
    ResetConfigurationRecord();
    QLocale::setDefault(saved);
    EXPECT_EQ(text, "5.3.2024 March 03/05/2024 07:08:09 | Acme Rentals, 1 Main St, Springfield, IL 62701 | "
                    "555-0100 555-0101 %MOBILE% | office@example.com www.example.com | Sangamon Sangamon");
}
