// The building editor's record: opening, the defaults of a new building, loading, copying from
// another unit, validation and the two saves (the building always before its unit).
#include "frmBuilding.h"

#include "Broadcast.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "Configuration.h"
#include "Database.h"
#include "FieldBinding.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "RelatedDBm.h"
#include "UnitRecords.h"
#include "ValidationMessage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {
// Restores the default pointer however the opening ends.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

void refill(QComboBox* combo, const QStringList& entries)
{
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(0);
}

// Writes the screen's controls of that table into the row; those the user left as loaded keep
// the row's values (the unit switch saves the unit shown, changed or not).
bool writeControls(QWidget* screen, Recordset& rs, const QString& table)
{
    return FormToRecord(screen, rs, table).isEmpty();
}

RecordsetPtr openRow(const QString& table, const QString& key, int id)
{
    return db_OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {id});
}
// The row a save writes: the stored row of id (added again under that id when it is gone), or,
// for id 0, a new row whose new id is written back into id. Null when the table or the record
// counter refused; id is then unchanged.
RecordsetPtr rowToWrite(const QString& table, const QString& key, int& id)
{
    RecordsetPtr rs = id != 0 ? openRow(table, key, id) : db_OpenForAppend(table);
    if (!rs)
        return rs;
    if (id != 0) {
        if (rs->IsEOF() && !(rs->AddNew() && rs->setField(key, id)))
            return nullptr;
        return rs;
    }
    const int newId = rs->AddNew() ? db_NextId() : 0;
    if (newId == 0 || !rs->setField(key, newId))
        return nullptr;
    id = newId;
    return rs;
}
} // namespace

void frmBuilding::Setup(int IdBuilding, int IdUnit, int IdCopyFrom)
{
    BusyPointer busy;
    lIdBuilding = IdBuilding;
    lIdUnit = IdUnit;
    m_copyFrom = IdCopyFrom;
    IsMulti = false;
    RelatedType = dbType::Building;
    // The base loads when the record id it is given is not 0.
    RecordEditor::Setup(IdBuilding != 0 ? IdBuilding : IdUnit, 0);
}

void frmBuilding::Load_Combos()
{
    for (QComboBox* combo : m_cboAccount)
        FillComboByType(dbType::Account, combo, 0, true, combo->isEditable());
    for (QComboBox* combo : m_cboUtility)
        FillComboByType(dbType::AccountUtility, combo, 0, true, false);
    FillComboByType(dbType::AccountInsurance, m_cboInsurance, 0, true, false);
}

void frmBuilding::NewRecord()
{
    m_tab1->setCurrentIndex(0);
    refill(m_cboUnitStatus, {UnitStatus::Hold, UnitStatus::Available, UnitStatus::Leased});
    refill(m_cboHOAFrequency, {QStringLiteral("Monthly"), QStringLiteral("Quarterly"), QStringLiteral("Annual")});
    refill(m_cboDeprMethod, {QStringLiteral("Straight Line")});
    Load_Combos();
    m_txtCounty->setText(ConfigurationRecord.DefaultCounty);
    m_txtState->setText(ConfigurationRecord.DefaultState);
    m_txtDeprPeriod->setText(QStringLiteral("27.5"));
    m_lblSelUnit->hide();
    m_cboSelUnit->hide();
    RecordEditor::NewRecord();
    setWindowTitle(QStringLiteral("Adding New Single Unit Building"));
    if (lIdBuilding == 0 && lIdUnit == 0 && m_copyFrom != 0)
        CopyFromUnit(m_copyFrom);
}

void frmBuilding::showCaption(const QString& address)
{
    setWindowTitle(QStringLiteral("Building: ") + address);
    if (auto* title = findChild<QLabel*>(QStringLiteral("lblTitle")))
        title->setText(QStringLiteral("Editing Building: ") + address);
    SetTag(this, QString::number(lIdBuilding));
}

bool frmBuilding::loadUnitRow(int idUnit)
{
    RecordsetPtr rs = openRow(QStringLiteral("Unit"), QStringLiteral("IdUnit"), idUnit);
    if (!rs || rs->IsEOF())
        return false;
    ClearBoundControls(this, QStringLiteral("Unit"));
    RecordToForm(this, *rs, QStringLiteral("Unit"));
    db_CloseRecordset(rs);
    return true;
}

