#include "FinExport.h"

#include "Clock.h"
#include "Database.h"
#include "Recordset.h"
#include "Registry.h"
#include "TextCodec.h"
#include "Transaction.h"

#include <QSaveFile>
#include <QStringList>
#include <utility>

namespace {
const QString CrLf = QStringLiteral("\r\n");

int knownOrFirst(int value) { return value >= 0 && value <= 2 ? value : 0; }

QDate storedDate(const QString& valueName, const QDate& fallback)
{
    const QDate date = db_ParseDate(RegGetString(FinExportRegistryKey(), valueName, QString()));
    return date.isValid() ? date : fallback;
}

// Commas would split a CSV field; no format has a use for them inside a field.
QString withoutCommas(const QString& text) { return QString(text).replace(QLatin1Char(','), QLatin1Char(' ')); }

// Tab-separated and line-based formats cannot hold a tab or a line break inside a field.
QString oneLine(const QString& text)
{
    QString out = text;
    for (QChar& ch : out)
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    return out;
}

// A spreadsheet runs a cell that begins with one of these as a formula; the apostrophe makes it
// plain text there and shows nothing of itself.
QString notAFormula(const QString& text)
{
    static const QString starts = QStringLiteral("=+-@");
    return !text.isEmpty() && starts.contains(text[0]) ? QLatin1Char('\'') + text : text;
}

QString csvField(const QString& raw)
{
    const QString text = notAFormula(raw);
    if (!text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The condition of the transactions one account's export takes, with its values bound.
QString selection(int idAccount, const FinExportSettings& s, DbParams& params)
{
    switch (knownOrFirst(s.TransRange)) {
    case FinExport::AllTransactions:
        params = {idAccount, idAccount};
        return QStringLiteral("WHERE (DebitId = ?) OR (CreditId = ?)");
    case FinExport::DateRange:
        params = {idAccount, idAccount, db_SqlDate(s.TransStart), db_SqlDate(s.TransEnd)};
        return QStringLiteral("WHERE ((DebitId = ?) OR (CreditId = ?)) AND (DateValue(DateEffective) >= ?) "
                              "AND (DateValue(DateEffective) <= ?)");
    default:
        params = {idAccount, idAccount};
        return QStringLiteral("WHERE ((DebitId = ?) AND (DebitExported = 0)) OR ((CreditId = ?) AND "
                              "(CreditExported = 0))");
    }
}

struct Mark {
    int idTransaction;
    bool credit;
};

bool markExported(const QList<Mark>& marks, QString& why)
{
    Transaction tx;
    for (const Mark& m : marks) {
        const QString sql = m.credit
                                ? QStringLiteral("UPDATE Transactions SET CreditExported = 1 WHERE IdTransaction = ?")
                                : QStringLiteral("UPDATE Transactions SET DebitExported = 1 WHERE IdTransaction = ?");
        if (!db_Execute(sql, {m.idTransaction})) {
            why = db_LastError();
            return false;
        }
    }
    if (!tx.commit()) {
        why = db_LastError();
        return false;
    }
    return true;
}
} // namespace

QString FinExportRegistryKey() { return RegKey::Hollimar + QStringLiteral("\\FinExport"); }

FinExportSettings FinExportSettings::Load()
{
    const QString key = FinExportRegistryKey();
    FinExportSettings s;
    s.FinType = knownOrFirst(RegGetDword(key, QStringLiteral("FinType"), 0));
    s.TransRange = knownOrFirst(RegGetDword(key, QStringLiteral("TransRange"), 0));
    const QDate today = Clock::today();
    s.TransStart = storedDate(QStringLiteral("TransStart"), today.addMonths(-1));
    s.TransEnd = storedDate(QStringLiteral("TransEnd"), today);
    s.MarkExported = RegGetBool(key, QStringLiteral("MarkExported"), true);
    s.ShowCount = RegGetBool(key, QStringLiteral("ShowCount"), true);
    s.LimitLength = RegGetBool(key, QStringLiteral("LimitLength"), false);
    s.SortedColumn = RegGetDword(key, QStringLiteral("SortedColumn"), 1);
    s.SortOrder = RegGetDword(key, QStringLiteral("SortOrder"), 0);
    s.LastFileName = RegGetString(key, QStringLiteral("LastFileName"), QString());
    return s;
}

void FinExportSettings::Save() const
{
    const QString key = FinExportRegistryKey();
    RegSetDword(key, QStringLiteral("FinType"), FinType);
    RegSetDword(key, QStringLiteral("TransRange"), TransRange);
    RegSetString(key, QStringLiteral("TransStart"), db_DateText(TransStart));
    RegSetString(key, QStringLiteral("TransEnd"), db_DateText(TransEnd));
    RegSetBool(key, QStringLiteral("MarkExported"), MarkExported);
    RegSetBool(key, QStringLiteral("ShowCount"), ShowCount);
    RegSetBool(key, QStringLiteral("LimitLength"), LimitLength);
    RegSetDword(key, QStringLiteral("SortedColumn"), SortedColumn);
    RegSetDword(key, QStringLiteral("SortOrder"), SortOrder);
    if (!LastFileName.isEmpty())
        RegSetString(key, QStringLiteral("LastFileName"), LastFileName);
}

QString FinExportExtension(int finType)
{
    static const char* const ext[] = {"csv", "qif", "iif"};
    return QString::fromLatin1(ext[knownOrFirst(finType)]);
}

QString FinExportFilter(int finType)
{
    static const char* const filter[] = {"CSV - Comma Delimited (*.csv)|*.csv",
                                         "QIF - Quicken Interchange Format (*.qif)|*.qif",
                                         "IIF - QuickBooks Import/Export Interchange File (*.iif)|*.iif"};
    return QString::fromLatin1(filter[knownOrFirst(finType)]);
}

QString FinExportHeader(int finType, const QString& accountType)
{
    switch (knownOrFirst(finType)) {
    case FinExport::Qif:
        return (accountType.trimmed().compare(QLatin1String("Credit"), Qt::CaseInsensitive) == 0
                    ? QStringLiteral("!Type:CCard")
                    : QStringLiteral("!Type:Bank")) +
               CrLf;
    case FinExport::Iif:
        return QStringList{QStringLiteral("!TRNS"), QStringLiteral("TRNSTYPE"), QStringLiteral("DATE"),
                           QStringLiteral("ACCNT"), QStringLiteral("NAME"), QStringLiteral("CLASS"),
                           QStringLiteral("AMOUNT"), QStringLiteral("DOCNUM"), QStringLiteral("MEMO"),
                           QStringLiteral("CLEAR")}
                   .join(QLatin1Char('\t')) +
               CrLf +
               QStringList{QStringLiteral("!SPL"), QStringLiteral("TRNSTYPE"), QStringLiteral("DATE"),
                           QStringLiteral("ACCNT"), QStringLiteral("CLASS"), QStringLiteral("AMOUNT"),
                           QStringLiteral("MEMO")}
                   .join(QLatin1Char('\t')) +
               CrLf + QStringLiteral("!ENDTRNS") + CrLf;
    default:
        return QStringLiteral("Date,CheckNum,Account,Name,Category,Description,Amount") + CrLf;
    }
}

QString FinAmountText(Currency amount) { return amount.isZero() ? QStringLiteral("0") : amount.toString(); }

QString FormatExportRecord(const ExportRecord& record, int finType, bool limitLength)
{
    const int format = knownOrFirst(finType);
    const auto clean = [format](const QString& text) {
        const QString t = withoutCommas(text);
        return format == FinExport::Csv ? csvField(t) : oneLine(t);
    };
    QString account = record.account;
    QString category = record.category;
    if (limitLength) {
        account = account.left(FinExport::LimitedLength);
        category = category.left(FinExport::LimitedLength);
    }
    const QString checkNum = clean(record.checkNum);
    const QString name = clean(record.name);
    const QString description = clean(record.description);
    account = clean(account);
    category = clean(category);
    const QString amount = FinAmountText(record.amount);

    switch (format) {
    case FinExport::Qif:
        return QLatin1Char('D') + record.date + CrLf + QLatin1Char('T') + amount + CrLf + QLatin1Char('N') +
               checkNum + CrLf + QLatin1Char('P') + name + CrLf + QLatin1Char('M') + description + CrLf +
               QLatin1Char('L') + category + CrLf + QLatin1Char('^') + CrLf;
    case FinExport::Iif: {
        const QString tab = QStringLiteral("\t");
        return QStringList{QStringLiteral("TRNS"), record.type, record.date, account, name, QString(), amount,
                           checkNum, description, QStringLiteral("N")}
                   .join(tab) +
               CrLf +
               QStringList{QStringLiteral("SPL"), record.type, record.date, category, QString(),
                           FinAmountText(-record.amount), description}
                   .join(tab) +
               CrLf + QStringLiteral("ENDTRNS") + CrLf;
    }
    default:
        return QStringList{record.date, checkNum, account, name, category, description, amount}.join(
                   QLatin1Char(',')) +
               CrLf;
    }
}

int CountFinTransactions(int idAccount, const FinExportSettings& settings)
{
    DbParams params;
    const QString where = selection(idAccount, settings, params);
    const DbValue count = db_GetResult(QStringLiteral("SELECT Count(*) AS Result FROM Transactions ") + where, params);
    return count.isNull() ? 0 : count.toInt();
}

FinExportResult ExportFinTransactions(const QString& path, const QList<int>& accounts,
                                      const FinExportSettings& settings)
{
    FinExportResult result;
    const int format = knownOrFirst(settings.FinType);
    if (accounts.isEmpty()) {
        result.error = QStringLiteral("No accounts selected for export.");
        return result;
    }
    if (format == FinExport::Qif && accounts.size() > 1) {
        result.error = QStringLiteral("Quicken can only export one account at a time, please just check one account.");
        return result;
    }

    const QString accountType =
        format == FinExport::Qif
            ? db_GetResult(QStringLiteral("SELECT AccountType FROM Account WHERE IdAccount = ?"), {accounts.first()})
                  .toString()
            : QString();
    QString text = FinExportHeader(format, accountType);
    QList<Mark> marks;
    for (const int id : accounts) {
        DbParams params;
        const QString where = selection(id, settings, params);
        auto rs = db_OpenRecordset(QStringLiteral("SELECT IdTransaction, DateEffective, CheckNum, DebitId, CreditId, "
                                                  "DebitDesc, CreditDesc, TaxCategory, Description, Amount "
                                                  "FROM Transactions ") +
                                       where + QStringLiteral(" ORDER BY rowid"),
                                   params);
        if (!rs) {
            result.error = QStringLiteral("The transactions could not be read: ") + db_LastError();
            return result;
        }
        for (; !rs->IsEOF(); rs->MoveNext()) {
            ++result.records;
            const int idTransaction = rs->field(QStringLiteral("IdTransaction")).toInt();
            const QDate date = rs->field(QStringLiteral("DateEffective")).toDate();
            ExportRecord r;
            r.date = date.isValid() ? db_DateText(date) : rs->field(QStringLiteral("DateEffective")).toString();
            r.checkNum = rs->field(QStringLiteral("CheckNum")).toString();
            r.category = rs->field(QStringLiteral("TaxCategory")).toString();
            r.description = rs->field(QStringLiteral("Description")).toString();
            const Currency amount = rs->field(QStringLiteral("Amount")).toCurrency();
            const QString debitDesc = rs->field(QStringLiteral("DebitDesc")).toString();
            const QString creditDesc = rs->field(QStringLiteral("CreditDesc")).toString();
            if (rs->field(QStringLiteral("CreditId")).toInt() == id) {
                r.type = QStringLiteral("DEPOSIT");
                r.account = creditDesc;
                r.name = debitDesc;
                r.amount = amount;
                text += FormatExportRecord(r, format, settings.LimitLength);
                marks.append({idTransaction, true});
            }
            if (rs->field(QStringLiteral("DebitId")).toInt() == id) {
                r.type = QStringLiteral("CHECK");
                r.account = debitDesc;
                r.name = creditDesc;
                r.amount = -amount;
                text += FormatExportRecord(r, format, settings.LimitLength);
                marks.append({idTransaction, false});
            }
        }
    }

    // Bookkeeping programs read IIF and QIF in the Windows code page.
    const QByteArray bytes = format == FinExport::Csv ? text.toUtf8() : EncodeWindows1252(text);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.error = QStringLiteral("The export file could not be written:\r\n") + path + QStringLiteral("\r\n") +
                       file.errorString();
        return result;
    }
    QString why;
    if (settings.MarkExported && !marks.isEmpty() && !markExported(marks, why)) {
        result.error = QStringLiteral("The export file was written, but the exported transactions could not be "
                                      "marked as exported:\r\n") +
                       why;
        return result;
    }
    result.ok = true;
    return result;
}
