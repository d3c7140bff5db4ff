// The financial export as the accountant's programs read it: each format byte for byte on one
// transfer, read back by readers written apart from the writer, the export marks, and the
// failures that must mark nothing.
#include "FinExport.h"

#include "Clock.h"
#include "Database.h"
#include "LedgerTestBed.h"
#include "Registry.h"
#include "TestRows.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// RFC 4180: fields separated by commas, a quoted field may hold commas, quotes (doubled) and line
// breaks; records end with CR LF.
QList<QStringList> readCsv(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record << field;
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

// QIF: a "!Type:" header line naming the account kind, then one field a line, its first letter
// naming it, "^" closing a record.
struct QifFile {
    QString type; // what follows "!Type:"; empty when the file does not begin with the header
    QList<QMap<QChar, QString>> records;
};
QifFile readQif(const QByteArray& bytes)
{
    QifFile file;
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("!Type:")))
        file.type = lines.takeFirst().mid(6);
    QMap<QChar, QString> record;
    for (const QString& line : lines) {
        if (line == QLatin1String("^")) {
            file.records << record;
            record.clear();
        } else if (!line.isEmpty()) {
            EXPECT_NE('!', line[0]) << "a header inside the records: " << line.toStdString();
            record[line[0]] = line.mid(1);
        }
    }
    EXPECT_TRUE(record.isEmpty()) << "a record without its closing ^";
    return file;
}

// IIF: header rows "!NAME" give each row kind's columns; a row is read by its kind's header.
QList<QMap<QString, QString>> readIif(const QByteArray& bytes)
{
    QMap<QString, QStringList> headers;
    QList<QMap<QString, QString>> rows;
    for (const QString& line : QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList cells = line.split('\t');
        if (cells[0].startsWith('!')) {
            headers[cells[0].mid(1)] = cells;
            continue;
        }
        const QStringList names = headers.value(cells[0]);
        EXPECT_FALSE(names.isEmpty()) << "no header for " << cells[0].toStdString();
        EXPECT_EQ(names.size(), cells.size()) << line.toStdString();
        QMap<QString, QString> row;
        row["KIND"] = cells[0];
        for (int i = 1; i < cells.size() && i < names.size(); ++i)
            row[names[i]] = cells[i];
        rows << row;
    }
    return rows;
}

class FinExportTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        Clock::setToday(QDate(2026, 3, 31));
        m_transfer = addTransfer(100, "March rent", "Rent");
    }

    // A transaction of amount from the owner account (debit) to the manager account (credit).
    int addTransfer(int amount, const QString& description, const QString& category,
                    const QString& date = "03/15/2026")
    {
        return insertRow("Transactions", "IdTransaction",
                         {{"DateEffective", date},
                          {"Amount", amount},
                          {"Description", description},
                          {"CheckNum", "1001"},
                          {"TaxCategory", category},
                          {"DebitType", 1},
                          {"DebitId", m_owner},
                          {"DebitDesc", "Harbour Lane Holdings"},
                          {"CreditType", 1},
                          {"CreditId", m_manager},
                          {"CreditDesc", "Ostrava Property Care"}});
    }

    FinExportResult exportFor(const QList<int>& accounts, int format, FinExportSettings s = {})
    {
        s.FinType = format;
        if (!s.TransStart.isValid()) {
            s.TransStart = QDate(2026, 3, 1);
            s.TransEnd = QDate(2026, 3, 31);
        }
        return ExportFinTransactions(path(), accounts, s);
    }
    QString path() const { return m_out.filePath("export.txt"); }
    QByteArray written() const { return readAll(path()); }
    bool exported(const char* side) const
    {
        return db_GetResult(QString("SELECT %1Exported FROM Transactions WHERE IdTransaction = ?").arg(side),
                            {m_transfer})
            .toBool();
    }

    QTemporaryDir m_out;
    int m_transfer = 0;
};

