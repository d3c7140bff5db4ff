#include "frmTenant.h"

#include "ControlTags.h"
#include "EditorControls.h"
#include "DatePicker.h"
#include "HostedPanels.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "SecretBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
struct BoxLayout {
    int index; // -1: a box of its own name
    const char* name;
    const char* tag;
    const char* label;
    int maxLength;
};

template <class T> T* bound(T* control, const QString& name, const char* tag)
{
    return BindControl(control, name, QString::fromLatin1(tag));
}
} // namespace

frmTenant::frmTenant(QWidget* parent)
    : RecordEditor({QStringLiteral("frmTenant"), dbType::Tenant, QStringLiteral("Tenant"), QStringLiteral("IdTenant"),
                    QStringLiteral("Tenant")},
                   parent)
{
    BuildStandardMenus();
    BuildDocumentsMenu(dbType::Tenant);
    SetDesignHeight(DesignHeightTwips);

    auto* body = new QWidget(this);
    QHBoxLayout* titleRow = MakeTitleRow(body);

    m_tab1 = new QTabWidget(body);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tab1->addTab(buildGeneral(), QStringLiteral("General"));
    m_ucContacts = AddHostedPanelTab(m_tab1, QStringLiteral("Contacts"), QStringLiteral("Contacts"), QStringLiteral("ucContacts"));

    auto* notesTab = new QWidget(m_tab1);
    auto* fraIncidents = new QGroupBox(QStringLiteral("Incidents"), notesTab);
    fraIncidents->setObjectName(QStringLiteral("fraIncidents"));
    auto* incidentsLayout = new QVBoxLayout(fraIncidents);
    m_ucIncidents = CreatePanel(QStringLiteral("Incidents"), fraIncidents);
    if (m_ucIncidents) {
        m_ucIncidents->setObjectName(QStringLiteral("ucIncidents"));
        incidentsLayout->addWidget(m_ucIncidents);
    } else {
        fraIncidents->setEnabled(false);
    }
    auto* fraNotes = new QGroupBox(QStringLiteral("Notes"), notesTab);
    fraNotes->setObjectName(QStringLiteral("fraNotes"));
    m_txtNotes = bound(new QPlainTextEdit(fraNotes), QStringLiteral("txtNotes"), "_Notes");
    (new QVBoxLayout(fraNotes))->addWidget(m_txtNotes);
    auto* notesLayout = new QVBoxLayout(notesTab);
    notesLayout->addWidget(fraIncidents, 1);
    notesLayout->addWidget(fraNotes, 1);
    m_tab1->addTab(notesTab, QStringLiteral("Incidents and Notes"));

    AddLedgerAndFilesTabs(m_tab1, QStringLiteral("Tenant"), m_ucLedger, m_ucFOB);

    auto* layout = new QVBoxLayout(body);
    layout->addLayout(titleRow);
    layout->addWidget(m_tab1, 1);
    SetBody(body);
    AddPickListCombo(m_cbo);
    resize(640, height());
}

