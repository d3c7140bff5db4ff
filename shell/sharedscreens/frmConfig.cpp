#include "frmConfig.h"

#include "EditorControls.h"

#include "ComboByType.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "Database.h"
#include "DbLocate.h"
#include "FieldBinding.h"
#include "Globals.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "References.h"
#include "Shell.h"
#include "ValidationMessage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kConfigSql = QStringLiteral("SELECT * FROM Configuration");

QGroupBox* frame(QWidget* parent, const QString& caption, QFormLayout*& form)
{
    auto* box = new QGroupBox(caption, parent);
    form = new QFormLayout(box);
    return box;
}

QWidget* page(QWidget* parent, std::initializer_list<QWidget*> frames)
{
    auto* w = new QWidget(parent);
    auto* layout = new QVBoxLayout(w);
    for (QWidget* f : frames)
        layout->addWidget(f);
    layout->addStretch(1);
    return w;
}

// A row of controls and the words between them ("$ if rent paid # days early").
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> controls, std::initializer_list<QString> words)
{
    auto* w = new QWidget(parent);
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    auto word = words.begin();
    for (QWidget* c : controls) {
        layout->addWidget(c);
        if (word != words.end()) {
            if (!word->isEmpty())
                layout->addWidget(new QLabel(*word, w));
            ++word;
        }
    }
    layout->addStretch(1);
    return w;
}

QComboBox* combo(QWidget* parent, const QString& name, const QString& tag, bool editable = false)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    SetTag(c, tag);
    c->setEditable(editable);
    if (editable)
        c->setCompleter(nullptr);
    return c;
}

// Text boxes take no more characters than their field holds, so a save never fails on a length.
void LimitTextLengths(QWidget* screen, const Recordset& rs)
{
    const auto boxes = screen->findChildren<QLineEdit*>();
    for (QLineEdit* box : boxes) {
        const QString field = BoundFieldName(Tag(box));
        if (field.isEmpty())
            continue;
        const int index = rs.fieldIndex(field);
        if (index >= 0 && rs.fieldInfo(index).definedSize > 0)
            box->setMaxLength(rs.fieldInfo(index).definedSize);
    }
}
} // namespace

frmConfig::frmConfig(QWidget* parent)
    : RecordEditor({QStringLiteral("frmConfig"), dbType::Configuration, QStringLiteral("Configuration"),
                    QString(), QStringLiteral("Configuration")},
                   parent)
{
    SetHelpContextId(HelpContextId);
    m_tab1 = new QTabWidget(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tab1->addTab(buildGeneral(), QStringLiteral("General"));
    m_tab1->addTab(buildAnalysis(), QStringLiteral("Analysis"));
    m_tab1->addTab(buildLeases(), QStringLiteral("Leases"));
    m_tab1->addTab(buildOther(), QStringLiteral("Other"));
    SetBody(m_tab1);
    AddPickListCombo(m_cboDefaultCar);
    connect(m_cboTermType, &QComboBox::currentIndexChanged, this, &frmConfig::TermTypeChanged);
    m_txtZip->installEventFilter(this);
}

QLineEdit* frmConfig::text(QWidget* parent, const QString& name, const QString& tag)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    SetTag(box, tag);
    return box;
}

QLineEdit* frmConfig::linkBox(QWidget* parent, const QString& name, const QString& tag,
                              const QString& buttonName, bool (*open)(const QString&))
{
    QLineEdit* box = text(parent, name, tag);
    QAction* button =
        box->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QLineEdit::TrailingPosition);
    button->setObjectName(buttonName);
    connect(button, &QAction::triggered, this, [box, open] {
        const QString address = box->text().trimmed();
        if (!address.isEmpty())
            open(address);
    });
    return box;
}

QLineEdit* frmConfig::arrayText(QWidget* parent, const QString& tag)
{
    return text(parent, ArrayElementName(QStringLiteral("txt"), m_txtCount++), tag);
}

