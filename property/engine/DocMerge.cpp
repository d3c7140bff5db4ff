#include "DocMerge.h"

#include "Configuration.h"
#include "Database.h"
#include "FileLinks.h"
#include "Format.h"
#include "Globals.h"
#include "Prompt.h"
#include "Recordset.h"
#include "RecordTypes.h"
#include "Clock.h"
#include "Shell.h"
#include "TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {
QString rtfEscaped(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\par ");
        else if (c == QLatin1Char('\r'))
            continue;
        else if (u > 127)
            out += QStringLiteral("\\u%1?").arg(static_cast<short>(u));
        else
            out += c;
    }
    return out;
}

QString fieldText(const Field& field)
{
    switch (field.kind()) {
    case FieldKind::Currency:
        return Format(field.toCurrency(), QStringLiteral("#,###.00;(#,###.00);0.00;0.00"));
    case FieldKind::Date:
        return Format(field.toDate(), QStringLiteral("mm/dd/yyyy"));
    case FieldKind::Boolean:
        return field.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        return field.toString();
    }
}

// A description as part of a file name: no folder separators, reserved or control characters,
// and no leading dots or trailing blanks or dots.
QString namePart(const QString& text)
{
    QString out;
    for (const QChar c : text.left(100))
        out += (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QLatin1Char('_') : c;
    while (out.startsWith(QLatin1Char('.')))
        out.replace(0, 1, QLatin1Char('_'));
    while (out.endsWith(QLatin1Char(' ')) || out.endsWith(QLatin1Char('.')))
        out.chop(1);
    return out;
}

QString extSuffix(const QString& ext)
{
    return ext.isEmpty() ? QString() : QLatin1Char('.') + ext;
}

QString recordQuery(int type)
{
    switch (type) {
    case dbType::Account:
        return QStringLiteral("SELECT ShowAs AS Description, * FROM Account WHERE IdAccount = ?");
    case dbType::Lease:
        return QStringLiteral(
            "SELECT Lease.*, ifnull(Tenant.LastName,'') || ' - ' || ifnull(Building.Address,'') AS Description, "
            "Tenant.LastName, Tenant.FirstName, Tenant.Initial, Building.Address, Unit.Unit, Building.City, "
            "Building.County, Building.State, Building.Zip FROM Lease, Building, Tenant, Unit "
            "WHERE (Lease.IdLease = ?) AND (Lease.IdUnit = Unit.IdUnit) AND (Building.IdBuilding = Unit.IdBuilding) "
            "AND (Lease.IdTenant = Tenant.IdTenant)");
    case dbType::Mortgage:
        return QStringLiteral(
            "SELECT Mortgage.*, ifnull(AcctMee.ShowAs,'') || ' ' || ifnull(Mortgage.AccountNumber,'') AS Description, "
            "AcctMee.ShowAs AS Mortgagee, AcctMor.ShowAs AS Mortgagor, Building.Address AS Address "
            "FROM ((Mortgage LEFT JOIN Account AS AcctMee ON Mortgage.idMortgagee = AcctMee.idAccount) "
            "LEFT JOIN Account AS AcctMor ON Mortgage.idMortgagor = AcctMor.idAccount) "
            "LEFT JOIN Building ON Mortgage.idBuilding = Building.idBuilding WHERE (Mortgage.idMortgage = ?)");
    case dbType::Tenant:
        return QStringLiteral("SELECT LastName AS Description, * FROM Tenant WHERE IdTenant = ?");
    case dbType::WorkOrder:
        return QStringLiteral(
            "SELECT WorkOrder.ShortDesc AS Description, WorkOrder.*, Account.ShowAs AS Vendor, Building.Address, "
            "Unit.Unit FROM ((WorkOrder LEFT JOIN Unit ON WorkOrder.IdUnit = Unit.IdUnit) "
            "LEFT JOIN Building ON Unit.IdBuilding = Building.IdBuilding) "
            "LEFT JOIN Account ON WorkOrder.IdVendor = Account.IdAccount WHERE WorkOrder.IdWorkOrder = ?");
    case dbType::Transaction:
        return QStringLiteral("SELECT * FROM Transactions WHERE idTransaction = ?");
    case dbType::Building:
    case dbType::Unit:
        return QStringLiteral(
            "SELECT ifnull(Building.Address,'') || ' ' || ifnull(Unit.Unit,'') AS Description, Unit.*, Building.* "
            "FROM Building, Unit WHERE (Unit.IdUnit = ?) AND (Unit.IdBuilding = Building.IdBuilding)");
    default:
        // Other kinds merge the template's own row.
        return QStringLiteral("SELECT Description, FilePath FROM Doc WHERE IdDoc = ?");
    }
}

void docError(const QString& text)
{
    ShowMessage(text, QStringLiteral("Document Error"), PromptKind::Information);
}
} // namespace

