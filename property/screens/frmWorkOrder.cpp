#include "frmWorkOrder.h"

#include "DocMenu.h"
#include "DocMerge.h"

#include "Clock.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "DatePicker.h"
#include "PropertyControls.h"
#include "HostedPanels.h"
#include "RecordReportMenu.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "RelatedDBs.h"
#include "WindowUtils.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int kWorkOrderHelpId = 2100;
constexpr int kWorkOrderReportForm = 9;
constexpr int kDesignHeightTwips = 7455;
} // namespace

frmWorkOrder::frmWorkOrder(QWidget* parent)
    : RecordEditor({QStringLiteral("frmWorkOrder"), dbType::WorkOrder, QStringLiteral("WorkOrder"),
                    QStringLiteral("IdWorkOrder"), QStringLiteral("WorkOrder")},
                   parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Work Order"));
    SetHelpContextId(kWorkOrderHelpId);
    SetDesignHeight(kDesignHeightTwips);
    BuildStandardMenus();

    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(MakeTitleRow(body));
    m_tab1 = new QTabWidget(body);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    bodyLayout->addWidget(m_tab1, 1);

    // General: the work order on the left, the vendor and notes on the right.
    auto* general = new QWidget(m_tab1);
    auto* columns = new QHBoxLayout(general);
    QFormLayout* form = nullptr;
    QGroupBox* info = FormFrame(general, QStringLiteral("Work Order Information"), form);
    const auto field = [](QWidget* frame, int index, const QString& tag, int length) {
        auto* box = TaggedControl<QLineEdit>(frame, ArrayElementName(QStringLiteral("txtField"), index), tag);
        box->setMaxLength(length);
        return box;
    };
    m_txtDescription = TaggedControl<QLineEdit>(info, QStringLiteral("txtDescription"), QStringLiteral("_ShortDesc"));
    m_txtDescription->setMaxLength(50);
    form->addRow(QStringLiteral("Description"), m_txtDescription);
    m_cboIdUnit = TaggedControl<QComboBox>(info, QStringLiteral("cboIdUnit"), QStringLiteral("!IdUnit"));
    form->addRow(QStringLiteral("Bldg / Unit"), m_cboIdUnit);
    m_cboIdRoom = TaggedControl<QComboBox>(info, QStringLiteral("cboIdRoom"), QStringLiteral("!IdRoom"));
    form->addRow(QStringLiteral("Room"), m_cboIdRoom);
    m_cboIdAppliance = TaggedControl<QComboBox>(info, QStringLiteral("cboIdAppliance"), QStringLiteral("!IdAppliance"));
    form->addRow(QStringLiteral("Appliance"), m_cboIdAppliance);
    m_cboIdOwner = TaggedControl<QComboBox>(info, QStringLiteral("cboIdOwner"), QStringLiteral("!IdOwner"));
    form->addRow(QStringLiteral("Owner"), m_cboIdOwner);
    m_cboInitiator = TextCombo(info, QStringLiteral("cboInitiator"), QStringLiteral("_Initiator"));
    m_cboInitiator->lineEdit()->setMaxLength(30);
    form->addRow(QStringLiteral("Initiator"), m_cboInitiator);
    m_cboStatus = TaggedControl<QComboBox>(info, QStringLiteral("cboStatus"), QStringLiteral("?Status"));
    form->addRow(QStringLiteral("Status"), m_cboStatus);
    form->addRow(QStringLiteral("Priority"), field(info, 11, QStringLiteral("#Priority"), 3));
    auto* permission = TaggedControl<QCheckBox>(info, QStringLiteral("chk"), QStringLiteral("*Permission"));
    permission->setText(QStringLiteral("Permission to Enter"));
    form->addRow(QString(), permission);
    form->addRow(QStringLiteral("Date Opened"),
                 TaggedControl<DatePicker>(info, ArrayElementName(QStringLiteral("dp"), 0), QStringLiteral("@DateOpened")));
    form->addRow(QStringLiteral("Date Closed"),
                 TaggedControl<DatePicker>(info, ArrayElementName(QStringLiteral("dp"), 1), QStringLiteral("@DateClosed")));
    columns->addWidget(info, 1);

    auto* right = new QVBoxLayout;
    QFormLayout* vendorChoice = new QFormLayout;
    m_cboIdVendor = TaggedControl<QComboBox>(general, QStringLiteral("cboIdVendor"), QStringLiteral("!IdVendor"));
    vendorChoice->addRow(QStringLiteral("Vendor"), m_cboIdVendor);
    right->addLayout(vendorChoice);
    QFormLayout* vendorForm = nullptr;
    m_fraVendor = FormFrame(general, QStringLiteral("Vendor"), vendorForm);
    m_fraVendor->setObjectName(QStringLiteral("fraVendor"));
    vendorForm->addRow(QStringLiteral("Service Rep."), field(m_fraVendor, 9, QStringLiteral("_Rep"), 30));
    vendorForm->addRow(QStringLiteral("Technician"), field(m_fraVendor, 12, QStringLiteral("_Tech"), 30));
    vendorForm->addRow(QStringLiteral("Estimate"), field(m_fraVendor, 13, QStringLiteral("$Estimate"), 15));
    vendorForm->addRow(QStringLiteral("Limit"), field(m_fraVendor, 14, QStringLiteral("$Limit"), 15));
    vendorForm->addRow(QStringLiteral("Actual"), field(m_fraVendor, 15, QStringLiteral("$Actual"), 15));
    right->addWidget(m_fraVendor);
    auto* notesFrame = new QGroupBox(QStringLiteral("Notes"), general);
    auto* notesLayout = new QVBoxLayout(notesFrame);
    notesLayout->addWidget(TaggedControl<QPlainTextEdit>(notesFrame, QStringLiteral("txtm"), QStringLiteral("_Notes")));
    right->addWidget(notesFrame, 1);
    columns->addLayout(right, 1);
    m_tab1->addTab(general, QStringLiteral("General"));

    auto* historyTab = new QWidget(m_tab1);
    auto* historyLayout = new QVBoxLayout(historyTab);
    m_ucHistory = new RelatedDBs(historyTab);
    m_ucHistory->setObjectName(QStringLiteral("ucHistory"));
    historyLayout->addWidget(m_ucHistory);
    m_tab1->addTab(historyTab, QStringLiteral("Work Order History"));
    m_ucFOB = AddHostedPanelTab(m_tab1, QStringLiteral("FileObjects"), QStringLiteral("Files and Pictures"),
                                QStringLiteral("ucFOB"));
    if (m_ucFOB)
        SetTag(m_ucFOB, QStringLiteral("WorkOrder"));

    SetBody(body);
    resize(860, height());
    // The history panel's Add, Edit and Delete keep their letters, so the menus and buttons move
    // theirs; Cancel keeps its C.
    if (auto* actions = findChild<QMenu*>(QStringLiteral("mnuActions")))
        actions->setTitle(QStringLiteral("Ac&tions"));
    if (auto* documents = findChild<QMenu*>(QStringLiteral("mnuDocuments")))
        documents->setTitle(QStringLiteral("Doc&uments"));
    cmdAction(0)->setText(QStringLiteral("He&lp"));
    cmdAction(2)->setText(QStringLiteral("A&pply"));
    cmdAction(3)->setText(QStringLiteral("Cl&ose"));
    BuildRecordReportMenu(this, kWorkOrderReportForm, [this] { return RecordId(); });
    BuildDocMenu(this, dbType::WorkOrder, [this](int IdDoc) { OpenDoc(dbType::WorkOrder, RecordId(), IdDoc); });

    connect(m_cboIdUnit, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            unitChosen();
    });
    connect(m_cboIdVendor, &QComboBox::currentIndexChanged, this, &frmWorkOrder::vendorChosen);
}