QWidget* frmConfig::buildGeneral()
{
    QFormLayout* company = nullptr;
    QGroupBox* fraCompany = frame(this, QStringLiteral("Company Information"), company);
    company->addRow(QStringLiteral("Company Name"), arrayText(fraCompany, QStringLiteral("_CompanyName")));
    company->addRow(QStringLiteral("Address"), arrayText(fraCompany, QStringLiteral("_Address")));
    m_txtCity = text(fraCompany, QStringLiteral("txtCity"), QStringLiteral("_City"));
    company->addRow(QStringLiteral("City"), m_txtCity);
    m_txtState = text(fraCompany, QStringLiteral("txtState"), QStringLiteral("_State"));
    company->addRow(QStringLiteral("State"), m_txtState);
    m_txtZip = text(fraCompany, QStringLiteral("txtZip"), QStringLiteral("_Zip"));
    company->addRow(QStringLiteral("Zip"), m_txtZip);
    company->addRow(QStringLiteral("Phone"), arrayText(fraCompany, QStringLiteral("_Phone")));
    company->addRow(QStringLiteral("FAX"), arrayText(fraCompany, QStringLiteral("_FAX")));

    m_txtEmail = linkBox(fraCompany, QStringLiteral("txtEmail"), QStringLiteral("_Email"),
                         QStringLiteral("cmdEmail"), SendMailTo);
    company->addRow(QStringLiteral("Email"), m_txtEmail);
    m_txtWeb = linkBox(fraCompany, QStringLiteral("txtWeb"), QStringLiteral("_Web"), QStringLiteral("cmdWeb"),
                       OpenUrl);
    company->addRow(QStringLiteral("Web"), m_txtWeb);
    company->addRow(QStringLiteral("Mobile / Cell"), arrayText(fraCompany, QStringLiteral("_Mobile")));
    company->addRow(QStringLiteral("State Tax ID"), arrayText(fraCompany, QStringLiteral("_TaxIDState")));
    company->addRow(QStringLiteral("Federal Tax ID"), arrayText(fraCompany, QStringLiteral("_TaxIDFed")));

    QFormLayout* program = nullptr;
    QGroupBox* fraProgram = frame(this, QStringLiteral("Program Information"), program);
    m_txtDbVersion = text(fraProgram, QStringLiteral("txtDbVersion"), QString());
    m_txtUserName = text(fraProgram, QStringLiteral("txtUserName"), QString());
    m_txtSecAccess = text(fraProgram, QStringLiteral("txtSecAccess"), QString());
    for (QLineEdit* box : {m_txtDbVersion, m_txtUserName, m_txtSecAccess})
        MakeDisplayBox(box);
    program->addRow(QStringLiteral("Database Version"), m_txtDbVersion);
    program->addRow(QStringLiteral("User Name"), m_txtUserName);
    program->addRow(QStringLiteral("Security Level"), m_txtSecAccess);
    return page(this, {fraCompany, fraProgram});
}

QWidget* frmConfig::buildAnalysis()
{
    QFormLayout* defaults = nullptr;
    QGroupBox* fraDefaults = frame(this, QStringLiteral("Cash Flow Analysis Defaults"), defaults);
    const struct {
        QString caption, tag;
    } fields[] = {
        {QStringLiteral("Down Payment %"), QStringLiteral("#CFADownPayment")},
        {QStringLiteral("Vacancy Rate %"), QStringLiteral("#CFAVacancyRate")},
        {QStringLiteral("Rent Escalator %"), QStringLiteral("#CFARentIncEscalator")},
        {QStringLiteral("Expense Escalator %"), QStringLiteral("#CFAExpEscalator")},
        {QStringLiteral("Management Fee %"), QStringLiteral("#CFAMgmtFee")},
        {QStringLiteral("Sale CAP %"), QStringLiteral("#CFASaleCAP")},
        {QStringLiteral("Sale Expense %"), QStringLiteral("#CFASaleExpense")},
    };
    int index = 0;
    for (const auto& f : fields)
        defaults->addRow(f.caption,
                         text(fraDefaults, ArrayElementName(QStringLiteral("txtDefault"), index++), f.tag));

    QFormLayout* expenses = nullptr;
    QGroupBox* fraExpenses = frame(this, QStringLiteral("Cash Flow Analysis Expenses"), expenses);
    for (int i = 1; i <= 4; ++i)
        expenses->addRow(QStringLiteral("Custom Field %1").arg(i),
                         arrayText(fraExpenses, QStringLiteral("_CFAExp%1").arg(i)));
    return page(this, {fraDefaults, fraExpenses});
}

