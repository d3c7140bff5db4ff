// A clsMortgage filled from and written back to a Mortgage row. Loaded values go straight into
// the members, without the clamps of the property setters. Rates stay fractions in the row.
#include "AllProg.h"
#include "Database.h"
#include "MortgageDates.h"
#include "clsMortgage.h"

namespace {

const QString ListSeparator = QStringLiteral(",");

// Reads the fields of a Mortgage row into members. Strict (LoadMtg): a field that is missing or
// Null where no test is made stops the load, and the fields after it are not read. Lenient
// (LoadRS): such a field is skipped and its member keeps its value.
class MortgageFields {
public:
    MortgageFields(const Recordset& rs, bool strict) : rs(rs), strict(strict) {}

    // A field every row has.
    template <typename T> void required(const char* name, T& member)
    {
        read(name, true, [&](const DbValue& v) { assign(v, member); });
    }
    // Read only when the field is there and not Null, by either loader.
    template <typename T> void optional(const char* name, T& member)
    {
        read(name, false, [&](const DbValue& v) { assign(v, member); });
    }
    // A stored list when it is there and not Null: the number of its items (0 for a blank text,
    // which leaves the list as it was), else -1.
    int list(const char* name, QVector<double>& member)
    {
        int count = -1;
        read(name, false, [&](const DbValue& v) { count = readList(name, v.toString(), member); });
        return count;
    }

    QString error;

private:
    template <typename Assign> void read(const char* name, bool required, Assign assign)
    {
        if (!error.isEmpty())
            return;
        // A narrow recordset may lack the field: asked first, so the read is no error.
        const QString field = QString::fromLatin1(name);
        const Field f = rs.hasField(field) ? rs.field(field) : Field();
        if (f.isValid() && !f.isNull())
            assign(f.value());
        else if (strict && (required || !f.isValid()))
            error =
                QStringLiteral("The field %1 of the mortgage cannot be read.").arg(QString::fromLatin1(name));
    }

    // Most loans store the same lists (no extra principal, one rate for years): the text each
    // list was last read from is kept with its numbers, and a loan that stores it again shares them.
    static int readList(const char* name, const QString& text, QVector<double>& member)
    {
        struct Last {
            QString text;
            QVector<double> values;
            int count = -1;
        };
        thread_local Last last[2]; // xPri, xRate
        Last& l = last[qstrcmp(name, "xRate") == 0 ? 1 : 0];
        if (l.count < 0 || text != l.text) {
            l.count = SplitToNumbers(member, text, ListSeparator);
            l.text = text;
            l.values = member;
        } else if (l.count > 0) {
            member = l.values;
        }
        return l.count;
    }

    static void assign(const DbValue& v, QString& member) { member = v.toString(); }
    static void assign(const DbValue& v, double& member) { member = v.toDouble(); }
    static void assign(const DbValue& v, int& member) { member = v.toInt(); }
    static void assign(const DbValue& v, bool& member) { member = v.toBool(); }

    const Recordset& rs;
    bool strict;
};

} // namespace

QString clsMortgage::readFields(const Recordset& rs, bool strict)
{
    MortgageFields r(rs, strict);
    QString firstDue = m_firstDue;
    r.required("Description", m_description);
    r.optional("CurrentPeriod", m_currentPeriod);
    r.required("FirstDue", firstDue);
    m_firstDue = MortgageDates::tenCharacters(firstDue);
    r.required("OrigPV", m_origPV);
    r.required("OrigPer", m_origPer);
    r.required("OrigRate", m_origRate);
    r.required("OrigPmt", m_origPmt);
    r.required("IntOnly", m_intOnly);
    r.required("BalloonMtg", m_balloon);
    r.required("BalloonPer", m_balloonPer);
    r.required("BalloonPmt", m_balloonPmt);
    r.required("PPM", m_ppm);
    r.required("PPMPct", m_ppmPct);
    r.required("PPMTrigger", m_ppmTrigger);
    r.required("PPMPer", m_ppmPer);
    // By id the extra principal's count is not used; on a recordset it counts until the rate
    // list, when there is one, replaces it.
    const int extras = r.list("xPri", m_xPri);
    if (extras >= 0 && !strict)
        m_xCount = extras;
    const int rates = r.list("xRate", m_xRate);
    if (rates >= 0)
        m_xCount = rates;
    r.optional("xPriAll", m_xPriAll);
    r.required("ARM", m_arm);
    r.required("ARMLockedPer", m_armLockedPer);
    r.required("ARMAdjPer", m_armAdjPer);
    r.required("ARMLifeCap", m_armLifeCap);
    r.required("ARMPerCap", m_armPerCap);
    // Entries 1 to xCount must exist in both lists for the rate and extra principal operations.
    growLists(m_xCount);
    return r.error;
}

