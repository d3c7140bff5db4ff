#include "frmOwnerLink.h"

#include "AllProg.h"
#include "Broadcast.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "PropertyControls.h"
#include "OwnershipRules.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "Shell.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

frmOwnerLink::frmOwnerLink(QWidget* parent)
    : RecordEditor({QStringLiteral("frmOwnerLink"), dbType::Owner, QStringLiteral("OwnerLink"),
                    QStringLiteral("IdOwnerLink"), QStringLiteral("Owner")},
                   parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Owner"));
    QFormLayout* form = nullptr;
    QGroupBox* frame = FormFrame(this, QStringLiteral("Owner Details"), form);
    m_cboBuilding = TaggedControl<QComboBox>(frame, QStringLiteral("cboBuilding"), QStringLiteral("!IdBuilding"));
    m_cboOwner = TaggedControl<QComboBox>(frame, QStringLiteral("cboOwner"), QStringLiteral("!IdAccount"));
    m_txtPctOwned = TaggedControl<QLineEdit>(frame, QStringLiteral("txtPctOwned"), QStringLiteral("#Percent"));
    m_chkIsPrimary = TaggedControl<QCheckBox>(frame, QStringLiteral("chkIsPrimary"), QStringLiteral("*IsPrimary"));
    m_chkIsPrimary->setText(QStringLiteral("Is Primary"));
    form->addRow(QStringLiteral("Property"), m_cboBuilding);
    form->addRow(QStringLiteral("Owner"), m_cboOwner);
    form->addRow(QStringLiteral("Percent Owned (0-100)"), m_txtPctOwned);
    form->addRow(QString(), m_chkIsPrimary);
    SetBody(frame);
    // Cancel keeps its C.
    cmdAction(3)->setText(QStringLiteral("C&lose"));
}

void frmOwnerLink::NewRecord()
{
    FillComboByType(dbType::Building, m_cboBuilding, ParentId(), false, false);
    FillComboByType(dbType::AccountOwner, m_cboOwner, 0, false, false);
    RecordEditor::NewRecord();
}

QString frmOwnerLink::Description(const Recordset&) const
{
    return m_cboOwner->currentText();
}

void frmOwnerLink::CheckRecord(QStringList& errors)
{
    const int building = GetSelectedItemData(m_cboBuilding);
    const int owner = GetSelectedItemData(m_cboOwner);
    if (building == 0)
        errors << QStringLiteral("A building must be selected.");
    if (owner == 0)
        errors << QStringLiteral("An owner must be selected.");
    const double percent = LeadingNumber(m_txtPctOwned->text());
    if (percent < 1 || percent > 100)
        errors << QStringLiteral("Percentage owned must be between 1 and 100 percent.");
    if (OwnerLinkExists(RecordId(), building, owner))
        errors << QStringLiteral("A duplicate record for this building and owner already exist.");
}

bool frmOwnerLink::SaveRecord()
{
    if (!RecordEditor::SaveRecord())
        return false;
    CheckOwnership();
    return true;
}

void frmOwnerLink::CheckOwnership()
{
    const int building = GetSelectedItemData(m_cboBuilding);
    const double total = OwnershipTotal(building);
    if (!OwnershipIsWhole(total))
        ShowMessage(OwnershipNotice(total), QStringLiteral("Notice"), PromptKind::Information, this);
    bool changed = false;
    if (m_chkIsPrimary->isChecked()) {
        changed = MakeSolePrimaryOwner(building, RecordId());
    } else if (PrimaryOwnerCount(building) == 0) {
        ShowMessage(QStringLiteral("There are no other owners for this building specified as primary, so this\r\n"
                                   "one will automatically be set as primary. If you add another owner and set\r\n"
                                   "it as primary this will be overridden."),
                    QStringLiteral("Note:"), PromptKind::Information, this);
        changed = SetPrimaryOwner(RecordId());
    }
    // The save's own notice went out before these flags changed: lists of the building's owners
    // are read again.
    if (changed)
        BroadcastNotifyUpdate(dbType::Owner, 1, 0);
}

void frmOwnerLink::OnNotifyUpdate(int type, int, int)
{
    if (type == dbType::Building)
        FillComboByType(dbType::Building, m_cboBuilding, 0, false, false);
    else if (type == dbType::Account)
        FillComboByType(dbType::AccountOwner, m_cboOwner, 0, false, false);
}

void frmOwnerLink::ShowHelp()
{
    HelpContents(this);
}
