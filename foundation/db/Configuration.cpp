#include "Configuration.h"

#include "Broadcast.h"
#include "Clock.h"
#include "Database.h"
#include "Globals.h"

#include <utility>
#include <variant>
#include <vector>

ConfigurationRecordType ConfigurationRecord;

namespace {
using Record = ConfigurationRecordType;
using Member =
    std::variant<QString Record::*, int Record::*, Currency Record::*, bool Record::*, float Record::*>;

struct Binding {
    const char* field;
    Member member;
};

// The members in the order they load, each from the field of the same name.
const std::vector<Binding>& bindings()
{
    static const std::vector<Binding> list = {
        {"CompanyName", &Record::CompanyName},
        {"Address", &Record::Address},
        {"City", &Record::City},
        {"State", &Record::State},
        {"Zip", &Record::Zip},
        {"Phone", &Record::Phone},
        {"FAX", &Record::FAX},
        {"Mobile", &Record::Mobile},
        {"Email", &Record::Email},
        {"Web", &Record::Web},
        {"DefaultCounty", &Record::DefaultCounty},
        {"DefaultState", &Record::DefaultState},
        {"DefaultDepositAccount", &Record::DefaultDepositAccount},
        {"DefaultRentAccount", &Record::DefaultRentAccount},
        {"DefaultMortgagee", &Record::DefaultMortgagee},
        {"DefaultMortgageAccount", &Record::DefaultMortgageAccount},
        {"TermType", &Record::TermType},
        {"Term", &Record::Term},
        {"ExpireOption", &Record::ExpireOption},
        {"Discount", &Record::Discount},
        {"DiscountDays", &Record::DiscountDays},
        {"OneTimeFee", &Record::OneTimeFee},
        {"OneTimeDays", &Record::OneTimeDays},
        {"DailyFee", &Record::DailyFee},
        {"DailyDays", &Record::DailyDays},
        {"EvictDays", &Record::EvictDays},
        {"BreakFee", &Record::BreakFee},
        {"NoticeDays", &Record::NoticeDays},
        {"ShowAllAccounts", &Record::ShowAllAccounts},
        {"KeepAlerts", &Record::KeepAlerts},
        {"AssociateDocs", &Record::AssociateDocs},
        {"DocDirectory", &Record::DocDirectory},
        {"FileDirectory", &Record::FileDirectory},
        {"CFAExp1", &Record::CFAExp1},
        {"CFAExp2", &Record::CFAExp2},
        {"CFAExp3", &Record::CFAExp3},
        {"CFAExp4", &Record::CFAExp4},
        {"NoteScoreTable", &Record::NoteScoreTable},
        {"NoteCreditWeight", &Record::NoteCreditWeight},
        {"NoteOnTimeWeight", &Record::NoteOnTimeWeight},
        {"NoteEquityWeight", &Record::NoteEquityWeight},
        {"CFASaleExpense", &Record::CFASaleExpense},
        {"CFADownPayment", &Record::CFADownPayment},
        {"CFASaleCAP", &Record::CFASaleCAP},
        {"CFAMgmtFee", &Record::CFAMgmtFee},
        {"CFAExpEscalator", &Record::CFAExpEscalator},
        {"CFARentIncEscalator", &Record::CFARentIncEscalator},
        {"CFAVacancyRate", &Record::CFAVacancyRate},
    };
    return list;
}

void assign(Record& record, const Member& member, const DbValue& value)
{
    std::visit(
        [&](auto pointer) {
            using T = std::remove_reference_t<decltype(record.*pointer)>;
            if constexpr (std::is_same_v<T, QString>)
                record.*pointer = value.toString();
            else if constexpr (std::is_same_v<T, int>)
                record.*pointer = value.toInt();
            else if constexpr (std::is_same_v<T, Currency>)
                record.*pointer = value.toCurrency();
            else if constexpr (std::is_same_v<T, bool>)
                record.*pointer = value.toBool();
            else
                record.*pointer = static_cast<float>(value.toDouble());
        },
        member);
}

int minutesSince2000()
{
    const QDateTime start(QDate(2000, 1, 1), QTime(0, 0));
    return static_cast<int>(start.secsTo(Clock::now()) / 60);
}

using Defaults = std::vector<std::pair<const char*, DbValue>>;

// Written for a new database.
Defaults newDatabaseDefaults()
{
    return {
        {"CompanyName", "Your Company Name"},
        {"Address", "123 Main Street"},
        {"City", "Beverly Hills"},
        {"State", "CA"},
        {"Zip", "90210"},
        {"Phone", "800-555-1212"},
        {"FAX", "888-555-1212"},
        {"Mobile", "312-555-1212"},
        {"Email", DefaultConfigurationEmail},
        {"Web", DefaultConfigurationWeb},
        {"TaxIDFed", "123-56-6789"},
        {"TaxIDState", "12345678"},
        {"NextId", minutesSince2000()},
        {"DefaultCounty", ""},
        {"DefaultState", ""},
        {"DefaultDepositAccount", 0},
        {"DefaultRentAccount", 0},
        {"DefaultMortgageAccount", 0},
        {"DefaultMortgagee", 0},
        {"TermType", "Month(s)"},
        {"Term", 12},
        {"ExpireOption", "MTM"},
        {"Discount", Currency::fromUnits(50)},
        {"DiscountDays", 5},
        {"OneTimeFee", Currency::fromUnits(50)},
        {"OneTimeDays", 5},
        {"DailyFee", Currency()},
        {"DailyDays", 10},
        {"EvictDays", 15},
        {"BreakFee", Currency()},
        {"NoticeDays", 30},
        {"ShowAllAccounts", false},
        {"KeepAlerts", 15},
    };
}

// Written for a new database and for one upgraded from a schema version below 5.
Defaults versionFiveDefaults()
{
    return {
        {"AssociateDocs", false},
        {"DocDirectory", AppPath + "Docs"},
        {"FileDirectory", AppPath + "Files"},
        {"CFAExp1", "Landscape"},
        {"CFAExp2", "Trash"},
        {"CFAExp3", "Pest"},
        {"CFAExp4", "Pool"},
        {"NoteScoreTable", "500:20|725:15|875:12.5|1000:11"},
        {"NoteCreditWeight", 1},
        {"NoteEquityWeight", 10},
        {"NoteOnTimeWeight", 10},
        {"CFASaleExpense", 4},
        {"CFADownPayment", 10},
        {"CFASaleCAP", 10},
        {"CFAMgmtFee", 0},
        {"CFAExpEscalator", 4},
        {"CFARentIncEscalator", 4},
        {"CFAVacancyRate", 5},
    };
}

// A field the landlord never filled: Null, blank text, or a number (or Boolean) of 0, which is
// what the upgrade's clean-up leaves in a field that was Null.
bool isUnset(const DbValue& v)
{
    if (v.isNull())
        return true;
    if (v.isNumber())
        return v.toDouble() == 0;
    return v.toString().trimmed().isEmpty();
}

// Defaults go only into fields still unset: a database whose Version file was lost reads as
// version 0, and its company, id counter, accounts and folders must survive the upgrade.
bool fillUnset(Recordset& rs, const Defaults& values)
{
    for (const auto& [field, value] : values) {
        const QString name = QString::fromLatin1(field);
        if (rs.hasField(name) && !isUnset(rs.field(name).value()))
            continue;
        if (!rs.setField(name, value))
            return false;
    }
    return true;
}

// A notice of record type 24 reloads the copy before any receiver hears it.
const bool reloaderInstalled = [] {
    SetConfigurationReloader(db_LoadConfiguration);
    return true;
}();
} // namespace

