#include "References.h"

#include "Connection.h"
#include "Globals.h"
#include "Shell.h"

#include <QUrl>

namespace {
// Each lookup has its own short-lived connection; the program's connection is not involved.
class ReferencesDb {
public:
    ReferencesDb()
    {
        if (HasReferencesDb)
            m_db.open(ReferencesDbPath(),
                      Connection::OpenExisting | Connection::ReadOnly | Connection::NoInUseLock);
    }
    ~ReferencesDb() { m_db.close(); }
    bool isOpen() const { return m_db.isOpen(); }
    RecordsetPtr open(const QString& sql, const DbParams& params) { return m_db.openRecordset(sql, params); }

private:
    Connection m_db;
};

void copyUnlessEmpty(const Recordset& rs, const char* field, QString& output)
{
    const QString value = rs.field(QString::fromLatin1(field)).toString();
    if (!value.isEmpty())
        output = value;
}
} // namespace

QString ReferencesDbPath()
{
    return AppPath + "References.mdb";
}

void LookupZip(const QString& Zip, QString& City, QString& State, QString& County)
{
    const QString zip = Zip.trimmed();
    // ZIP codes are stored as numbers: a text of anything but digits cannot match one.
    if (!HasReferencesDb || zip.isEmpty() || zip.size() > 9)
        return;
    for (const QChar c : zip) {
        if (c < '0' || c > '9')
            return;
    }
    ReferencesDb db;
    if (!db.isOpen())
        return;
    RecordsetPtr rs =
        db.open(QStringLiteral("SELECT City, State, County FROM ZipCodes WHERE Zip = ?"), {zip.toLongLong()});
    if (!rs || rs->RecordCount() < 1)
        return;
    rs->MoveFirst();
    copyUnlessEmpty(*rs, "City", City);
    copyUnlessEmpty(*rs, "State", State);
    copyUnlessEmpty(*rs, "County", County);
}

QString TaxUrlFor(const QString& TaxAccount, const QString& County, const QString& State)
{
    if (!HasReferencesDb)
        return QString();
    ReferencesDb db;
    if (!db.isOpen())
        return QString();
    const QString state = State.trimmed();
    const QString sql =
        state.size() == 2
            ? QStringLiteral(
                  "SELECT URL FROM TaxURL WHERE County = ? COLLATE NOCASE AND StateAbbr = ? COLLATE NOCASE")
            : QStringLiteral(
                  "SELECT URL FROM TaxURL WHERE County = ? COLLATE NOCASE AND State = ? COLLATE NOCASE");
    RecordsetPtr rs = db.open(sql, {County.trimmed(), state});
    if (!rs || rs->RecordCount() < 1)
        return QString();
    rs->MoveFirst();
    QString url = rs->field("URL").toString();
    // The account number is the user's text: encoded, it cannot change where the address leads.
    const QString account = QString::fromLatin1(QUrl::toPercentEncoding(TaxAccount.trimmed()));
    url.replace(QStringLiteral("<<taxaccount>>"), account, Qt::CaseInsensitive);
    return url;
}

void OpenTaxUrl(const QString& TaxAccount, const QString& County, const QString& State)
{
    const QString url = TaxUrlFor(TaxAccount, County, State);
    if (!url.isEmpty())
        OpenUrl(url);
}
