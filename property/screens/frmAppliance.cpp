#include "frmAppliance.h"

#include "ComboByType.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "DatePicker.h"
#include "PropertyControls.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "RelatedDBs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kApplianceHelpId = 2091;
}

frmAppliance::frmAppliance(QWidget* parent)
    : UnitInventoryEditor({QStringLiteral("frmAppliance"), dbType::Appliance, QStringLiteral("Appliance"),
                           QStringLiteral("IdAppliance"), QStringLiteral("Appliance")},
                          parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Appliance"));
    SetHelpContextId(kApplianceHelpId);
    auto* body = new QWidget(this);
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    QFormLayout* form = nullptr;
    QGroupBox* details = FormFrame(body, QStringLiteral("Appliance Details"), form);
    m_cboUnit = UnitList(QStringLiteral("cboUnit"));
    m_cboUnit->setParent(details);
    form->addRow(QStringLiteral("Building / Unit"), m_cboUnit);
    m_cboApplianceType = TextCombo(details, QStringLiteral("cboApplianceType"), QStringLiteral("_ApplianceType"));
    m_cboApplianceType->lineEdit()->setMaxLength(30);
    form->addRow(QStringLiteral("Type"), m_cboApplianceType);
    auto* manufacturer = TextCombo(details, QStringLiteral("cboManufacturer"), QStringLiteral("_Manufacturer"));
    manufacturer->lineEdit()->setMaxLength(30);
    form->addRow(QStringLiteral("Manufacturer"), manufacturer);
    AddPickListCombo(m_cboApplianceType);
    AddPickListCombo(manufacturer);

    int index = 0;
    const auto box = [&](const char* tag, const char* label, int length) {
        auto* b = TaggedControl<QLineEdit>(details, ArrayElementName(QStringLiteral("txt"), index++), QLatin1String(tag));
        b->setMaxLength(length);
        form->addRow(QLatin1String(label), b);
    };
    box("_Model", "Model", 30);
    box("_SN", "Serial Number", 30);
    box("_Color", "Color", 15);
    box("_Source", "Source", 20);
    box("_Capacity", "Capacity", 20);
    box("_Warranty", "Warranty", 30);
    form->addRow(QStringLiteral("Purchase Date"),
                 TaggedControl<DatePicker>(details, QStringLiteral("dp"), QStringLiteral("@PurchaseDate")));
    box("$Cost", "Cost", 12);
    m_cboVendor = TaggedControl<QComboBox>(details, QStringLiteral("cboVendor"), QStringLiteral("!IdVendor"));
    form->addRow(QStringLiteral("Purchased From"), m_cboVendor);
    m_cboDeprMethod = TaggedControl<QComboBox>(details, QStringLiteral("cboDeprMethod"), QStringLiteral("?DeprMethod"));
    form->addRow(QStringLiteral("Depr Method"), m_cboDeprMethod);
    box("#DeprTerm", "Depr Term", 4);
    auto* notes = TaggedControl<QPlainTextEdit>(details, QStringLiteral("txtm"), QStringLiteral("_Notes"));
    notes->setMinimumHeight(50);
    form->addRow(QStringLiteral("Notes"), notes);
    columns->addWidget(details, 1);

    auto* contracts = new QGroupBox(QStringLiteral("Service Contracts"), body);
    contracts->setObjectName(QStringLiteral("fraSvcContracts"));
    auto* contractsLayout = new QVBoxLayout(contracts);
    m_ucRelatedDB = new RelatedDBs(contracts);
    contractsLayout->addWidget(m_ucRelatedDB);
    columns->addWidget(contracts, 1);
    SetBody(body);
    resize(900, 560);
    // The contracts panel's Add keeps its A; Cancel keeps its C.
    cmdAction(2)->setText(QStringLiteral("A&pply"));
    cmdAction(3)->setText(QStringLiteral("C&lose"));

    connect(m_cboUnit, &QComboBox::activated, this, [this] {
        m_unitId = SelectedUnit();
        SetDirty();
    });
}

void frmAppliance::Setup(int recordId, int parentId)
{
    m_unitId = parentId;
    UnitInventoryEditor::Setup(recordId, parentId);
}

void frmAppliance::NewRecord()
{
    FillUnits(m_unitId);
    FillComboByType(dbType::AccountVendor, m_cboVendor, 0, true, false);
    m_cboDeprMethod->clear();
    m_cboDeprMethod->addItem(QStringLiteral("Straight Line"));
    m_cboDeprMethod->setCurrentIndex(0);
    if (auto* dp = findChild<DatePicker*>(QStringLiteral("dp")))
        dp->clear();
    UnitInventoryEditor::NewRecord();
}

void frmAppliance::RefreshState()
{
    m_ucRelatedDB->SetdbType(dbType::ServiceContract);
    m_ucRelatedDB->SetId(RecordId());
    UnitInventoryEditor::RefreshState();
}

void frmAppliance::CheckRecord(QStringList& errors)
{
    UnitInventoryEditor::CheckRecord(errors);
    if (m_cboApplianceType->currentText().trimmed().isEmpty())
        errors << QStringLiteral("An appliance type must be specified.");
}

QString frmAppliance::Description(const Recordset& rs) const
{
    return rs.field(QStringLiteral("Manufacturer")).toString() + QLatin1Char(' ') +
           rs.field(QStringLiteral("ApplianceType")).toString();
}

void frmAppliance::OnNotifyUpdate(int type, int Action, int Id)
{
    if (type == dbType::Account)
        FillComboByType(dbType::AccountVendor, m_cboVendor, 0, true, false);
    else if (type == dbType::ServiceContract)
        m_ucRelatedDB->Refresh();
    else
        UnitInventoryEditor::OnNotifyUpdate(type, Action, Id);
}