bool clsMortgage::LoadMtg(qint32 Id)
{
    RecordsetPtr rs =
        db_OpenRecordset(QStringLiteral("SELECT * FROM Mortgage WHERE IdMortgage = ?"), {Id}, true);
    if (!rs || rs->RecordCount() < 1) {
        m_lastError = rs ? QStringLiteral("There is no mortgage %1.").arg(Id) : db_LastError();
        return false;
    }
    const QString error = readFields(*rs, true);
    db_CloseRecordset(rs);
    if (!error.isEmpty()) {
        m_lastError = error;
        return false;
    }
    return true;
}

bool clsMortgage::LoadRS(const Recordset& rs)
{
    readFields(rs, false);
    return true;
}

bool clsMortgage::writeFields(Recordset& rs)
{
    // The lists are written with xCount entries each, so a saved row reloads with equal lengths.
    QVector<double> extras = m_xPri.mid(0, m_xCount);
    QVector<double> rates = m_xRate.mid(0, m_xCount);
    extras.resize(m_xCount, 0.0);
    while (rates.size() < m_xCount)
        rates.append(rates.isEmpty() ? m_origRate : rates.last());

    const AmortPeriod* now = row(m_currentPeriod);
    const struct {
        const char* name;
        DbValue value;
    } fields[] = {
        {"Description", m_description},
        {"CurrentPeriod", m_currentPeriod},
        {"OrigPV", m_origPV},
        {"OrigPer", m_origPer},
        {"OrigRate", m_origRate},
        {"OrigPmt", m_origPmt},
        {"IntOnly", m_intOnly},
        {"FirstDue", m_firstDue},
        {"NextDue", now ? DbValue(now->DueDate) : DbValue(QString())},
        {"CurrentPV", now ? DbValue(now->BeginPV) : DbValue(0.0)},
        {"CurrentI", now ? DbValue(now->Rate) : DbValue(0.0)},
        {"CurrentPmt", now ? DbValue(now->Pmt) : DbValue(0.0)},
        {"RemainingT", now ? DbValue(m_periods - m_currentPeriod + 1) : DbValue(0)},
        {"BalloonMtg", m_balloon},
        {"BalloonPer", m_balloonPer},
        {"BalloonPmt", m_balloonPmt},
        {"PPM", m_ppm},
        {"PPMPct", m_ppmPct},
        {"PPMTrigger", m_ppmTrigger},
        {"PPMPer", m_ppmPer},
        {"xPri", JoinNumbers(extras, ListSeparator)},
        {"xRate", JoinNumbers(rates, ListSeparator)},
        {"xPriAll", m_xPriAll},
        {"ARM", m_arm},
        {"ARMLockedPer", m_armLockedPer},
        {"ARMAdjPer", m_armAdjPer},
        {"ARMLifeCap", m_armLifeCap},
        {"ARMPerCap", m_armPerCap},
    };
    for (const auto& f : fields) {
        if (!rs.setField(QString::fromLatin1(f.name), f.value)) {
            m_lastError = rs.lastError();
            return false;
        }
    }
    return true;
}

bool clsMortgage::SaveMtg(qint32 Id)
{
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Mortgage WHERE IdMortgage = ?"), {Id});
    if (!rs) {
        m_lastError = db_LastError();
        return false;
    }
    if (rs->RecordCount() < 1)
        rs->AddNew();
    if (!rs->setField(QStringLiteral("IdMortgage"), DbValue(Id))) {
        m_lastError = rs->lastError();
        rs->CancelUpdate();
        return false;
    }
    if (!writeFields(*rs) || !rs->Update()) {
        if (m_lastError.isEmpty())
            m_lastError = rs->lastError();
        rs->CancelUpdate();
        return false;
    }
    db_CloseRecordset(rs);
    return true;
}

bool clsMortgage::SaveRS(Recordset& rs)
{
    m_lastError.clear();
    return writeFields(rs);
}
