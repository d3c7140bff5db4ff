#include "frmLeaseWizard.h"

#include "AllProg.h"
#include "Broadcast.h"
#include "Clock.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "Configuration.h"
#include "ControlTags.h"
#include "Database.h"
#include "DatePicker.h"
// The engine's deposit routine; this folder's Deposits.h is the templates panel.
#include "../engine/Deposits.h"
#include "Format.h"
#include "KeyFilter.h"
#include "LeasePosting.h"
#include "Prompt.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "References.h"
#include "Registry.h"
#include "RentLog.h"
#include "Transaction.h"
#include "ValidationMessage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace {
const QString kAddedBy = QStringLiteral("Added by Lease Wizard");

using RowFields = std::vector<std::pair<QString, DbValue>>;

// Adds one row under a new id; 0, with why, when the database refuses it.
int addRow(const QString& table, const QString& key, const RowFields& fields, QString& why)
{
    const int id = db_NextId();
    if (id == 0) {
        why = QStringLiteral("no record id could be drawn (%1)").arg(db_LastError());
        return 0;
    }
    RecordsetPtr rs = db_OpenForAppend(table);
    if (!rs || !rs->AddNew()) {
        why = db_LastError();
        return 0;
    }
    bool written = rs->setField(key, id);
    for (const auto& [name, value] : fields)
        written = written && rs->setField(name, value);
    db_FixNulls(*rs);
    if (!written || !rs->Update()) {
        why = QStringLiteral("%1: %2").arg(table, rs->lastError());
        rs->CancelUpdate();
        return 0;
    }
    return id;
}

QLabel* heading(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// The step's own controls go between its title and the stretch at its foot.
void addToStep(QWidget* panel, QWidget* content)
{
    auto* layout = qobject_cast<QVBoxLayout*>(panel->layout());
    layout->insertWidget(1, content);
}
} // namespace

