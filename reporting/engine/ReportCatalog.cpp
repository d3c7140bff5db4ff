#include "ReportCatalog.h"

#include "AllProg.h"
#include "Clock.h"
#include "Globals.h"
#include "RecordTypes.h"
#include "ReportLines.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <initializer_list>

QList<ReportCatalogEntry> ReportCatalog;
int ReportCount = 0;

namespace {
struct Word {
    const char* text;
    int value;
};

// The number of the word the trimmed, upper-cased value names; -1 when it names none.
int wordValue(const QString& value, std::initializer_list<Word> words)
{
    const QString word = TrimSpaces(value).toUpper();
    for (const Word& w : words) {
        if (word == QLatin1String(w.text))
            return w.value;
    }
    return -1;
}

// FORM gives the record screen and, with it, the icon of the report list.
struct FormWord {
    int formCode;
    int icon;
};

FormWord formWord(const QString& value)
{
    const int code = wordValue(value, {{"ACCOUNT", 1},
                                       {"BUILDING", 2},
                                       {"LEASE", 3},
                                       {"MILEAGE", 4},
                                       {"MORTGAGE", 5},
                                       {"TENANT", 6},
                                       {"TRANSACTION", 7},
                                       {"UNIT", 8},
                                       {"WORK ORDER", 9},
                                       {"WORKORDER", 9}});
    static const int icons[] = {0, 1, 5, 2, 3, 4, 6, 7, 5, 8};
    return code < 0 ? FormWord{-1, -1} : FormWord{code, icons[code]};
}

int iconWord(const QString& value)
{
    return wordValue(value, {{"ACCOUNT", 1},
                             {"LEASE", 2},
                             {"MILEAGE", 3},
                             {"MORTGAGE", 4},
                             {"BUILDING", 5},
                             {"PROPERTY", 5},
                             {"UNIT", 5},
                             {"TENANT", 6},
                             {"TRANSACTION", 7},
                             {"WORK ORDER", 8}});
}

// The record-type code whose name equals the value as written, ignoring letter case. An empty
// value names nothing, although code 21 has the empty name: it has no records to select.
int recordKindNamed(const QString& value)
{
    if (value.isEmpty())
        return -1;
    const QStringList names = RecordTypeNames.isEmpty() ? recordTypeNameTable() : RecordTypeNames;
    for (int code = 0; code < names.size(); ++code) {
        if (names[code].compare(value, Qt::CaseInsensitive) == 0)
            return code;
    }
    return -1;
}

void setWhenKnown(int& field, int value)
{
    if (value >= 0)
        field = value;
}

QStringList listed(const QString& pattern)
{
    // Without a program folder there is no Reports folder (and never the working folder).
    if (ReportsPath.isEmpty())
        return {};
    QDir dir(ReportsPath);
    return dir.entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void appendFiles(const QString& pattern, int kind)
{
    for (const QString& name : listed(pattern)) {
        if (ReportCount >= MaxReportCount)
            return;
        ReportCatalogEntry entry = NewCatalogEntry(name, kind);
        QStringList lines;
        // An unreadable file keeps its entry as listed.
        if (ReadTextLines(ReportsPath + name, lines))
            ApplyCatalogKeys(entry, lines);
        ReportCatalog.append(entry);
        ++ReportCount;
    }
}
} // namespace

QString ScratchReportName()
{
    return SysReportName.isEmpty() ? QStringLiteral("SysReport") : SysReportName;
}

ReportCatalogEntry NewCatalogEntry(const QString& fileName, int kind)
{
    ReportCatalogEntry entry;
    entry.FileName = fileName;
    entry.Kind = kind;
    if (kind != ReportKind::Scratch)
        entry.Description = QFileInfo(fileName).completeBaseName();
    entry.SelectedYear = QString::number(Clock::today().year());
    return entry;
}

void ApplyCatalogKeys(ReportCatalogEntry& entry, const QStringList& lines)
{
    const bool receipt = entry.Kind == ReportKind::Receipt;
    bool inGeneral = false;
    int formIcon = -1;
    int iconLine = -1;
    for (const QString& text : lines) {
        const ReportLine line = ClassifyReportLine(text, ReportReader::Catalog);
        if (line.Kind == ReportLineKind::Section) {
            inGeneral = line.Section == ReportSection::General;
            continue;
        }
        if (line.Kind != ReportLineKind::Key || !inGeneral)
            continue;
        const QString& key = line.Key;
        const QString& value = line.Value;
        if (key == QLatin1String("DESCRIPTION")) {
            entry.Description = value;
        } else if (key == QLatin1String("NOTES")) {
            entry.Notes = value;
        } else if (key == QLatin1String("FORM")) {
            const FormWord form = formWord(value);
            setWhenKnown(entry.FormCode, form.formCode);
            setWhenKnown(formIcon, form.icon);
        } else if (receipt) {
            continue;
        } else if (key == QLatin1String("TAB") || key == QLatin1String("TYPE")) {
            setWhenKnown(
                entry.Tab,
                wordValue(value, {{"NONE", 0}, {"ALL", 0}, {"DETAIL", 1}, {"FINANCIAL", 2}, {"SUMMARY", 3}}));
        } else if (key == QLatin1String("PRINT")) {
            if (IsTrueText(value))
                entry.Kind = ReportKind::Printable;
        } else if (key == QLatin1String("ICON")) {
            setWhenKnown(iconLine, iconWord(value));
        } else if (key == QLatin1String("SELECTITEM")) {
            setWhenKnown(entry.SelectKind, recordKindNamed(value));
        } else if (key == QLatin1String("DATERANGE")) {
            setWhenKnown(
                entry.DateRange,
                wordValue(value,
                          {{"NONE", 0}, {"CURYEAR", 1}, {"TRAILYEAR", 2}, {"PREVYEAR", 3}, {"SELECT", 4}}));
        } else if (key == QLatin1String("SELECTDETAIL")) {
            entry.SelectDetail = IsTrueText(value);
        } else if (key == QLatin1String("SELECTYEAR")) {
            entry.SelectYear = IsTrueText(value);
        }
    }
    // The icon of a known FORM word stands wherever an ICON line is written.
    setWhenKnown(entry.Icon, formIcon >= 0 ? formIcon : iconLine);
}

void LoadReportCatalog()
{
    ReportCatalog.clear();
    ReportCatalog.append(NewCatalogEntry(ScratchReportName(), ReportKind::Scratch));
    ReportCount = 1;
    appendFiles(QStringLiteral("*.rpt"), ReportKind::Report);
    appendFiles(QStringLiteral("*.rcpt"), ReportKind::Receipt);
}

ReportCatalogEntry* ReportCatalogAt(int reportIndex)
{
    if (reportIndex < 1 || reportIndex > ReportCatalog.size())
        return nullptr;
    return &ReportCatalog[reportIndex - 1];
}

int FindPrintableReport(int formCode)
{
    for (int i = 0; i < ReportCatalog.size(); ++i) {
        if (ReportCatalog[i].FormCode == formCode && ReportCatalog[i].Kind == ReportKind::Printable)
            return i + 1;
    }
    return 0;
}
