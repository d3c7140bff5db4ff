#include "frmManagerLink.h"

#include "ComboByType.h"
#include "ComboRoutines.h"
#include "DatePicker.h"
#include "PropertyControls.h"
#include "OwnershipRules.h"
#include "RecordTypes.h"
#include "Shell.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

frmManagerLink::frmManagerLink(QWidget* parent)
    : RecordEditor({QStringLiteral("frmManagerLink"), dbType::Manager, QStringLiteral("ManagerLink"),
                    QStringLiteral("IdManagerLink"), QStringLiteral("Manager")},
                   parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Manager"));
    QFormLayout* form = nullptr;
    QGroupBox* frame = FormFrame(this, QStringLiteral("Manager Details"), form);
    m_cboBuilding = TaggedControl<QComboBox>(frame, QStringLiteral("cboBuilding"), QStringLiteral("!IdBuilding"));
    m_cboManager = TaggedControl<QComboBox>(frame, QStringLiteral("cboManager"), QStringLiteral("!IdAccount"));
    m_cboFeeType = TaggedControl<QComboBox>(frame, QStringLiteral("cboFeeType"), QStringLiteral("?FeeType"));
    m_cboTermType = TaggedControl<QComboBox>(frame, QStringLiteral("cboTermType"), QStringLiteral("?TermType"));
    const auto box = [frame](int index, const QString& tag) {
        return TaggedControl<QLineEdit>(frame, ArrayElementName(QStringLiteral("txt"), index), tag);
    };
    auto* onSite = TaggedControl<QCheckBox>(frame, QStringLiteral("chk"), QStringLiteral("*OnSite"));
    onSite->setText(QStringLiteral("On Site"));
    form->addRow(QStringLiteral("Building"), m_cboBuilding);
    form->addRow(QStringLiteral("Manager"), m_cboManager);
    form->addRow(QStringLiteral("Fee Type"), m_cboFeeType);
    form->addRow(QStringLiteral("First Month Fee"), box(2, QStringLiteral("#FirstFee")));
    form->addRow(QStringLiteral("Monthly Fee"), box(3, QStringLiteral("#MonthlyFee")));
    form->addRow(QStringLiteral("Term"), box(0, QStringLiteral("#Term")));
    form->addRow(QStringLiteral("Term Type"), m_cboTermType);
    form->addRow(QStringLiteral("Start Date"),
                 TaggedControl<DatePicker>(frame, QStringLiteral("dpStartDate"), QStringLiteral("@DateStart")));
    form->addRow(QStringLiteral("Repair Limit"), box(1, QStringLiteral("$RepairLimit")));
    form->addRow(QString(), onSite);
    SetBody(frame);
    // Cancel keeps its C.
    cmdAction(3)->setText(QStringLiteral("C&lose"));
}

void frmManagerLink::NewRecord()
{
    FillComboByType(dbType::Building, m_cboBuilding, ParentId(), false, false);
    FillComboByType(dbType::AccountManager, m_cboManager, 0, false, false);
    m_cboFeeType->clear();
    m_cboFeeType->addItems({QStringLiteral("Fixed"), QStringLiteral("Percentage")});
    m_cboFeeType->setCurrentIndex(0);
    m_cboTermType->clear();
    m_cboTermType->addItems({QStringLiteral("Month(s)"), QStringLiteral("Year(s)")});
    m_cboTermType->setCurrentIndex(0);
    RecordEditor::NewRecord();
}

QString frmManagerLink::Description(const Recordset&) const
{
    return m_cboManager->currentText();
}

void frmManagerLink::CheckRecord(QStringList& errors)
{
    const int building = GetSelectedItemData(m_cboBuilding);
    const int manager = GetSelectedItemData(m_cboManager);
    if (building == 0)
        errors << QStringLiteral("A Building must be selected.");
    if (manager == 0)
        errors << QStringLiteral("A Manager must be selected.");
    // The duplicate query needs both.
    if (building != 0 && manager != 0 && ManagerLinkExists(RecordId(), building, manager))
        errors << QStringLiteral("A duplicate record for this building and manager already exist.");
}

void frmManagerLink::OnNotifyUpdate(int type, int, int)
{
    if (type == dbType::Account)
        FillComboByType(dbType::AccountManager, m_cboManager, 0, false, false);
    else if (type == dbType::Building)
        FillComboByType(dbType::Building, m_cboBuilding, 0, false, false);
}

void frmManagerLink::ShowHelp()
{
    HelpContents(this);
}
