#include "frmAccount.h"

#include "AccountRules.h"
#include "ComboRoutines.h"
#include "Configuration.h"
#include "EditorControls.h"
#include "HostedPanels.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "References.h"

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
QLineEdit* box(QWidget* parent, const QString& name, const char* tag, int maxLength)
{
    auto* b = BindControl(new QLineEdit(parent), name, QString::fromLatin1(tag));
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    return b;
}
QString txt(int index) { return ArrayElementName(QStringLiteral("txt"), index); }
} // namespace

frmAccount::frmAccount(QWidget* parent)
    : RecordEditor({QStringLiteral("frmAccount"), dbType::Account, QStringLiteral("Account"),
                    QStringLiteral("IdAccount"), QStringLiteral("Account")},
                   parent)
{
    BuildStandardMenus();
    BuildDocumentsMenu(dbType::Account);
    SetDesignHeight(DesignHeightTwips);

    auto* body = new QWidget(this);
    QHBoxLayout* titleRow = MakeTitleRow(body);

    m_tab1 = new QTabWidget(body);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tab1->addTab(buildGeneral(), QStringLiteral("General"));
    AddLedgerAndFilesTabs(m_tab1, QStringLiteral("Account"), m_ucLedger, m_ucFOB);

    auto* layout = new QVBoxLayout(body);
    layout->addLayout(titleRow);
    layout->addWidget(m_tab1, 1);
    SetBody(body);
    resize(640, height());
}

QWidget* frmAccount::buildGeneral()
{
    auto* page = new QWidget(m_tab1);
    auto* fraContact = new QGroupBox(QStringLiteral("Contact Information"), page);
    fraContact->setObjectName(QStringLiteral("fraContact"));
    auto* grid = new QGridLayout(fraContact);
    int row = 0;
    const auto add = [&](int column, const QString& label, QWidget* control) {
        auto* l = new QLabel(label, fraContact);
        l->setBuddy(control);
        grid->addWidget(l, row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
        if (column == 1)
            ++row;
    };

    m_cboAccountType = BindControl(new QComboBox(fraContact), QStringLiteral("cboAccountType"),
                                   QStringLiteral("_AccountType"));
    m_cboAccountType->setEditable(true);
    m_cboAccountType->setCompleter(nullptr);
    m_cboAccountType->lineEdit()->setMaxLength(20);
    add(0, QStringLiteral("Account &Type"), m_cboAccountType);
    add(1, QString(),
        BindControl(new QCheckBox(QStringLiteral("Show as Indi&vidual"), fraContact), QStringLiteral("chk"),
                    QStringLiteral("*ShowAsIndividual")));
    m_txtCompany = box(fraContact, QStringLiteral("txtCompany"), "_Company", 30);
    m_txtCompany->setProperty("required", true);
    add(0, QStringLiteral("C&ompany"), m_txtCompany);
    m_txtLastName = box(fraContact, QStringLiteral("txtLastName"), "_LastName", 20);
    m_txtLastName->setProperty("required", true);
    add(1, QStringLiteral("Last Na&me"), m_txtLastName);
    add(0, QStringLiteral("First &Name"), box(fraContact, txt(3), "_FirstName", 20));
    add(1, QStringLiteral("&Initial"), box(fraContact, txt(6), "_Initial", 1));
    add(0, QStringLiteral("Address Line &1"), box(fraContact, txt(5), "_Address1", 30));
    add(1, QStringLiteral("Address Line &2"), box(fraContact, txt(2), "_Address2", 30));
    m_txtCity = box(fraContact, QStringLiteral("txtCity"), "_City", 20);
    add(0, QStringLiteral("Cit&y"), m_txtCity);
    m_txtState = box(fraContact, QStringLiteral("txtState"), "_State", 20);
    add(1, QStringLiteral("&State"), m_txtState);
    m_txtZip = box(fraContact, QStringLiteral("txtZip"), "_Zip", 10);
    add(0, QStringLiteral("&Zip"), m_txtZip);
    add(1, QStringLiteral("&Phone"), box(fraContact, txt(8), "_Phone", 15));
    add(0, QStringLiteral("Mo&bile"), box(fraContact, txt(10), "_Mobile", 15));
    add(1, QStringLiteral("FA&X"), box(fraContact, txt(9), "_FAX", 15));
    add(0, QStringLiteral("&Email Address"),
        MakeLinkBox(fraContact, QStringLiteral("txtEmail"), QStringLiteral("_Email"), LinkKind::Mail));
    add(1, QStringLiteral("&Web Address"),
        MakeLinkBox(fraContact, QStringLiteral("txtWeb"), QStringLiteral("_Web"), LinkKind::Web));
    add(0, QStringLiteral("Federal Tax ID"), box(fraContact, txt(0), "_TaxIDFed", 25));
    add(1, QStringLiteral("State Tax ID"), box(fraContact, txt(1), "_TaxIDState", 25));
    add(0, QStringLiteral("Acco&unt Number"), box(fraContact, txt(4), "_AccountNumber", 30));

    auto* fraNotes = new QGroupBox(QStringLiteral("Notes"), page);
    fraNotes->setObjectName(QStringLiteral("fraNotes"));
    m_txtNotes = BindControl(new QPlainTextEdit(fraNotes), QStringLiteral("txtNotes"), QStringLiteral("_Notes"));
    (new QVBoxLayout(fraNotes))->addWidget(m_txtNotes);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fraContact);
    layout->addWidget(fraNotes, 1);
    connect(m_txtZip, &QLineEdit::editingFinished, this, &frmAccount::txtZip_LostFocus);
    return page;
}

