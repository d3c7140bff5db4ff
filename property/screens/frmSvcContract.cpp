#include "frmSvcContract.h"

#include "ComboByType.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "DatePicker.h"
#include "PropertyControls.h"
#include "InventoryRecords.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "Shell.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNoAppliance = QStringLiteral("[ No Appliance Selected ]");

void fillTermTypes(QComboBox* combo)
{
    combo->clear();
    combo->addItems({QStringLiteral("Month(s)"), QStringLiteral("Year(s)")});
    combo->setCurrentIndex(0);
}
} // namespace

frmSvcContract::frmSvcContract(QWidget* parent)
    : RecordEditor({QStringLiteral("frmSvcContract"), dbType::ServiceContract, QStringLiteral("SvcContract"),
                    QStringLiteral("IdSvcContract"), QStringLiteral("Service Contract")},
                   parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Service Contract"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    QFormLayout* form = nullptr;
    QGroupBox* details = FormFrame(body, QStringLiteral("Service Contract Details"), form);
    const auto box = [](QWidget* frame, int index, const QString& tag) {
        return TaggedControl<QLineEdit>(frame, ArrayElementName(QStringLiteral("txt"), index), tag);
    };
    const auto termType = [this](QWidget* frame, int index, const QString& tag) {
        m_cboTermType[index] = TaggedControl<QComboBox>(frame, ArrayElementName(QStringLiteral("cboTermType"), index), tag);
        return m_cboTermType[index];
    };
    m_cboBuilding = TaggedControl<QComboBox>(details, QStringLiteral("cboBuilding"), QStringLiteral("!IdBuilding"));
    m_cboAppliance = TaggedControl<QComboBox>(details, QStringLiteral("cboAppliance"), QStringLiteral("!IdAppliance"));
    m_cboVendor = TaggedControl<QComboBox>(details, QStringLiteral("cboVendor"), QStringLiteral("!IdVendor"));
    form->addRow(QStringLiteral("Building"), m_cboBuilding);
    form->addRow(QStringLiteral("Appliance"), m_cboAppliance);
    form->addRow(QStringLiteral("Vendor"), m_cboVendor);
    form->addRow(QStringLiteral("Service Type"), box(details, 4, QStringLiteral("_SvcType")));
    form->addRow(QStringLiteral("Contact"), box(details, 5, QStringLiteral("_Rep")));
    form->addRow(QStringLiteral("Phone"), box(details, 6, QStringLiteral("_Phone")));
    form->addRow(QStringLiteral("Alternate Phone"), box(details, 3, QStringLiteral("_AltPhone")));
    form->addRow(QStringLiteral("Start Date"),
                 TaggedControl<DatePicker>(details, ArrayElementName(QStringLiteral("dp"), 0), QStringLiteral("@DateStart")));
    form->addRow(QStringLiteral("Term"), box(details, 0, QStringLiteral("#SvcTerm")));
    form->addRow(QStringLiteral("Term Type"), termType(details, 0, QStringLiteral("?SvcTermType")));
    auto* notes = TaggedControl<QPlainTextEdit>(details, ArrayElementName(QStringLiteral("txtm"), 7), QStringLiteral("_Notes"));
    notes->setMinimumHeight(50);
    form->addRow(QStringLiteral("Notes"), notes);
    layout->addWidget(details, 1);

    QFormLayout* billingForm = nullptr;
    QGroupBox* billing = FormFrame(body, QStringLiteral("Billing information"), billingForm);
    billingForm->addRow(QStringLiteral("Amount"), box(billing, 2, QStringLiteral("$Amount")));
    billingForm->addRow(QStringLiteral("Term"), box(billing, 1, QStringLiteral("#BillTerm")));
    billingForm->addRow(QStringLiteral("Term Type"), termType(billing, 1, QStringLiteral("?BillTermType")));
    m_cboBillType = TaggedControl<QComboBox>(billing, QStringLiteral("cboBillType"), QStringLiteral("?BillType"));
    billingForm->addRow(QStringLiteral("Billing Type"), m_cboBillType);
    billingForm->addRow(QStringLiteral("Paid Through"),
                        TaggedControl<DatePicker>(billing, ArrayElementName(QStringLiteral("dp"), 1), QStringLiteral("@DatePaidThru")));
    layout->addWidget(billing);
    SetBody(body);
    cmdAction(3)->setText(QStringLiteral("C&lose"));

    connect(m_cboBuilding, &QComboBox::activated, this, &frmSvcContract::FillAppliances);
}

void frmSvcContract::Setup(int recordId, int idBuilding, int idAppliance)
{
    m_idAppliance = idAppliance;
    RecordEditor::Setup(recordId, idBuilding);
}

void frmSvcContract::NewRecord()
{
    FillComboByType(dbType::Building, m_cboBuilding, ParentId(), true, false);
    FillComboByType(dbType::AccountVendor, m_cboVendor, 0, true, false);
    for (DatePicker* dp : findChildren<DatePicker*>())
        dp->clear();
    m_cboAppliance->clear();
    FillAppliances();
    SelectByItemData(m_cboAppliance, m_idAppliance, true);
    fillTermTypes(m_cboTermType[0]);
    fillTermTypes(m_cboTermType[1]);
    m_cboBillType->clear();
    m_cboBillType->addItems({QStringLiteral("Mail"), QStringLiteral("Auto CC"), QStringLiteral("Auto Debit"),
                             QStringLiteral("Other")});
    m_cboBillType->setCurrentIndex(0);
    RecordEditor::NewRecord();
}

void frmSvcContract::FillAppliances()
{
    const int remembered = GetSelectedItemData(m_cboAppliance);
    m_cboAppliance->clear();
    m_cboAppliance->addItem(kNoAppliance, 0);
    const int building = GetSelectedItemData(m_cboBuilding);
    if (building == 0) {
        m_cboAppliance->setCurrentIndex(-1);
        return;
    }
    for (const ApplianceEntry& entry : AppliancesOfBuilding(building))
        m_cboAppliance->addItem(entry.description, entry.id);
    SelectByItemData(m_cboAppliance, remembered, true);
    SetDirty();
}

void frmSvcContract::AfterLoad(const Recordset& rs)
{
    // The stored appliance is listed once the stored building's appliances are.
    FillAppliances();
    SelectByItemData(m_cboAppliance, rs.field(QStringLiteral("IdAppliance")).toInt(), true);
}

QString frmSvcContract::Description(const Recordset&) const
{
    return m_cboVendor->currentText();
}

void frmSvcContract::CheckRecord(QStringList& errors)
{
    if (GetSelectedItemData(m_cboBuilding) == 0)
        errors << QStringLiteral("A building must be selected.");
    if (GetSelectedItemData(m_cboVendor) == 0)
        errors << QStringLiteral("A Vendor must be selected.");
}

void frmSvcContract::OnNotifyUpdate(int type, int, int)
{
    if (type == dbType::Account)
        FillComboByType(dbType::AccountVendor, m_cboVendor, 0, true, false);
    else if (type == dbType::Appliance)
        FillAppliances();
    else if (type == dbType::Building)
        FillComboByType(dbType::Building, m_cboBuilding, 0, false, false);
}

void frmSvcContract::ShowHelp()
{
    HelpContents(this);
}