frmLeaseWizard::frmLeaseWizard(QWidget* parent) : WizardFrame(parent, QStringLiteral("frmLeaseWizard"), 5)
{
    setWindowTitle(QStringLiteral("New Lease Wizard"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildSteps();
    InstallKeyFilters(this);
    // Previous moves back without checking the step it leaves.
    QPushButton* previous = cmdAction(2);
    disconnect(previous, &QPushButton::clicked, this, nullptr);
    connect(previous, &QPushButton::clicked, this, [this, previous] {
        bool ok = false;
        const int step = Tag(previous).mid(4).toInt(&ok);
        if (!ok)
            return;
        m_goingBack = true;
        GoStep(step);
        m_goingBack = false;
    });
}

void frmLeaseWizard::buildSteps()
{
    const auto title = [this](int step, const QString& text) {
        auto* l = StepPanel(step)->findChild<QLabel*>(ArrayElementName(QStringLiteral("lbl"), step));
        l->setText(text);
        l->setWordWrap(true);
    };

    title(0, QStringLiteral("This wizard will help you create a simple lease based on existing properties or "
                            "tenants, or you may add a new property or tenant."));
    addToStep(StepPanel(0),
              heading(StepPanel(0), QStringLiteral("Once the lease is created you will have the opportunity to open "
                                                   "the detailed lease form to make any required changes.")));

    // Step 1: the property.
    title(1, QStringLiteral("Choose the property that will be leased:"));
    auto* property = new QWidget(StepPanel(1));
    auto* p = new QGridLayout(property);
    p->setContentsMargins(0, 0, 0, 0);
    m_optProperty[0] = new QRadioButton(QStringLiteral("Select Existing Unit"), property);
    m_optProperty[1] = new QRadioButton(QStringLiteral("Create a New Rental Unit"), property);
    m_cboProperty = new QComboBox(property);
    m_cboProperty->setObjectName(QStringLiteral("cboProperty"));
    m_txtAddress = new QLineEdit(property);
    m_txtAddress->setObjectName(QStringLiteral("txtAddress"));
    m_txtAddress->setMaxLength(30);
    m_txtZipCode = new QLineEdit(property);
    m_txtZipCode->setObjectName(QStringLiteral("txtZipCode"));
    m_txtZipCode->setMaxLength(10);
    p->addWidget(m_optProperty[0], 0, 0, 1, 3);
    p->addWidget(m_cboProperty, 1, 1, 1, 2);
    p->addWidget(m_optProperty[1], 2, 0, 1, 3);
    p->addWidget(new QLabel(QStringLiteral("Street Address"), property), 3, 1);
    p->addWidget(m_txtAddress, 3, 2);
    p->addWidget(new QLabel(QStringLiteral("Zip Code"), property), 4, 1);
    p->addWidget(m_txtZipCode, 4, 2);
    p->setColumnMinimumWidth(0, 16);
    p->setColumnStretch(2, 1);
    addToStep(StepPanel(1), property);

    // Step 2: the tenant.
    title(2, QStringLiteral("Choose the tenant for this lease:"));
    auto* tenant = new QWidget(StepPanel(2));
    auto* t = new QGridLayout(tenant);
    t->setContentsMargins(0, 0, 0, 0);
    m_optTenant[0] = new QRadioButton(QStringLiteral("Select Existing Tenant"), tenant);
    m_optTenant[1] = new QRadioButton(QStringLiteral("Create a New Tenant"), tenant);
    m_cboTenant = new QComboBox(tenant);
    m_cboTenant->setObjectName(QStringLiteral("cboTenant"));
    m_txtLastName = new QLineEdit(tenant);
    m_txtLastName->setObjectName(QStringLiteral("txtLastName"));
    m_txtLastName->setMaxLength(20);
    m_txtFirstName = new QLineEdit(tenant);
    m_txtFirstName->setObjectName(QStringLiteral("txtFirstName"));
    m_txtFirstName->setMaxLength(20);
    t->addWidget(m_optTenant[0], 0, 0, 1, 3);
    t->addWidget(m_cboTenant, 1, 1, 1, 2);
    t->addWidget(m_optTenant[1], 2, 0, 1, 3);
    t->addWidget(new QLabel(QStringLiteral("Last Name"), tenant), 3, 1);
    t->addWidget(m_txtLastName, 3, 2);
    t->addWidget(new QLabel(QStringLiteral("First Name"), tenant), 4, 1);
    t->addWidget(m_txtFirstName, 4, 2);
    t->setColumnMinimumWidth(0, 16);
    t->setColumnStretch(2, 1);
    addToStep(StepPanel(2), tenant);

    for (int i = 0; i < 2; ++i) {
        m_optProperty[i]->setObjectName(ArrayElementName(QStringLiteral("optProperty"), i));
        m_optTenant[i]->setObjectName(ArrayElementName(QStringLiteral("optTenant"), i));
        connect(m_optProperty[i], &QRadioButton::toggled, this, [this] { applyPropertyOption(); });
        connect(m_optTenant[i], &QRadioButton::toggled, this, [this] { applyTenantOption(); });
    }
    connect(m_cboProperty, &QComboBox::activated, this, [this] { propertyChosen(); });

    // Step 3: the terms.
    title(3, QStringLiteral("Set up the basic terms of the lease:"));
    auto* terms = new QWidget(StepPanel(3));
    auto* g = new QGridLayout(terms);
    g->setContentsMargins(0, 0, 0, 0);
    const auto named = [terms](const char* name, const char* tag, int max) {
        auto* e = new QLineEdit(terms);
        e->setObjectName(QLatin1String(name));
        SetTag(e, QLatin1String(tag));
        e->setMaxLength(max);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    m_dpStartDate = new DatePicker(terms);
    m_dpStartDate->setObjectName(QStringLiteral("dpStartDate"));
    m_txtTerm = named("txtTerm", "#", 3);
    m_cboTermType = new QComboBox(terms);
    m_cboTermType->setObjectName(QStringLiteral("cboTermType"));
    m_txtRent = named("txtRent", "$", 10);
    m_txtRent->setText(QStringLiteral("700.00"));
    m_txtLateFee = named("txtLateFee", "$", 10);
    m_txtLateDays = named("txtLateDays", "#", 3);
    g->addWidget(new QLabel(QStringLiteral("Start Date:"), terms), 0, 0);
    g->addWidget(m_dpStartDate, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Lease Term:"), terms), 1, 0);
    g->addWidget(m_txtTerm, 1, 1);
    g->addWidget(m_cboTermType, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Rent Amount:"), terms), 2, 0);
    g->addWidget(m_txtRent, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Late Fee:"), terms), 3, 0);
    g->addWidget(m_txtLateFee, 3, 1);
    auto* after = new QHBoxLayout;
    after->addWidget(new QLabel(QStringLiteral("after"), terms));
    after->addWidget(m_txtLateDays);
    after->addWidget(new QLabel(QStringLiteral("days"), terms));
    g->addLayout(after, 3, 2);
    g->setColumnStretch(3, 1);
    addToStep(StepPanel(3), terms);

    // Step 4: finish.
    title(4, QStringLiteral("When you press finish a new lease will be created with the options you have "
                            "selected. Any default deposit amounts defined globally or for the building or unit "
                            "will also be applied to this lease."));
    auto* finish = new QWidget(StepPanel(4));
    auto* f = new QVBoxLayout(finish);
    f->setContentsMargins(0, 0, 0, 0);
    f->addWidget(heading(finish, QStringLiteral("You should review the settings for this lease after it is created. "
                                                "Select the 'Open the new Lease' checkbox below to have the lease "
                                                "opened after it is created.")));
    m_chkOpenLease = new QCheckBox(QStringLiteral("Open the new Lease"), finish);
    m_chkOpenLease->setObjectName(QStringLiteral("chkOpenLease"));
    f->addWidget(m_chkOpenLease);
    addToStep(StepPanel(4), finish);
}

void frmLeaseWizard::Setup()
{
    m_createdLease = 0;
    SkipBox()->setChecked(RegGetDword(SkipKey(), SkipValueName(objectName()), 0) != 0);
    FillComboByType(dbType::Unit, m_cboProperty, 0, true, false);
    m_cboProperty->setCurrentIndex(0);
    m_optProperty[0]->setChecked(true);
    applyPropertyOption();
    FillComboByType(dbType::Tenant, m_cboTenant, 0, true, false);
    m_cboTenant->setCurrentIndex(0);
    m_optTenant[0]->setChecked(true);
    applyTenantOption();

    const QDate today = Clock::today();
    m_dpStartDate->SetCurrentDate(QDate(today.year(), today.month(), 1).addMonths(1));
    m_cboTermType->clear();
    m_cboTermType->addItems({TermType::Weeks, TermType::Months});
    m_cboTermType->setCurrentIndex(1);
    m_txtTerm->setText(QStringLiteral("12"));
    m_txtLateFee->setText(Format(ConfigurationRecord.OneTimeFee, MoneyFormat));
    m_txtLateDays->setText(FormatInteger(ConfigurationRecord.OneTimeDays, QStringLiteral("#")));
    m_chkOpenLease->setChecked(true);

    m_goingBack = true;
    GoStep(SkipBox()->isChecked() ? 1 : 0);
    m_goingBack = false;
    show();
    raise();
    activateWindow();
}

void frmLeaseWizard::NotifyUpdate(int, int, int) {}

void frmLeaseWizard::applyPropertyOption()
{
    const bool existing = m_optProperty[0]->isChecked();
    m_cboProperty->setEnabled(existing);
    m_txtAddress->setEnabled(!existing);
    m_txtZipCode->setEnabled(!existing);
}

void frmLeaseWizard::applyTenantOption()
{
    const bool existing = m_optTenant[0]->isChecked();
    m_cboTenant->setEnabled(existing);
    m_txtLastName->setEnabled(!existing);
    m_txtFirstName->setEnabled(!existing);
}

void frmLeaseWizard::propertyChosen()
{
    if (const int id = GetSelectedItemData(m_cboProperty))
        m_txtRent->setText(Format(GetUnitRent(id), MoneyFormat));
}

bool frmLeaseWizard::ValidateStep()
{
    if (m_goingBack)
        return true;
    QString problem;
    switch (CurrentStep()) {
    case 1:
        if (m_optProperty[0]->isChecked() && GetSelectedItemData(m_cboProperty) == 0)
            problem = QStringLiteral("A valid property has not been selected.");
        else if (m_optProperty[1]->isChecked() && m_txtAddress->text().trimmed().isEmpty())
            problem = QStringLiteral("A valid address has not been entered.");
        break;
    case 2:
        if (m_optTenant[0]->isChecked() && GetSelectedItemData(m_cboTenant) == 0)
            problem = QStringLiteral("A valid tenant has not been selected.");
        else if (m_optTenant[1]->isChecked() && m_txtLastName->text().trimmed().isEmpty())
            problem = QStringLiteral("A valid last name has not been entered.");
        break;
    case 4:
        if (m_dpStartDate->IsEmpty())
            problem = QStringLiteral("A valid start date has not been selected.");
        break;
    default:
        break;
    }
    if (problem.isEmpty())
        return true;
    ReportProblems({problem});
    return false;
}

bool frmLeaseWizard::FinishWizard()
{
    int IdLease = 0;
    QString why;
    if (!CreateLease(IdLease, why)) {
        Prompt({PromptKind::Critical, PromptButtons::Ok, QStringLiteral("Whoa!"),
                QStringLiteral("The lease could not be created; nothing was saved.\n\n") + why, PromptAnswer::Ok,
                this});
        return false;
    }
    m_createdLease = IdLease;
    if (m_chkOpenLease->isChecked())
        OpenRecordEditor(dbType::Lease, IdLease, 0, 0, 0);
    QApplication::processEvents();
    return true;
}

bool frmLeaseWizard::CreateLease(int& IdLease, QString& why)
{
    Transaction tx;
    const bool newUnit = m_optProperty[1]->isChecked();
    const bool newTenant = m_optTenant[1]->isChecked();
    const int IdUnit = newUnit ? CreateUnit(why) : GetSelectedItemData(m_cboProperty);
    if (IdUnit == 0)
        return false;
    const int IdTenant = newTenant ? CreateTenant(why) : GetSelectedItemData(m_cboTenant);
    if (IdTenant == 0)
        return false;

    const ConfigurationRecordType& config = ConfigurationRecord;
    const QString start = db_DateText(m_dpStartDate->CurrentDate());
    IdLease = addRow(QStringLiteral("Lease"), QStringLiteral("IdLease"),
                     {{QStringLiteral("Hide"), false},
                      {QStringLiteral("Selected"), false},
                      {QStringLiteral("IdUnit"), IdUnit},
                      {QStringLiteral("IdTenant"), IdTenant},
                      {QStringLiteral("DateCreated"), db_DateText(Clock::today())},
                      {QStringLiteral("DateActive"), start},
                      {QStringLiteral("DateRenewed"), start},
                      {QStringLiteral("DateNextDue"), start},
                      {QStringLiteral("Status"), LeaseStatus::Pending},
                      {QStringLiteral("TermType"), m_cboTermType->currentText()},
                      {QStringLiteral("Term"), NumOrZeroLng(m_txtTerm->text())},
                      {QStringLiteral("ExpireOption"), config.ExpireOption},
                      {QStringLiteral("DepositAccount"), config.DefaultDepositAccount},
                      {QStringLiteral("RentAccount"), config.DefaultRentAccount},
                      {QStringLiteral("Rent"), SafeCCur(m_txtRent->text())},
                      {QStringLiteral("Subs"), false},
                      {QStringLiteral("Discount"), config.Discount},
                      {QStringLiteral("DiscountDays"), config.DiscountDays},
                      {QStringLiteral("OneTimeFee"), SafeCCur(m_txtLateFee->text())},
                      {QStringLiteral("OneTimeDays"), NumOrZeroLng(m_txtLateDays->text())},
                      {QStringLiteral("DailyFee"), config.DailyFee},
                      {QStringLiteral("DailyDays"), config.DailyDays},
                      {QStringLiteral("EvictDays"), config.EvictDays},
                      {QStringLiteral("BreakFee"), config.BreakFee},
                      {QStringLiteral("NoticeDays"), config.NoticeDays},
                      {QStringLiteral("LastPaid"), 0},
                      {QStringLiteral("Option"), false},
                      {QStringLiteral("Notes"), kAddedBy}},
                     why);
    if (IdLease == 0)
        return false;
    // Posted from its start up to today, then its deposits; the balances count both.
    if (!PostLeaseChargesById(IdLease, false, true, &why) || !AddLeaseDeposits(IdLease, IdUnit, &why))
        return false;
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Lease WHERE IdLease = ?"), {IdLease});
    if (!rs || rs->IsEOF() || !UpdateLeaseBalances(*rs, &why) || !rs->Update()) {
        if (why.isEmpty())
            why = rs ? rs->lastError() : db_LastError();
        return false;
    }
    // Held until the commit, so open lists show the new rows; dropped if it fails.
    if (newUnit) {
        BroadcastNotifyUpdate(dbType::Building, 1, 0);
        BroadcastNotifyUpdate(dbType::Unit, 1, 0);
    }
    if (newTenant)
        BroadcastNotifyUpdate(dbType::Tenant, 1, 0);
    BroadcastNotifyUpdate(dbType::Lease, 1, 0);
    if (!tx.commit()) {
        why = db_LastError();
        return false;
    }
    return true;
}

int frmLeaseWizard::CreateUnit(QString& why)
{
    QString city, state, county;
    const QString zip = m_txtZipCode->text();
    if (!zip.trimmed().isEmpty())
        LookupZip(zip, city, state, county);
    const int IdBuilding = addRow(QStringLiteral("Building"), QStringLiteral("IdBuilding"),
                                  {{QStringLiteral("Hide"), false},
                                   {QStringLiteral("Selected"), false},
                                   {QStringLiteral("Multi"), false},
                                   {QStringLiteral("Address"), m_txtAddress->text()},
                                   {QStringLiteral("City"), city},
                                   {QStringLiteral("County"), county},
                                   {QStringLiteral("State"), state},
                                   {QStringLiteral("Zip"), zip},
                                   {QStringLiteral("Notes"), kAddedBy}},
                                  why);
    if (IdBuilding == 0)
        return 0;
    return addRow(QStringLiteral("Unit"), QStringLiteral("IdUnit"),
                  {{QStringLiteral("Hide"), false},
                   {QStringLiteral("Selected"), false},
                   {QStringLiteral("IdBuilding"), IdBuilding},
                   {QStringLiteral("Status"), UnitStatus::Leased},
                   {QStringLiteral("Unit"), QString()},
                   {QStringLiteral("Rent"), SafeCCur(m_txtRent->text())},
                   {QStringLiteral("Notes"), kAddedBy}},
                  why);
}

int frmLeaseWizard::CreateTenant(QString& why)
{
    return addRow(QStringLiteral("Tenant"), QStringLiteral("IdTenant"),
                  {{QStringLiteral("Hide"), false},
                   {QStringLiteral("Selected"), false},
                   {QStringLiteral("Status"), TenantStatus::Current},
                   {QStringLiteral("LastName"), m_txtLastName->text()},
                   {QStringLiteral("FirstName"), m_txtFirstName->text()},
                   {QStringLiteral("Notes"), kAddedBy}},
                  why);
}