void frmAccount::Setup(int IdAccount, const QString& AccountType)
{
    m_presetType = AccountType;
    RecordEditor::Setup(IdAccount, 0);
}

void frmAccount::NewRecord()
{
    m_cboAccountType->clear();
    AddCommaItems(m_cboAccountType, AccountTypeList());
    for (QLineEdit* b : findChildren<QLineEdit*>())
        if (!Tag(b).isEmpty())
            b->clear();
    for (QCheckBox* c : findChildren<QCheckBox*>())
        if (!Tag(c).isEmpty())
            c->setChecked(false);
    m_txtNotes->clear();
    m_cboAccountType->setCurrentIndex(-1);
    m_cboAccountType->setEditText(m_presetType);
    m_tab1->setCurrentIndex(0);
    m_txtState->setText(ConfigurationRecord.DefaultState);
    RecordEditor::NewRecord();
}

QString frmAccount::Description(const Recordset& rs) const
{
    return rs.field(QStringLiteral("ShowAs")).toString();
}

void frmAccount::CheckRecord(QStringList& errors)
{
    if (m_txtCompany->text().trimmed().isEmpty() && m_txtLastName->text().trimmed().isEmpty())
        errors << QStringLiteral("A company or last name must be entered.");
}

bool frmAccount::WriteOwnFields(Recordset& rs, bool)
{
    return rs.setField(QStringLiteral("ShowAs"),
                       AccountShowAs(rs.field(QStringLiteral("Company")).value(),
                                     rs.field(QStringLiteral("ShowAsIndividual")).value(),
                                     rs.field(QStringLiteral("LastName")).value(),
                                     rs.field(QStringLiteral("FirstName")).value(),
                                     rs.field(QStringLiteral("Initial")).value()));
}

void frmAccount::RefreshState()
{
    for (HostedPanel* panel : {m_ucLedger, m_ucFOB}) {
        if (!panel)
            continue;
        panel->SetRecord(dbType::Account, RecordId());
        panel->Refresh();
    }
    RecordEditor::RefreshState();
}

void frmAccount::OnNotifyUpdate(int dbType, int, int)
{
    if (dbType == dbType::Transaction && m_ucLedger)
        m_ucLedger->Refresh();
    else if (dbType == dbType::FileObject && m_ucFOB)
        m_ucFOB->Refresh();
    else if (dbType == dbType::Document)
        BuildDocumentsMenu(dbType::Account);
}

void frmAccount::txtZip_LostFocus()
{
    const QString zip = m_txtZip->text().trimmed();
    if (zip.isEmpty())
        return;
    QString city, state, county;
    LookupZip(zip, city, state, county);
    if (!city.isEmpty() && m_txtCity->text().isEmpty())
        m_txtCity->setText(city);
    if (!state.isEmpty() && m_txtState->text().isEmpty())
        m_txtState->setText(state);
}
