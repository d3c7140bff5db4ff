#include "ReportPlaceholders.h"

#include "Clock.h"
#include "Configuration.h"

#include <QLocale>

namespace {
void replaceAll(QString& text, const char* placeholder, const QString& value)
{
    text.replace(QLatin1String(placeholder), value, Qt::CaseInsensitive);
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}
} // namespace

QString ReplaceRunPlaceholders(const QString& text, const ReportRunValues& values, bool forSql)
{
    const auto literal = [forSql](QString value) {
        return forSql ? value.replace('\'', QStringLiteral("''")) : value;
    };
    QString result = text;
    replaceAll(result, "%SELECTEDID%", QString::number(values.SelectedId));
    replaceAll(result, "%SELECTEDYEAR%", literal(values.SelectedYear));
    replaceAll(result, "%SELECTEDDESCRIPTION%", literal(values.SelectedDescription));
    replaceAll(result, "%STARTDATE%", dateText(values.StartDate));
    replaceAll(result, "%ENDDATE%", dateText(values.EndDate));
    return result;
}

void ExpandTextMacros(QString& text)
{
    // One reading of the clock, so the date and the time agree.
    const QDateTime now = Clock::now();
    const QDate today = now.date();
    const ConfigurationRecordType& config = ConfigurationRecord;
    replaceAll(text, "%DAY%", QString::number(today.day()));
    replaceAll(text, "%MONTH%", QString::number(today.month()));
    replaceAll(text, "%MONTHNAME%", QLocale().monthName(today.month(), QLocale::LongFormat));
    replaceAll(text, "%YEAR%", today.toString(QStringLiteral("yyyy")));
    replaceAll(text, "%DATE%", dateText(today));
    replaceAll(text, "%TIME%", now.time().toString(QStringLiteral("HH:mm:ss")));
    replaceAll(text, "%COMPANYNAME%", config.CompanyName);
    replaceAll(text, "%ADDRESS%", config.Address);
    replaceAll(text, "%CITY%", config.City);
    replaceAll(text, "%STATE%", config.State);
    replaceAll(text, "%ZIP%", config.Zip);
    replaceAll(text, "%PHONE%", config.Phone);
    replaceAll(text, "%FAX%", config.FAX);
    replaceAll(text, "%EMAIL%", config.Email);
    replaceAll(text, "%WEB%", config.Web);
    replaceAll(text, "%COUNTY%", config.DefaultCounty);
}
