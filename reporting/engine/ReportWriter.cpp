#include "ReportWriter.h"

#include "Globals.h"
#include "ReportCatalog.h"
#include "SqlText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
QString oneLine(const QString& line)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return QString(line).replace(breaks, QStringLiteral(" "));
}
} // namespace

QString ScratchReportPath()
{
    return ReportsPath + ScratchReportName();
}

bool WriteReportDefinition(const QString& path, const QStringList& lines, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("The folder %1 cannot be created.").arg(folder));
    QString text;
    for (const QString& line : lines)
        text += oneLine(line) + QStringLiteral("\r\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
    file.write(text.toUtf8());
    if (!file.commit())
        return fail(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
    return true;
}

QStringList ScratchReportLines(const QString& title, const QString& subTitle, const QString& sqlQuery,
                               const QString& tableUnits)
{
    QStringList lines{QStringLiteral("[GENERAL]"), QString(), QStringLiteral("[HEADER]"),
                      QStringLiteral("Title=") + title};
    if (!subTitle.isEmpty())
        lines << QStringLiteral("SubTitle=") + subTitle;
    // The query goes on one line: a "--" comment would swallow everything after it there.
    lines << QString() << QStringLiteral("[DATA]") << QStringLiteral("SQLQuery=") + SqlText::stripComments(sqlQuery)
          << QStringLiteral("ShowTable");
    if (!tableUnits.isEmpty())
        lines << QStringLiteral("TableUnits=") + tableUnits;
    lines << QString() << QStringLiteral("[FOOTER]") << QString();
    return lines;
}

bool WriteScratchReport(const QString& title, const QString& subTitle, const QString& sqlQuery, QString* why,
                        const QString& tableUnits)
{
    if (ReportsPath.isEmpty()) {
        if (why)
            *why = QStringLiteral("The Reports folder is not known.");
        return false;
    }
    return WriteReportDefinition(ScratchReportPath(), ScratchReportLines(title, subTitle, sqlQuery, tableUnits), why);
}
