#include "frmAutoEvent.h"

#include "AllProg.h"
#include "AutoEventSchedule.h"
#include "Clock.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "Database.h"
#include "EditorControls.h"
#include "FieldBinding.h"
#include "RecordTypes.h"
#include "Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QComboBox* list(QWidget* parent, const char* name, const char* tag)
{
    return BindControl(new QComboBox(parent), QString::fromLatin1(name), QString::fromLatin1(tag));
}

void fillCodes(QComboBox* combo, const QList<QPair<QString, int>>& entries)
{
    combo->clear();
    for (const auto& [text, code] : entries)
        combo->addItem(text, code);
    combo->setCurrentIndex(0);
}

const QList<QPair<QString, int>> kPartyTypes{{QStringLiteral("Account"), dbType::Account},
                                             {QStringLiteral("Tenant"), dbType::Tenant}};
} // namespace

frmAutoEvent::frmAutoEvent(QWidget* parent)
    : RecordEditor({QStringLiteral("frmAutoEvent"), dbType::AutoEvent, QStringLiteral("AutoEvent"),
                    QStringLiteral("IdAutoEvent"), QStringLiteral("Auto Event")},
                   parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Automated Event"));
    SetHelpContextId(HelpId);
    auto* body = new QWidget(this);
    m_tab1 = new QTabWidget(body);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tab1->addTab(buildSetup(), QStringLiteral("AutoEvent Setup"));
    m_tab1->addTab(buildTransaction(), QStringLiteral("Transaction Details"));
    m_tab1->addTab(buildReferences(), QStringLiteral("References"));
    (new QVBoxLayout(body))->addWidget(m_tab1);
    SetBody(body);

    for (auto [type, party] : {std::pair{m_cboTriggerType, m_cboTriggerID}, std::pair{m_cboFromType, m_cboFrom},
                               std::pair{m_cboToType, m_cboTo}})
        connect(type, &QComboBox::currentIndexChanged, this,
                [this, type, party] { partyTypeChanged(type, party); });
    for (int i : {1, 2})
        connect(m_optEventType[i], &QRadioButton::toggled, this, [this] { RefreshState(); });
    connect(m_cboEventAction, &QComboBox::currentIndexChanged, this, [this] { RefreshState(); });
    connect(m_cboLease, &QComboBox::currentIndexChanged, this, &frmAutoEvent::SelectLeaseUnitTenant);
    connect(m_cboUnit, &QComboBox::currentIndexChanged, this, &frmAutoEvent::cboUnit_Click);
    resize(560, sizeHint().height());
}

QWidget* frmAutoEvent::buildSetup()
{
    auto* page = new QWidget(m_tab1);
    auto* form = new QFormLayout(page);
    m_txtDescription = BindControl(new QLineEdit(page), QStringLiteral("txtDescription"), QStringLiteral("_Description"));
    m_txtDescription->setMaxLength(50);
    form->addRow(QStringLiteral("&Description"), m_txtDescription);
    auto* enabled = BindControl(new QCheckBox(QStringLiteral("E&nabled"), page), ArrayElementName("chk", 0),
                                QStringLiteral("*Enabled"));
    auto* alert = BindControl(new QCheckBox(QStringLiteral("&Generate Alert"), page), ArrayElementName("chk", 1),
                              QStringLiteral("*Alert"));
    form->addRow(enabled);
    form->addRow(alert);
    auto* types = new QWidget(page);
    auto* typesRow = new QHBoxLayout(types);
    typesRow->setContentsMargins(0, 0, 0, 0);
    const QString captions[] = {QString(), QStringLiteral("&Scheduled"), QStringLiteral("&Triggered")};
    for (int i : {1, 2}) {
        m_optEventType[i] = BindControl(new QRadioButton(captions[i], types), ArrayElementName("optEventType", i),
                                        QStringLiteral(":EventType"));
        typesRow->addWidget(m_optEventType[i]);
    }
    typesRow->addStretch();
    form->addRow(QStringLiteral("Event Type"), types);
    m_cboEventAction = list(page, "cboEventAction", "!EventAction");
    form->addRow(QStringLiteral("E&vent Action"), m_cboEventAction);

    m_fraEventType[1] = new QGroupBox(QStringLiteral("Schedule"), page);
    m_fraEventType[1]->setObjectName(ArrayElementName("fraEventType", 1));
    auto* schedule = new QFormLayout(m_fraEventType[1]);
    m_cboIntervalType = list(m_fraEventType[1], "cboIntervalType", "!IntervalType");
    schedule->addRow(QStringLiteral("&Interval Type"), m_cboIntervalType);
    m_txtIntervalPeriod = BindControl(new QLineEdit(m_fraEventType[1]), QStringLiteral("txtIntervalPeriod"),
                                      QStringLiteral("#IntervalPeriod"));
    m_txtIntervalPeriod->setMaxLength(3);
    schedule->addRow(QStringLiteral("Interval &Period"), m_txtIntervalPeriod);
    m_lblLastRun = new QLabel(QStringLiteral("Never"), m_fraEventType[1]);
    m_lblLastRun->setObjectName(QStringLiteral("lblLastRun"));
    schedule->addRow(QStringLiteral("Last Run:"), m_lblLastRun);

    m_fraEventType[2] = new QGroupBox(QStringLiteral("Trigger"), page);
    m_fraEventType[2]->setObjectName(ArrayElementName("fraEventType", 2));
    auto* trigger = new QFormLayout(m_fraEventType[2]);
    m_cboTriggerType = list(m_fraEventType[2], "cboTriggerType", "!TriggerType");
    trigger->addRow(QStringLiteral("T&rigger Type"), m_cboTriggerType);
    m_cboTriggerID = list(m_fraEventType[2], "cboTriggerID", "!TriggerID");
    trigger->addRow(QStringLiteral("Trigger Ite&m"), m_cboTriggerID);
    m_cboTriggerTaxCategory = list(m_fraEventType[2], "cboTriggerTaxCategory", "?TriggerTaxCategory");
    trigger->addRow(QStringLiteral("Trigger Action"), m_cboTriggerTaxCategory);
    form->addRow(m_fraEventType[1]);
    form->addRow(m_fraEventType[2]);
    return page;
}