void frmBuilding::fillUnitSelector()
{
    FillComboByType(dbType::Unit, m_cboSelUnit, lIdUnit, false, false, lIdBuilding);
}

void frmBuilding::LoadRecord()
{
    if (lIdUnit != 0)
        lIdBuilding = db_GetUnitBuilding(lIdUnit);
    else
        lIdUnit = FirstUnitOf(lIdBuilding);
    // A building without units is still shown as stored; its first unit is written on save.
    if (lIdBuilding == 0)
        return;
    QString address;
    if (RecordsetPtr rs = openRow(QStringLiteral("Building"), QStringLiteral("IdBuilding"), lIdBuilding);
        rs && !rs->IsEOF()) {
        RecordToForm(this, *rs, QStringLiteral("Building"));
        IsMulti = rs->field(QStringLiteral("Multi")).toBool();
        address = rs->field(QStringLiteral("Address")).toString();
        db_CloseRecordset(rs);
    }
    if (lIdUnit != 0)
        loadUnitRow(lIdUnit);
    if (IsMulti) {
        m_lblSelUnit->show();
        m_cboSelUnit->show();
        fillUnitSelector();
    }
    showCaption(address);
}

void frmBuilding::CopyFromUnit(int IdCopyFrom)
{
    const int building = db_GetUnitBuilding(IdCopyFrom);
    if (building == 0)
        return;
    if (RecordsetPtr rs = openRow(QStringLiteral("Building"), QStringLiteral("IdBuilding"), building);
        rs && !rs->IsEOF())
        RecordToForm(this, *rs, QStringLiteral("Building"));
    loadUnitRow(IdCopyFrom);
}

void frmBuilding::CheckRecord(QStringList& errors)
{
    if (m_txtAddress->text().trimmed().isEmpty())
        errors << QStringLiteral("An address must be entered.");
}

bool frmBuilding::SaveBuilding(bool MakeMulti)
{
    const bool isNew = lIdBuilding == 0;
    RecordsetPtr rs = rowToWrite(QStringLiteral("Building"), QStringLiteral("IdBuilding"), lIdBuilding);
    if (!rs || (isNew && !rs->setField(QStringLiteral("Multi"), IsMulti)) ||
        !writeControls(this, *rs, QStringLiteral("Building")))
        return false;
    if (MakeMulti && !rs->setField(QStringLiteral("Multi"), true))
        return false;
    if (!rs->Update())
        return false;
    BroadcastNotifyUpdate(dbType::Building, 1, 0);
    return true;
}

bool frmBuilding::writeUnit()
{
    const bool isNew = lIdUnit == 0;
    RecordsetPtr rs = rowToWrite(QStringLiteral("Unit"), QStringLiteral("IdUnit"), lIdUnit);
    if (!rs || (isNew && !rs->setField(QStringLiteral("Ccount"), 0)) ||
        !writeControls(this, *rs, QStringLiteral("Unit")) ||
        !rs->setField(QStringLiteral("IdBuilding"), lIdBuilding) || !rs->Update())
        return false;
    BroadcastNotifyUpdate(dbType::Unit, 1, 0);
    return true;
}

bool frmBuilding::saveRecord(bool MakeMulti)
{
    if (!ValidateRecord())
        return false;
    const int oldBuilding = lIdBuilding, oldUnit = lIdUnit;
    bool ok = false;
    QString error;
    {
        Transaction tx;
        ok = SaveBuilding(MakeMulti) && writeUnit();
        if (!ok)
            error = db_LastError();
        ok = ok && tx.commit();
    }
    if (!ok) {
        // Nothing was written: the screen keeps the ids it had.
        lIdBuilding = oldBuilding;
        lIdUnit = oldUnit;
        ShowMessage(QStringLiteral("The database refused the change; nothing was saved.") +
                        (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error),
                    QStringLiteral("Whoa!"), PromptKind::Critical, this);
        return false;
    }
    ClearDirty();
    return true;
}

bool frmBuilding::SaveRecord()
{
    return saveRecord(false);
}

bool frmBuilding::SaveUnit()
{
    if (!ValidateRecord())
        return false;
    const int oldUnit = lIdUnit;
    Transaction tx;
    if (!writeUnit() || !tx.commit()) {
        tx.rollback();
        lIdUnit = oldUnit;
        return false;
    }
    ClearDirty();
    return true;
}