void frmWorkOrder::NewRecord()
{
    m_idAppliance = m_idRoom = m_idOwner = 0;
    FillComboByType(dbType::Unit, m_cboIdUnit, ParentId(), true, false);
    if (ParentId() == 0)
        m_cboIdUnit->setCurrentIndex(0);
    unitChosen();
    FillComboByType(dbType::Tenant, m_cboInitiator, 0, false, false);
    m_cboInitiator->setCurrentIndex(-1);
    m_cboInitiator->setEditText(QString());
    FillComboByType(dbType::AccountVendor, m_cboIdVendor, 0, true, false);
    m_cboIdVendor->setCurrentIndex(0);
    m_tab1->setCurrentIndex(0);
    if (auto* opened = findChild<DatePicker*>(QStringLiteral("dp_0")))
        opened->SetCurrentDate(Clock::today());
    if (auto* closed = findChild<DatePicker*>(QStringLiteral("dp_1")))
        closed->clear();
    m_cboStatus->clear();
    m_cboStatus->addItems({QStringLiteral("Open"), QStringLiteral("Vendor"), QStringLiteral("Completed"),
                           QStringLiteral("Closed")});
    m_cboStatus->setCurrentIndex(0);
    EnableFrameControls(this, m_fraVendor, false);
    RecordEditor::NewRecord();
}