DocTextKind DocTextKindOf(const QString& templatePath)
{
    return DOS_GetExtension(templatePath).compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0
               ? DocTextKind::Rtf
               : DocTextKind::Plain;
}

void MergeDocFields(QString& sText, const Recordset& rs, DocTextKind kind)
{
    qsizetype position = 0;
    for (;;) {
        const qsizetype p1 = sText.indexOf(QLatin1String("<<"), position);
        if (p1 < 0)
            return;
        const qsizetype p2 = sText.indexOf(QLatin1String(">>"), p1 + 2);
        if (p2 < 0)
            return;
        const qsizetype tagLength = p2 + 2 - p1;
        if (tagLength < 5) {
            position = p2 + 2;
            continue;
        }
        QString name = sText.mid(p1 + 2, tagLength - 4);
        QString value;
        if (name.startsWith(QLatin1Char('!'))) {
            QString tag = name.mid(1);
            value = GetDocTagValue(tag);
        } else {
            const int index = rs.fieldIndex(name);
            if (index < 0 || name.trimmed() != name || rs.field(index).isNull()) {
                position = p2 + 2;
                continue;
            }
            value = fieldText(rs.field(index));
        }
        if (kind == DocTextKind::Rtf)
            value = rtfEscaped(value);
        sText.replace(p1, tagLength, value);
        position = p1 + value.size();
    }
}

QString GetDocTagValue(QString& sTag)
{
    sTag = sTag.toLower();
    const QDate today = Clock::today();
    const ConfigurationRecordType& c = ConfigurationRecord;
    if (sTag == QLatin1String("day"))
        return QString::number(today.day());
    if (sTag == QLatin1String("month"))
        return QString::number(today.month());
    if (sTag == QLatin1String("monthname"))
        return Format(today, QStringLiteral("mmmm"));
    if (sTag == QLatin1String("year"))
        return QString::number(today.year());
    if (sTag == QLatin1String("date") || sTag == QLatin1String("longdate"))
        return Format(today, QStringLiteral("mm/dd/yyyy"));
    if (sTag == QLatin1String("time"))
        return Clock::now().time().toString(QStringLiteral("HH:mm:ss"));
    const std::pair<const char*, const QString*> company[] = {
        {"companyname", &c.CompanyName}, {"address", &c.Address}, {"city", &c.City}, {"state", &c.State},
        {"zip", &c.Zip}, {"phone", &c.Phone}, {"fax", &c.FAX}, {"email", &c.Email}, {"web", &c.Web},
        {"county", &c.DefaultCounty}};
    for (const auto& [tag, value] : company)
        if (sTag == QLatin1String(tag))
            return *value;
    return QStringLiteral("Invalid Tag");
}

QString GetTempDocName(const QString& sExt)
{
    const QString folder = DOS_AddBackslash(AppPath);
    for (int n = 1;; ++n) {
        const QString name = folder + QStringLiteral("tmp_%1").arg(n) + extSuffix(sExt);
        if (!QFileInfo::exists(name))
            return name;
    }
}

QString KeptDocName(const QString& folder, const QString& templateDescription, const QString& recordDescription,
                    const QString& ext)
{
    const QString dir = DOS_AddBackslash(folder);
    const QString base = namePart(templateDescription) + QStringLiteral(" - ") + namePart(recordDescription);
    const QString suffix = namePart(ext).isEmpty() ? QString() : extSuffix(namePart(ext));
    QString name = dir + base + suffix;
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = dir + base + QStringLiteral("(%1)").arg(n) + suffix;
    return name;
}

