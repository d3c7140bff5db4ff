#include "ReportPlaceholders.h"

#include "Clock.h"
#include "Configuration.h"

#include <QLocale>

namespace {
void replaceAll(QString& text, const char* placeholder, const QString& value)
{
    text.replace(QLatin1String(placeholder), value, Qt::CaseInsensitive);
}

QString textFor(const QString& value, bool forSql)
{
    return forSql ? SqlQuoteInner(value) : value;
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}
} // namespace

QString SqlQuoteInner(const QString& value)
{
    return QString(value).replace('\'', QStringLiteral("''"));
}

QString ReplaceRunPlaceholders(const QString& text, const ReportRunValues& values, bool forSql)
{
    const auto literal = [forSql](const QString& value) { return textFor(value, forSql); };
    QString result = text;
    replaceAll(result, "%SELECTEDID%", QString::number(values.SelectedId));
    replaceAll(result, "%SELECTEDYEAR%", literal(values.SelectedYear));
    replaceAll(result, "%SELECTEDDESCRIPTION%", literal(values.SelectedDescription));
    replaceAll(result, "%STARTDATE%", dateText(values.StartDate));
    replaceAll(result, "%ENDDATE%", dateText(values.EndDate));
    return result;
}

void ExpandTextMacros(QString& text, bool forSql)
{
    const auto literal = [forSql](const QString& value) { return textFor(value, forSql); };
    // One reading of the clock, so the date and the time agree.
    const QDateTime now = Clock::now();
    const QDate today = now.date();
    const ConfigurationRecordType& config = ConfigurationRecord;
    replaceAll(text, "%DAY%", QString::number(today.day()));
    replaceAll(text, "%MONTH%", QString::number(today.month()));
    replaceAll(text, "%MONTHNAME%", literal(QLocale().monthName(today.month(), QLocale::LongFormat)));
    replaceAll(text, "%YEAR%", today.toString(QStringLiteral("yyyy")));
    replaceAll(text, "%DATE%", dateText(today));
    replaceAll(text, "%TIME%", now.time().toString(QStringLiteral("HH:mm:ss")));
    replaceAll(text, "%COMPANYNAME%", literal(config.CompanyName));
    replaceAll(text, "%ADDRESS%", literal(config.Address));
    replaceAll(text, "%CITY%", literal(config.City));
    replaceAll(text, "%STATE%", literal(config.State));
    replaceAll(text, "%ZIP%", literal(config.Zip));
    replaceAll(text, "%PHONE%", literal(config.Phone));
    replaceAll(text, "%FAX%", literal(config.FAX));
    replaceAll(text, "%EMAIL%", literal(config.Email));
    replaceAll(text, "%WEB%", literal(config.Web));
    replaceAll(text, "%COUNTY%", literal(config.DefaultCounty));
}