TEST_F(FinExportTest, TheTransferInEachFormatByteForByte)
{
    struct Case {
        int format;
        bool forCredit;
        QByteArray expected;
    };
    const Case cases[] = {
        {FinExport::Csv, true,
         "Date,CheckNum,Account,Name,Category,Description,Amount\r\n"
         "03/15/2026,1001,Ostrava Property Care,Harbour Lane Holdings,Rent,March rent,100\r\n"},
        {FinExport::Csv, false,
         "Date,CheckNum,Account,Name,Category,Description,Amount\r\n"
         "03/15/2026,1001,Harbour Lane Holdings,Ostrava Property Care,Rent,March rent,-100\r\n"},
        {FinExport::Qif, true,
         "!Type:Bank\r\nD03/15/2026\r\nT100\r\nN1001\r\nPHarbour Lane Holdings\r\nMMarch rent\r\nLRent\r\n^\r\n"},
        {FinExport::Qif, false,
         "!Type:Bank\r\nD03/15/2026\r\nT-100\r\nN1001\r\nPOstrava Property Care\r\nMMarch rent\r\nLRent\r\n^\r\n"},
        {FinExport::Iif, true,
         "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tCLASS\tAMOUNT\tDOCNUM\tMEMO\tCLEAR\r\n"
         "!SPL\tTRNSTYPE\tDATE\tACCNT\tCLASS\tAMOUNT\tMEMO\r\n"
         "!ENDTRNS\r\n"
         "TRNS\tDEPOSIT\t03/15/2026\tOstrava Property Care\tHarbour Lane Holdings\t\t100\t1001\tMarch rent\tN\r\n"
         "SPL\tDEPOSIT\t03/15/2026\tRent\t\t-100\tMarch rent\r\n"
         "ENDTRNS\r\n"},
        {FinExport::Iif, false,
         "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tCLASS\tAMOUNT\tDOCNUM\tMEMO\tCLEAR\r\n"
         "!SPL\tTRNSTYPE\tDATE\tACCNT\tCLASS\tAMOUNT\tMEMO\r\n"
         "!ENDTRNS\r\n"
         "TRNS\tCHECK\t03/15/2026\tHarbour Lane Holdings\tOstrava Property Care\t\t-100\t1001\tMarch rent\tN\r\n"
         "SPL\tCHECK\t03/15/2026\tRent\t\t100\tMarch rent\r\n"
         "ENDTRNS\r\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db_Execute("UPDATE Transactions SET DebitExported = 0, CreditExported = 0"));
        const FinExportResult r = exportFor({c.forCredit ? m_manager : m_owner}, c.format);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(1, r.records);
        EXPECT_EQ(c.expected, written()) << "format " << c.format << (c.forCredit ? " credit" : " debit");
    }
}

TEST_F(FinExportTest, ReadersWrittenApartFindEveryFieldAndTheAmountsBalance)
{
    addTransfer(0, "Zero, \"quoted\"\ttabbed\r\nsecond line", "Repairs");
    FinExportSettings all;
    all.TransRange = FinExport::AllTransactions;

    ASSERT_TRUE(exportFor({m_manager, m_owner}, FinExport::Csv, all).ok);
    const QList<QStringList> csv = readCsv(written());
    ASSERT_EQ(5, csv.size());
    EXPECT_EQ(QStringList({"Date", "CheckNum", "Account", "Name", "Category", "Description", "Amount"}), csv[0]);
    EXPECT_EQ("Zero  \"quoted\"\ttabbed\r\nsecond line", csv[2][5]);
    EXPECT_EQ("0", csv[2][6]) << "never -0";
    double sum = 0;
    for (int i = 1; i < csv.size(); ++i) {
        ASSERT_EQ(7, csv[i].size());
        sum += csv[i][6].toDouble();
    }
    EXPECT_EQ(0, sum) << "both sides of every transfer were exported";

    ASSERT_TRUE(exportFor({m_manager, m_owner}, FinExport::Iif, all).ok);
    const auto iif = readIif(written());
    ASSERT_EQ(12, iif.size());
    for (int i = 0; i < iif.size(); i += 3) {
        EXPECT_EQ("TRNS", iif[i]["KIND"]);
        EXPECT_EQ("SPL", iif[i + 1]["KIND"]);
        EXPECT_EQ("ENDTRNS", iif[i + 2]["KIND"]);
        EXPECT_EQ(0, iif[i]["AMOUNT"].toDouble() + iif[i + 1]["AMOUNT"].toDouble()) << "TRNS and SPL balance";
        EXPECT_EQ("N", iif[i]["CLEAR"]);
    }
    EXPECT_EQ("Zero  \"quoted\" tabbed  second line", iif[3]["MEMO"]);
    EXPECT_EQ("0", iif[4]["AMOUNT"]);

    ASSERT_TRUE(exportFor({m_manager}, FinExport::Qif, all).ok);
    const auto qif = readQif(written()).records;
    ASSERT_EQ(2, qif.size());
    EXPECT_EQ("100", qif[0]['T']);
    EXPECT_EQ("Harbour Lane Holdings", qif[0]['P']);
    EXPECT_EQ("Zero  \"quoted\" tabbed  second line", qif[1]['M']);
    EXPECT_EQ("Repairs", qif[1]['L']);
}

TEST_F(FinExportTest, AQifFileOpensWithTheTypeOfItsAccount)
{
    const struct {
        const char* accountType;
        const char* header;
    } cases[] = {{"Credit", "CCard"}, {"Bank", "Bank"}, {"Building Manager", "Bank"}, {"", "Bank"}};
    addTransfer(-12, "Refund", "Repairs");
    FinExportSettings all;
    all.TransRange = FinExport::AllTransactions;
    for (const auto& c : cases) {
        ASSERT_TRUE(db_Execute("UPDATE Account SET AccountType = ? WHERE IdAccount = ?",
                               {QString(c.accountType), m_manager}));
        ASSERT_TRUE(exportFor({m_manager}, FinExport::Qif, all).ok);
        const QifFile qif = readQif(written());
        EXPECT_EQ(c.header, qif.type) << c.accountType;
        ASSERT_EQ(2, qif.records.size()) << c.accountType;
        EXPECT_EQ("100", qif.records[0]['T']);
        EXPECT_EQ("-12", qif.records[1]['T']);
    }
    const QifFile empty = [&] {
        FinExportSettings fresh;
        EXPECT_TRUE(exportFor({m_manager}, FinExport::Qif, fresh).ok);
        return readQif(written());
    }();
    EXPECT_EQ("Bank", empty.type) << "a file without records still names its kind";
    EXPECT_TRUE(empty.records.isEmpty());
}

TEST_F(FinExportTest, CsvTextsThatLookLikeFormulasAreWrittenAsText)
{
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"=SUM(A1:A2)", "'=SUM(A1:A2)"}, {"+1 555 0100", "'+1 555 0100"}, {"-deposit", "'-deposit"},
        {"@cmd", "'@cmd"}, {"rent = due", "rent = due"}, {"'quoted", "'quoted"}, {"", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(db_Execute("UPDATE Transactions SET Description = ?, CheckNum = ?, DebitDesc = ?, "
                               "TaxCategory = ?, DebitExported = 0, CreditExported = 0, Amount = -100",
                               {QString(c.text), QString(c.text), QString(c.text), QString(c.text)}));
        ASSERT_TRUE(exportFor({m_manager}, FinExport::Csv).ok);
        const QList<QStringList> csv = readCsv(written());
        ASSERT_EQ(2, csv.size()) << c.text;
        EXPECT_EQ(QStringList({"03/15/2026", c.written, "Ostrava Property Care", c.written, c.written, c.written,
                               "-100"}),
                  csv[1])
            << c.text << ": the amount stays a number";
    }
    // A quoted field keeps its apostrophe inside the quotes.
    ASSERT_TRUE(db_Execute("UPDATE Transactions SET Description = '=\"a\"', CreditExported = 0"));
    ASSERT_TRUE(exportFor({m_manager}, FinExport::Csv).ok);
    EXPECT_TRUE(written().contains(",\"'=\"\"a\"\"\",-100\r\n")) << written().toStdString();
}