QWidget* frmAutoEvent::buildTransaction()
{
    auto* page = new QWidget(m_tab1);
    auto* form = new QFormLayout(page);
    m_cboFromType = list(page, "cboFromType", "!DebitType");
    m_cboFrom = list(page, "cboFrom", "!DebitID");
    m_cboToType = list(page, "cboToType", "!CreditType");
    m_cboTo = list(page, "cboTo", "!CreditID");
    form->addRow(QStringLiteral("&From"), m_cboFromType);
    form->addRow(QString(), m_cboFrom);
    form->addRow(QStringLiteral("T&o"), m_cboToType);
    form->addRow(QString(), m_cboTo);
    form->addRow(QStringLiteral("Amount"), BindControl(new QLineEdit(page), QStringLiteral("txtAmount"),
                                                         QStringLiteral("$Amount")));
    m_cboTaxCategory = list(page, "cboTaxCategory", "?TaxCategory");
    form->addRow(QStringLiteral("Cat&egory"), m_cboTaxCategory);
    return page;
}

QWidget* frmAutoEvent::buildReferences()
{
    auto* page = new QWidget(m_tab1);
    auto* form = new QFormLayout(page);
    m_cboLease = list(page, "cboLease", "!IdLease");
    m_cboTenant = list(page, "cboTenant", "!IdTenant");
    m_cboBuilding = list(page, "cboBuilding", "!IdBuilding");
    m_cboUnit = list(page, "cboUnit", "!IdUnit");
    m_cboMortgage = list(page, "cboMortgage", "!IdMortgage");
    m_cboWorkOrder = list(page, "cboWorkOrder", "!IdWorkOrder");
    form->addRow(QStringLiteral("&Lease"), m_cboLease);
    form->addRow(QStringLiteral("Tenant"), m_cboTenant);
    form->addRow(QStringLiteral("&Building"), m_cboBuilding);
    form->addRow(QStringLiteral("&Unit"), m_cboUnit);
    form->addRow(QStringLiteral("Mortgage"), m_cboMortgage);
    form->addRow(QStringLiteral("&Work Order"), m_cboWorkOrder);
    return page;
}

void frmAutoEvent::NewRecord()
{
    m_lblLastRun->setText(QStringLiteral("Never"));
    m_txtDescription->clear();
    m_txtIntervalPeriod->clear();
    findChild<QLineEdit*>(QStringLiteral("txtAmount"))->clear();
    findChild<QCheckBox*>(ArrayElementName("chk", 0))->setChecked(true);
    m_optEventType[1]->setChecked(true);
    fillCodes(m_cboEventAction, {{QStringLiteral("No Action"), AutoEventAction::NoAction},
                                 {QStringLiteral("Process Transaction"), AutoEventAction::ProcessTransaction}});
    QList<QPair<QString, int>> intervals;
    const QStringList names = autoEventIntervalNames();
    for (int i = 0; i < names.size(); ++i)
        intervals.append({names[i], i + 1});
    fillCodes(m_cboIntervalType, intervals);
    FillComboByType(dbType::TransCategory, m_cboTriggerTaxCategory, 0, false, false);
    FillComboByType(dbType::TransCategory, m_cboTaxCategory, 0, false, false);
    for (auto [type, party] : {std::pair{m_cboTriggerType, m_cboTriggerID}, std::pair{m_cboFromType, m_cboFrom},
                               std::pair{m_cboToType, m_cboTo}}) {
        const QSignalBlocker quiet(type);
        fillCodes(type, kPartyTypes);
        partyTypeChanged(type, party);
    }
    FillComboByType(dbType::Lease, m_cboLease, 0, true, false);
    FillComboByType(dbType::Tenant, m_cboTenant, 0, true, false);
    FillComboByType(dbType::Building, m_cboBuilding, 0, true, false);
    FillComboByType(dbType::Unit, m_cboUnit, 0, true, false);
    FillComboByType(dbType::Mortgage, m_cboMortgage, 0, true, false);
    FillComboByType(dbType::WorkOrder, m_cboWorkOrder, 0, true, false);
    for (QComboBox* c : {m_cboLease, m_cboTenant, m_cboBuilding, m_cboUnit, m_cboMortgage, m_cboWorkOrder})
        c->setCurrentIndex(0);
    findChild<QCheckBox*>(ArrayElementName("chk", 1))->setChecked(true);
    m_tab1->setCurrentIndex(0);
    RecordEditor::NewRecord();
}