void frmWorkOrder::unitChosen()
{
    const int unit = GetSelectedItemData(m_cboIdUnit);
    FillComboByType(dbType::Appliance, m_cboIdAppliance, m_idAppliance, true, false, unit);
    FillComboByType(dbType::Room, m_cboIdRoom, m_idRoom, true, false, unit);
    FillComboByType(dbType::Owner, m_cboIdOwner, m_idOwner, true, false);
    SetDirty();
}

void frmWorkOrder::vendorChosen()
{
    EnableFrameControls(this, m_fraVendor, GetSelectedItemData(m_cboIdVendor) >= 1);
    SetDirty();
}

void frmWorkOrder::AfterLoad(const Recordset& rs)
{
    m_idAppliance = rs.field(QStringLiteral("IdAppliance")).toInt();
    m_idRoom = rs.field(QStringLiteral("IdRoom")).toInt();
    m_idOwner = rs.field(QStringLiteral("IdOwner")).toInt();
    // The unit's lists are filled again so the row's own room, appliance and owner are listed.
    unitChosen();
    vendorChosen();
}

void frmWorkOrder::RefreshState()
{
    m_ucHistory->SetdbType(dbType::WorkOrderHistory);
    m_ucHistory->SetId(RecordId());
    if (m_ucFOB) {
        m_ucFOB->SetRecord(dbType::WorkOrder, RecordId());
        m_ucFOB->Refresh();
    }
    RecordEditor::RefreshState();
}

void frmWorkOrder::CheckRecord(QStringList& errors)
{
    if (m_txtDescription->text().trimmed().isEmpty())
        errors << QStringLiteral("A description must be entered.");
}

QString frmWorkOrder::Description(const Recordset& rs) const
{
    return rs.field(QStringLiteral("ShortDesc")).toString();
}

bool frmWorkOrder::WriteOwnFields(Recordset& rs, bool isNew)
{
    return !isNew || rs.setField(QStringLiteral("IdParent"), 0);
}

void frmWorkOrder::OnNotifyUpdate(int type, int, int)
{
    switch (type) {
    case dbType::Unit:
        FillComboByType(dbType::Unit, m_cboIdUnit, 0, true, false);
        break;
    case dbType::Tenant:
        FillComboByType(dbType::Tenant, m_cboInitiator, 0, false, true);
        break;
    case dbType::Account:
        FillComboByType(dbType::AccountVendor, m_cboIdVendor, 0, true, false);
        break;
    case dbType::WorkOrderHistory:
        m_ucHistory->Refresh();
        break;
    case dbType::FileObject:
        if (m_ucFOB)
            m_ucFOB->Refresh();
        break;
    default:
        break;
    }
}