QWidget* frmTenant::buildGeneral()
{
    auto* page = new QWidget(m_tab1);
    auto* fraContact = new QGroupBox(QStringLiteral("Contact Information"), page);
    fraContact->setObjectName(QStringLiteral("fraContact"));
    auto* contact = new QGridLayout(fraContact);
    const auto addRow = [](QGridLayout* grid, int row, int column, const QString& label, QWidget* box) {
        auto* l = new QLabel(label, box->parentWidget());
        l->setBuddy(box);
        grid->addWidget(l, row, column * 2);
        grid->addWidget(box, row, column * 2 + 1);
    };
    const auto field = [](QWidget* parent, const BoxLayout& entry) {
        auto* box = bound(new QLineEdit(parent),
                          entry.index < 0 ? QString::fromLatin1(entry.name)
                                         : ArrayElementName(QStringLiteral("txtField"), entry.index),
                          entry.tag);
        if (entry.maxLength > 0)
            box->setMaxLength(entry.maxLength);
        return box;
    };

    m_txtLastName = field(fraContact, {-1, "txtLastName", "_LastName", "", 20});
    m_txtLastName->setProperty("required", true);
    addRow(contact, 0, 0, QStringLiteral("Last Na&me"), m_txtLastName);
    addRow(contact, 0, 1, QStringLiteral("First &Name"), field(fraContact, {0, "", "_FirstName", "", 20}));
    addRow(contact, 1, 0, QStringLiteral("&Initial"), field(fraContact, {1, "", "_Initial", "", 1}));
    addRow(contact, 1, 1, QStringLiteral("&Phone"), field(fraContact, {2, "", "_Phone", "", 15}));
    addRow(contact, 2, 0, QStringLiteral("Cell / &Other"), field(fraContact, {3, "", "_AltPhone", "", 15}));
    m_cbo = bound(new QComboBox(fraContact), QStringLiteral("cbo"), "_MaritalStatus");
    m_cbo->setEditable(true);
    m_cbo->setCompleter(nullptr);
    m_cbo->lineEdit()->setMaxLength(15);
    addRow(contact, 2, 1, QStringLiteral("Marital Stat&us"), m_cbo);
    addRow(contact, 3, 0, QStringLiteral("&Spouse Name"), field(fraContact, {5, "", "_SpouseName", "", 30}));
    addRow(contact, 3, 1, QStringLiteral("&Kids"), field(fraContact, {6, "", "#Kids", "", 2}));
    m_txtEmail = MakeLinkBox(fraContact, QStringLiteral("txtEmail"), QStringLiteral("_Email"), LinkKind::Mail);
    addRow(contact, 4, 0, QStringLiteral("&Email"), m_txtEmail);
    m_txtWeb = MakeLinkBox(fraContact, QStringLiteral("txtWeb"), QStringLiteral("_Web"), LinkKind::Web);
    addRow(contact, 4, 1, QStringLiteral("&Web"), m_txtWeb);
    m_cboStatus = bound(new QComboBox(fraContact), QStringLiteral("cboStatus"), "?Status");
    addRow(contact, 5, 0, QStringLiteral("S&tatus"), m_cboStatus);

    auto* fraScreening = new QGroupBox(QStringLiteral("Screening"), page);
    fraScreening->setObjectName(QStringLiteral("fraScreening"));
    auto* screening = new QGridLayout(fraScreening);
    m_dp = bound(new DatePicker(fraScreening), QStringLiteral("dp"), "@DOB");
    addRow(screening, 0, 0, QStringLiteral("DOB"), m_dp);
    const BoxLayout boxes[] = {
        {7, "", "_SSN", "SSN", 11},           {8, "", "_DLN", "DL Number", 30},
        {9, "", "_DLState", "DL State", 20},  {10, "", "_BankName", "Bank Name", 20},
        {12, "", "_BankRouting", "Routing #", 9}, {16, "", "_BankAccount", "Account #", 20},
        {51, "", "_CCType", "CC Type", 15},   {52, "", "_CCNum", "CC Number", 25},
        {53, "", "_CCExp", "CC Expiration", 7}, {4, "", "_CCCVN", "CC CVN", 5},
        {11, "", "#FICO", "FICO Score", 4}};
    int at = 1;
    for (const BoxLayout& entry : boxes) {
        QLineEdit* box = field(fraScreening, entry);
        addRow(screening, at / 2, at % 2, QString::fromLatin1(entry.label), box);
        ++at;
        if (entry.index == 7 || entry.index == 12 || entry.index == 16 || entry.index == 52 || entry.index == 53 ||
            entry.index == 4)
            MakeSecretBox(box);
    }
    auto* flags = new QHBoxLayout;
    const char* flagTags[] = {"*Bankrupcy", "*LawsuitPending", "*Eviction"};
    const char* flagCaptions[] = {"Bankrupc&y", "Lawsuit", "E&viction"};
    for (int i = 0; i < 3; ++i) {
        auto* c = bound(new QCheckBox(QString::fromLatin1(flagCaptions[i]), fraScreening),
                        ArrayElementName(QStringLiteral("chk"), i), flagTags[i]);
        m_chk << c;
        flags->addWidget(c);
    }
    flags->addStretch(1);
    screening->addLayout(flags, (at + 1) / 2, 0, 1, 4);

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(fraContact, 1);
    layout->addWidget(fraScreening, 1);
    return page;
}

void frmTenant::Setup(int IdTenant, int parentId)
{
    RecordEditor::Setup(IdTenant, parentId);
}

void frmTenant::NewRecord()
{
    m_cboStatus->clear();
    m_cboStatus->addItems({TenantStatus::Pending, TenantStatus::Approved, TenantStatus::Rejected,
                           TenantStatus::Current, TenantStatus::Archived});
    m_cboStatus->setCurrentIndex(0);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!Tag(box).isEmpty())
            box->clear();
    m_cbo->setEditText(QString());
    m_txtNotes->clear();
    m_dp->clear();
    for (QCheckBox* c : findChildren<QCheckBox*>())
        if (!Tag(c).isEmpty())
            c->setChecked(false);
    m_tab1->setCurrentIndex(0);
    RecordEditor::NewRecord();
}

QString frmTenant::Description(const Recordset& rs) const
{
    return rs.field(QStringLiteral("LastName")).toString();
}

void frmTenant::CheckRecord(QStringList& errors)
{
    if (m_txtLastName->text().trimmed().isEmpty())
        errors << QStringLiteral("A last name must be entered.");
}

void frmTenant::RefreshState()
{
    for (HostedPanel* panel : {m_ucIncidents, m_ucLedger, m_ucContacts, m_ucFOB}) {
        if (!panel)
            continue;
        panel->SetRecord(dbType::Tenant, RecordId());
        panel->Refresh();
    }
    RecordEditor::RefreshState();
}

void frmTenant::OnNotifyUpdate(int dbType, int Action, int Id)
{
    // A change of transactions does not reload the ledger tab; it follows the next ShowState.
    if (dbType == dbType::FileObject && m_ucFOB)
        m_ucFOB->Refresh();
    else if (dbType == dbType::Incident && m_ucIncidents)
        m_ucIncidents->Refresh();
    for (HostedPanel* panel : {m_ucContacts})
        if (panel)
            panel->NotifyUpdate(dbType, Action, Id);
}