QWidget* frmConfig::buildLeases()
{
    QFormLayout* form = nullptr;
    QGroupBox* fra = frame(this, QStringLiteral("Lease Defaults"), form);
    m_txtTerm = text(fra, QStringLiteral("txtTerm"), QStringLiteral("#Term"));
    m_cboTermType = combo(fra, QStringLiteral("cboTermType"), QStringLiteral("?TermType"));
    form->addRow(QStringLiteral("Lease Term"), row(fra, {m_txtTerm, m_cboTermType}, {}));
    m_lblExpireOption = new QLabel(QStringLiteral("Expire Action"), fra);
    m_lblExpireOption->setObjectName(QStringLiteral("lblExpireOption"));
    m_cboExpireOption = combo(fra, QStringLiteral("cboExpireOption"), QStringLiteral("?ExpireOption"));
    form->addRow(m_lblExpireOption, m_cboExpireOption);
    const QString daysLate = QStringLiteral("days late");
    form->addRow(
        QStringLiteral("Rent Discount"),
        row(fra,
            {arrayText(fra, QStringLiteral("$Discount")), arrayText(fra, QStringLiteral("#DiscountDays"))},
            {QStringLiteral("if rent paid"), QStringLiteral("days early")}));
    form->addRow(QStringLiteral("One Time Late Fee"), row(fra,
                                                          {arrayText(fra, QStringLiteral("$OneTimeFee")),
                                                           arrayText(fra, QStringLiteral("#OneTimeDays"))},
                                                          {QStringLiteral("applies after"), daysLate}));
    form->addRow(
        QStringLiteral("Daily Late Fee"),
        row(fra, {arrayText(fra, QStringLiteral("$DailyFee")), arrayText(fra, QStringLiteral("#DailyDays"))},
            {QStringLiteral("applies after"), daysLate}));
    form->addRow(QStringLiteral("Evict after"),
                 row(fra, {arrayText(fra, QStringLiteral("#EvictDays"))}, {daysLate}));
    form->addRow(QStringLiteral("Break Lease Fee"), arrayText(fra, QStringLiteral("$BreakFee")));
    form->addRow(QStringLiteral("Notice Required"),
                 row(fra, {text(fra, QStringLiteral("txtNoticeDays"), QStringLiteral("#NoticeDays"))},
                     {QStringLiteral("days prior to move out date")}));
    return page(this, {fra});
}

QWidget* frmConfig::buildOther()
{
    QFormLayout* form = nullptr;
    QGroupBox* fra = frame(this, QStringLiteral("Miscellaneous Settings"), form);
    auto* chk = new QCheckBox(QStringLiteral("Always Show All Accounts"), fra);
    chk->setObjectName(QStringLiteral("chk"));
    SetTag(chk, QStringLiteral("*ShowAllAccounts"));
    form->addRow(chk);
    const struct {
        QString caption, tag;
    } accounts[] = {
        {QStringLiteral("Default Rent Account"), QStringLiteral("!DefaultRentAccount")},
        {QStringLiteral("Default Deposit Account"), QStringLiteral("!DefaultDepositAccount")},
        {QStringLiteral("Default Mortgagee"), QStringLiteral("!DefaultMortgagee")},
        {QStringLiteral("Pay Mortgages From"), QStringLiteral("!DefaultMortgageAccount")},
    };
    for (int i = 0; i < 4; ++i) {
        m_cboAccount[i] = combo(fra, ArrayElementName(QStringLiteral("cboAccount"), i), accounts[i].tag);
        form->addRow(accounts[i].caption, m_cboAccount[i]);
    }
    m_cboDefaultCar = combo(fra, QStringLiteral("cboDefaultCar"), QStringLiteral("_DefaultCar"), true);
    form->addRow(QStringLiteral("Default Vehicle"), m_cboDefaultCar);
    form->addRow(QStringLiteral("Default County"), arrayText(fra, QStringLiteral("_DefaultCounty")));
    form->addRow(QStringLiteral("Default State"), arrayText(fra, QStringLiteral("_DefaultState")));
    return page(this, {fra});
}