DocText DecodeDocTemplate(const QByteArray& bytes, DocTextKind kind)
{
    if (kind == DocTextKind::Rtf)
        return {QString::fromLatin1(bytes), false};
    const QString utf8 = DecodeUtf8OrWindows1252(bytes);
    const bool isUtf8 = utf8.toUtf8() == bytes || (bytes.startsWith("\xEF\xBB\xBF") && utf8.toUtf8() == bytes.mid(3));
    return {utf8, isUtf8};
}

QByteArray EncodeDocTemplate(const DocText& text, DocTextKind kind)
{
    if (kind == DocTextKind::Rtf)
        return text.text.toLatin1();
    return text.utf8 ? text.text.toUtf8() : EncodeWindows1252(text.text);
}

QString DocFolderFor(const QString& folderText)
{
    const QString folder = folderText.trimmed();
    if (folder.isEmpty() || QDir(folder).isRoot())
        return DOS_AddBackslash(AppPath) + QStringLiteral("Docs/");
    return DOS_AddBackslash(folder);
}

bool DocFolderIsWritable(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    // A file made and removed again: the folder's permission bits do not tell it for every user.
    QTemporaryFile probe(DOS_AddBackslash(folder) + QStringLiteral("moravex_XXXXXX.tmp"));
    return probe.open();
}

QString OpenDoc(int dbType, int Id, int IdDoc)
{
    QString templatePath, templateDescription;
    if (RecordsetPtr doc = db_OpenRecordset(QStringLiteral("SELECT Description, FilePath FROM Doc WHERE IdDoc = ?"),
                                            {IdDoc}, true);
        doc && !doc->IsEOF()) {
        templateDescription = doc->field("Description").toString();
        templatePath = doc->field("FilePath").toString();
    }
    QFile source(templatePath);
    if (!DOS_FileExists(templatePath) || !source.open(QIODevice::ReadOnly)) {
        docError(QStringLiteral("An error occured opening the selected document.\r\n"
                                "Check the specified file path and make sure the document exists.\r\n\r\n"
                                "Press OK to continue."));
        return {};
    }
    const DocTextKind kind = DocTextKindOf(templatePath);
    DocText text = DecodeDocTemplate(source.readAll(), kind);
    source.close();

    const bool ownRow = recordQuery(dbType).contains(QLatin1String("FROM Doc "));
    RecordsetPtr rs = db_OpenRecordset(recordQuery(dbType), {ownRow ? IdDoc : Id}, true);
    if (!rs || rs->IsEOF())
        return {};
    MergeDocFields(text.text, *rs, kind);
    const QString recordDescription = rs->hasField(QStringLiteral("Description")) ? rs->field("Description").toString()
                                                                                 : QString();
    db_CloseRecordset(rs);

    const QString ext = DOS_GetExtension(templatePath);
    QString name;
    if (ConfigurationRecord.AssociateDocs) {
        const QString configured = DocFolderFor(ConfigurationRecord.DocDirectory);
        const QString folder = DOS_FolderExists(configured) ? configured : DocFolderFor(QString());
        QDir().mkpath(folder);
        name = KeptDocName(folder, templateDescription, recordDescription, ext);
    } else {
        name = GetTempDocName(ext);
    }

    // The copy is linked only once it is on disk whole and reads back as written.
    const QByteArray bytes = EncodeDocTemplate(text, kind);
    QSaveFile out(name);
    bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
    QString reason = out.errorString();
    if (written) {
        QFile check(name);
        written = check.open(QIODevice::ReadOnly) && check.readAll() == bytes;
        if (!written)
            reason = QStringLiteral("The written file does not hold the merged document.");
    }
    if (!written) {
        QFile::remove(name);
        docError(QStringLiteral("The merged document could not be written to %1, and nothing was attached.\r\n\r\n%2")
                     .arg(name, reason));
        return {};
    }
    if (ConfigurationRecord.AssociateDocs) {
        QString linked = name;
        if (!AttachFileObject(dbType, Id, linked, true))
            return {};
    }
    QString error;
    DOS_ShellOpen(name, error);
    return name;
}