bool db_EnsureConfiguration(Connection& connection, int FromVersion)
{
    if (!connection.isOpen()) {
        QString path;
        if (!db_Open(connection, path))
            return false;
    }
    RecordsetPtr rs = connection.openRecordset(QStringLiteral("SELECT * FROM Configuration"));
    if (!rs)
        return false;
    if (rs->RecordCount() == 0 && !rs->AddNew())
        return false;
    bool written = true;
    if (FromVersion == 0)
        written = fillUnset(*rs, newDatabaseDefaults());
    if (written && FromVersion < 5)
        written = fillUnset(*rs, versionFiveDefaults());
    if (!written || !rs->Update()) {
        rs->CancelUpdate();
        return false;
    }
    rs->Close();
    return true;
}

bool db_EnsureConfiguration(int FromVersion)
{
    return db_EnsureConfiguration(DbConnection(), FromVersion);
}

void db_LoadConfiguration()
{
    (void)reloaderInstalled;
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Configuration"));
    if (!rs || rs->RecordCount() < 1)
        return;
    for (const Binding& binding : bindings()) {
        const Field field = rs->field(QString::fromLatin1(binding.field));
        if (!field.isValid() || field.isNull())
            continue;
        assign(ConfigurationRecord, binding.member, field.value());
    }
    rs->Close();
}

void ResetConfigurationRecord()
{
    ConfigurationRecord = ConfigurationRecordType();
}