void frmAutoEvent::AfterLoad(const Recordset& rs)
{
    const QDate lastRun = rs.field(QStringLiteral("LastRun")).toDate();
    m_lblLastRun->setText(lastRun.isValid() ? db_DateText(lastRun) : QStringLiteral("Never"));
    // The party lists were refilled when their type lists changed during the load.
    SelectByItemData(m_cboFrom, rs.field(QStringLiteral("DebitID")).toInt(), true);
    SelectByItemData(m_cboTo, rs.field(QStringLiteral("CreditID")).toInt(), true);
    SelectByItemData(m_cboTriggerID, rs.field(QStringLiteral("TriggerID")).toInt(), true);
}

QString frmAutoEvent::Description(const Recordset& rs) const
{
    return rs.field(QStringLiteral("Description")).toString();
}

void frmAutoEvent::RefreshState()
{
    const bool scheduled = m_optEventType[1]->isChecked();
    m_fraEventType[1]->setVisible(scheduled);
    m_fraEventType[2]->setVisible(!scheduled);
    const bool acts = m_cboEventAction->currentIndex() > 0;
    m_tab1->setTabEnabled(1, acts);
    m_tab1->setTabEnabled(2, acts);
    RecordEditor::RefreshState();
}

void frmAutoEvent::CheckRecord(QStringList& errors)
{
    if (m_txtDescription->text().trimmed().isEmpty())
        errors << QStringLiteral("No description was entered for this event.");
    if (m_optEventType[1]->isChecked() && NumOrZeroDbl(m_txtIntervalPeriod->text()) <= 0)
        errors << QStringLiteral("Interval period must be greater then zero.");
}

bool frmAutoEvent::WriteOwnFields(Recordset& rs, bool isNew)
{
    // The class goes with the category: a category left as loaded keeps the class stored with it.
    if ((isNew || !ShowsLoadedValue(m_cboTaxCategory)) &&
        !rs.setField(QStringLiteral("IEN"), GetSelectedItemData(m_cboTaxCategory)))
        return false;
    if (!isNew || rs.field(QStringLiteral("EventType")).toInt() != AutoEventType::Scheduled)
        return true;
    const int type = rs.field(QStringLiteral("IntervalType")).toInt();
    const int period = NewAutoEventPeriod(type, rs.field(QStringLiteral("IntervalPeriod")).toInt());
    return rs.setField(QStringLiteral("IntervalPeriod"), period) &&
           rs.setField(QStringLiteral("LastRun"), NewAutoEventLastRun(type, period, Clock::today()));
}

void frmAutoEvent::OnNotifyUpdate(int type, int, int)
{
    switch (type) {
    case dbType::TransCategory:
        for (QComboBox* c : {m_cboTriggerTaxCategory, m_cboTaxCategory}) {
            const QString shown = c->currentText();
            FillComboByType(dbType::TransCategory, c, 0, false, false);
            SelectByText(c, shown, false, false);
        }
        break;
    case dbType::Lease:
        FillComboByType(type, m_cboLease, 0, true, false);
        break;
    case dbType::Tenant:
        FillComboByType(type, m_cboTenant, 0, true, false);
        break;
    case dbType::Unit:
        FillComboByType(type, m_cboUnit, 0, true, false);
        break;
    case dbType::Building:
        FillComboByType(type, m_cboBuilding, 0, true, false);
        break;
    case dbType::Mortgage:
        FillComboByType(type, m_cboMortgage, 0, true, false);
        break;
    case dbType::WorkOrder:
        FillComboByType(type, m_cboWorkOrder, 0, true, false);
        break;
    default:
        break;
    }
}

void frmAutoEvent::partyTypeChanged(QComboBox* typeList, QComboBox* partyList)
{
    const int type = typeList->currentData().toInt();
    FillComboByType(type == dbType::Tenant ? dbType::Tenant : dbType::Account, partyList, 0, false, false);
    SetDirty();
}

void frmAutoEvent::SelectLeaseUnitTenant()
{
    const int lease = GetSelectedItemData(m_cboLease);
    int unit = 0, tenant = 0;
    if (lease >= 1 && db_GetLeaseUnitTenant(lease, unit, tenant)) {
        SelectByItemData(m_cboUnit, unit, false);
        SelectByItemData(m_cboTenant, tenant, false);
    }
}

void frmAutoEvent::cboUnit_Click()
{
    const int unit = GetSelectedItemData(m_cboUnit);
    if (unit >= 1) {
        SelectByItemData(m_cboBuilding, db_GetUnitBuilding(unit), false);
        m_cboBuilding->setEnabled(false);
    } else {
        m_cboBuilding->setEnabled(true);
    }
}