TEST_F(FinExportTest, NewTransactionsAreExportedOnceWhenMarked)
{
    ASSERT_TRUE(exportFor({m_manager}, FinExport::Csv).ok);
    EXPECT_TRUE(exported("Credit"));
    EXPECT_FALSE(exported("Debit")) << "only the exported side is marked";
    EXPECT_EQ(0, CountFinTransactions(m_manager, {}));
    EXPECT_EQ(1, CountFinTransactions(m_owner, {}));

    const FinExportResult again = exportFor({m_manager}, FinExport::Csv);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(0, again.records);
    EXPECT_EQ(QByteArray("Date,CheckNum,Account,Name,Category,Description,Amount\r\n"), written());

    FinExportSettings unmarked;
    unmarked.MarkExported = false;
    ASSERT_TRUE(exportFor({m_owner}, FinExport::Csv, unmarked).ok);
    EXPECT_EQ(1, exportFor({m_owner}, FinExport::Csv, unmarked).records) << "unmarked rows go out again";
    EXPECT_FALSE(exported("Debit"));
}

TEST_F(FinExportTest, RangesAndSelfTransfers)
{
    addTransfer(40, "April rent", "Rent", "04/01/2026");
    FinExportSettings range;
    range.TransRange = FinExport::DateRange;
    range.TransStart = range.TransEnd = QDate(2026, 3, 15);
    EXPECT_EQ(1, CountFinTransactions(m_owner, range)) << "a one-day range holds its day";
    range.TransEnd = QDate(2026, 4, 1);
    EXPECT_EQ(2, CountFinTransactions(m_owner, range));

    const int self = insertRow("Transactions", "IdTransaction",
                               {{"DateEffective", "03/20/2026"}, {"Amount", 5}, {"DebitId", m_tenant},
                                {"DebitDesc", "Quill"}, {"CreditId", m_tenant}, {"CreditDesc", "Quill"}});
    ASSERT_NE(0, self);
    const FinExportResult r = exportFor({m_tenant}, FinExport::Csv);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(1, r.records) << "one row, counted once";
    const QList<QStringList> csv = readCsv(written());
    ASSERT_EQ(3, csv.size());
    EXPECT_EQ("5", csv[1][6]);
    EXPECT_EQ("-5", csv[2][6]) << "the deposit first, then the check";
}