void frmConfig::FillAccounts()
{
    // Each combo keeps the account it showed; one that is gone leaves it on no account.
    for (QComboBox* c : m_cboAccount) {
        const int shown = GetSelectedItemData(c);
        FillComboByType(dbType::Account, c, shown, true, false);
        if (shown != 0 && GetSelectedItemData(c) != shown)
            SelectByItemData(c, 0, true);
    }
}

void frmConfig::FillLists()
{
    FillAccounts();
    m_cboTermType->clear();
    AddCommaItems(m_cboTermType, QStringList{TermType::WTW, TermType::MTM, TermType::Weeks, TermType::Months,
                                             TermType::Years}
                                     .join(QLatin1Char(',')));
    SelectByText(m_cboTermType, TermType::Months, false, false);
    m_cboExpireOption->clear();
    AddCommaItems(m_cboExpireOption,
                  QStringList{ExpireOption::WTW, ExpireOption::MTM, ExpireOption::Renew, ExpireOption::Expire}
                      .join(QLatin1Char(',')));
    SelectByText(m_cboExpireOption, ExpireOption::MTM, false, false);
    m_txtDbVersion->setText(QString::number(CurrentSchemaVersion));
    m_txtUserName->setText(UserName);
    m_txtSecAccess->setText(QString::number(SecurityLevel));
}

void frmConfig::NewRecord()
{
    setWindowTitle(QStringLiteral("Moravex Configuration"));
    FillLists();
    ShowRow();
}

void frmConfig::LoadRecord()
{
    ShowRow();
}

void frmConfig::ShowRow()
{
    RecordsetPtr rs = db_OpenRecordset(kConfigSql);
    if (!rs) {
        Prompt({PromptKind::Critical, PromptButtons::Ok, QStringLiteral("Whoa!"),
                QStringLiteral("The configuration could not be read from the database.\n\n") + db_LastError(),
                PromptAnswer::Ok, this});
        return;
    }
    LimitTextLengths(this, *rs);
    // An empty table leaves the controls with the list defaults; Apply then adds the row.
    if (!rs->IsEOF()) {
        const QStringList problems = RecordToForm(this, *rs);
        for (const QString& problem : problems)
            qWarning("frmConfig: %s", qPrintable(problem));
    }
    TermTypeChanged();
}

QString frmConfig::SaveFailedText() const
{
    return QStringLiteral("The configuration could not be saved; the stored values are unchanged.");
}

void frmConfig::TermTypeChanged()
{
    // Week-to-week and month-to-month terms have no length and no expiry.
    const QString type = m_cboTermType->currentText();
    const bool open = type == TermType::MTM || type == TermType::WTW;
    m_txtTerm->setEnabled(!open);
    m_lblExpireOption->setEnabled(!open);
    m_cboExpireOption->setEnabled(!open);
    SetDirty();
}

void frmConfig::LookupCityAndState()
{
    QString city, state, county;
    LookupZip(m_txtZip->text(), city, state, county);
    if (m_txtCity->text().isEmpty() && !city.isEmpty())
        m_txtCity->setText(city);
    if (m_txtState->text().isEmpty() && !state.isEmpty())
        m_txtState->setText(state);
}

bool frmConfig::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtZip && event->type() == QEvent::FocusOut)
        LookupCityAndState();
    return RecordEditor::eventFilter(watched, event);
}

void frmConfig::OnNotifyUpdate(int type, int, int)
{
    if (type == dbType::Account)
        FillAccounts();
}