TEST_F(FinExportTest, LimitLengthCutsAccountAndCategoryButNotTheName)
{
    addTransfer(7, "Long", "Category of twenty c");
    ASSERT_TRUE(db_Execute("UPDATE Transactions SET CreditDesc = 'Twenty characters ab'"));
    FinExportSettings s;
    s.LimitLength = true;
    ASSERT_TRUE(exportFor({m_manager}, FinExport::Iif, s).ok);
    const auto iif = readIif(written());
    ASSERT_EQ(6, iif.size());
    EXPECT_EQ("Twenty characte", iif[3]["ACCNT"]);
    EXPECT_EQ("Harbour Lane Holdings", iif[3]["NAME"]);
    EXPECT_EQ("Category of twe", iif[4]["ACCNT"]);
}

TEST_F(FinExportTest, RefusalsAndFailuresWriteAndMarkNothing)
{
    FinExportResult r = exportFor({m_manager, m_owner}, FinExport::Qif);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ("Quicken can only export one account at a time, please just check one account.", r.error);
    EXPECT_FALSE(exportFor({}, FinExport::Csv).ok);
    EXPECT_FALSE(QFile::exists(path()));

    // A file in a folder that does not exist cannot be written: nothing is marked, the path is named.
    FinExportSettings s;
    s.FinType = FinExport::Csv;
    const QString missing = m_out.filePath("no such folder/export.csv");
    r = ExportFinTransactions(missing, {m_manager}, s);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(missing)) << r.error.toStdString();
    EXPECT_FALSE(exported("Credit"));

    // An existing file is replaced only by a complete export.
    QFile old(path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    ASSERT_TRUE(exportFor({m_manager}, FinExport::Csv).ok);
    EXPECT_TRUE(written().startsWith("Date,"));
}

TEST_F(FinExportTest, QifAndIifAreWrittenInTheWindowsCodePage)
{
    ASSERT_TRUE(db_Execute("UPDATE Transactions SET Description = ?", {QString::fromUtf8("Caf\u00e9 \u20ac5")}));
    ASSERT_TRUE(exportFor({m_manager}, FinExport::Qif).ok);
    EXPECT_TRUE(written().contains("MCaf\xe9 \x80" "5\r\n"));
    ASSERT_TRUE(db_Execute("UPDATE Transactions SET CreditExported = 0"));
    ASSERT_TRUE(exportFor({m_manager}, FinExport::Csv).ok);
    EXPECT_TRUE(written().contains(QString::fromUtf8("Caf\u00e9 \u20ac5").toUtf8()));
}

TEST_F(FinExportTest, SettingsRoundTripAndUnknownValuesReadAsTheFirst)
{
    RegDeleteKey(FinExportRegistryKey());
    FinExportSettings s = FinExportSettings::Load();
    EXPECT_EQ(QDate(2026, 2, 28), s.TransStart);
    EXPECT_EQ(QDate(2026, 3, 31), s.TransEnd);
    EXPECT_TRUE(s.MarkExported);
    s.FinType = 2;
    s.TransRange = 2;
    s.TransStart = QDate(2025, 1, 2);
    s.LimitLength = true;
    s.Save();
    const FinExportSettings back = FinExportSettings::Load();
    EXPECT_EQ(2, back.FinType);
    EXPECT_EQ(QDate(2025, 1, 2), back.TransStart);
    EXPECT_TRUE(back.LimitLength);
    RegSetDword(FinExportRegistryKey(), "FinType", 7);
    EXPECT_EQ(0, FinExportSettings::Load().FinType);
}

} // namespace
