#include "frmMortgageWizard.h"

#include "AllProg.h"
#include "AmountText.h"
#include "Clock.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "DatePicker.h"
#include "Financial.h"
#include "KeyFilter.h"
#include "MortgageWizard.h"
#include "Prompt.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "Registry.h"
#include "ValidationMessage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int kSteps = 6;

QDate firstOfNextMonth()
{
    const QDate today = Clock::today();
    return QDate(today.year(), today.month(), 1).addMonths(1);
}

QLabel* text(const QString& words, QWidget* parent)
{
    auto* label = new QLabel(words, parent);
    label->setWordWrap(true);
    return label;
}

// A Yes/No pair, Yes at index 1 and No at index 0 as their names say.
void yesNo(QWidget* parent, QFormLayout* form, const QString& question, const QString& name, QRadioButton* (&opt)[2])
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(row);
    opt[1] = new QRadioButton(QStringLiteral("Yes"), row);
    opt[0] = new QRadioButton(QStringLiteral("No"), row);
    for (int i : {1, 0}) {
        opt[i]->setObjectName(ArrayElementName(name, i));
        group->addButton(opt[i]);
        layout->addWidget(opt[i]);
    }
    layout->addStretch(1);
    form->addRow(question, row);
}
} // namespace

frmMortgageWizard* frmMortgageWizard::SharedInstance()
{
    static QPointer<frmMortgageWizard> shared;
    if (!shared)
        shared = new frmMortgageWizard;
    return shared;
}

QWidget* frmMortgageWizard::page(int step, const QString& heading)
{
    QWidget* panel = StepPanel(step);
    if (auto* title = panel->findChild<QLabel*>(ArrayElementName(QStringLiteral("lbl"), step))) {
        title->setText(heading);
        title->setWordWrap(true);
    }
    return panel;
}

QLineEdit* frmMortgageWizard::box(QWidget* parent, const QString& name, const QString& tag, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    SetTag(edit, tag);
    edit->setMaxLength(maxLength);
    InstallKeyFilter(edit);
    return edit;
}

frmMortgageWizard::frmMortgageWizard(QWidget* parent)
    : WizardFrame(parent, QStringLiteral("frmMortgageWizard"), kSteps)
{
    setWindowTitle(QStringLiteral("New Mortgage Wizard"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    SetHelpContextId(HelpContextId);
    const auto body = [](QWidget* panel) { return static_cast<QVBoxLayout*>(panel->layout()); };

    QWidget* p0 = page(0, QStringLiteral("New Mortgage Wizard"));
    body(p0)->insertWidget(1, text(QStringLiteral("This wizard will create a new mortgage and allow you to correctly "
                                                  "adjust the present balance for existing mortgages."),
                                   p0));
    body(p0)->insertWidget(2, text(QStringLiteral("Once the mortgage is created you will have the opportunity to open "
                                                  "the detailed mortgage form to make any required changes."),
                                   p0));

    QWidget* p1 = page(1, QStringLiteral("Choose the lender that provided the loan (optional):"));
    auto* lender = new QFormLayout;
    auto* lenderGroup = new QButtonGroup(p1);
    const char* lenderCaptions[] = {"Select Existing Account", "Create a New Account"};
    for (int i = 0; i < 2; ++i) {
        m_optAccount[i] = new QRadioButton(QString::fromLatin1(lenderCaptions[i]), p1);
        m_optAccount[i]->setObjectName(ArrayElementName(QStringLiteral("optAccount"), i));
        lenderGroup->addButton(m_optAccount[i]);
        connect(m_optAccount[i], &QRadioButton::clicked, this, [this, i] { lenderOption(i); });
    }
    m_cboAccount = new QComboBox(p1);
    m_cboAccount->setObjectName(QStringLiteral("cboAccount"));
    m_txtAccount = box(p1, QStringLiteral("txtAccount"), QString(), 30);
    // Each choice on a line of its own with its entry below it: the narrow wizard has no room for
    // an option and a list side by side.
    lender->addRow(m_optAccount[0]);
    lender->addRow(QString(), m_cboAccount);
    lender->addRow(m_optAccount[1]);
    lender->addRow(QStringLiteral("Company Name"), m_txtAccount);
    body(p1)->insertLayout(1, lender);

    QWidget* p2 = page(2, QStringLiteral("Set up the original terms of the loan:"));
    auto* terms = new QFormLayout;
    m_txtOrigTerm = box(p2, QStringLiteral("txtOrigTerm"), QStringLiteral("#"), 3);
    m_txtOrigPV = box(p2, QStringLiteral("txtOrigPV"), QStringLiteral("$"), 10);
    m_txtOrigInt = box(p2, QStringLiteral("txtOrigInt"), QStringLiteral("%"), 10);
    m_txtOrigPmt = box(p2, QStringLiteral("txtOrigPmt"), QStringLiteral("$"), 10);
    // The payment button sits in the payment box.
    QAction* pmt = m_txtOrigPmt->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QLineEdit::TrailingPosition);
    pmt->setObjectName(QStringLiteral("cmdPmt"));
    pmt->setToolTip(QStringLiteral("Compute the payment"));
    connect(pmt, &QAction::triggered, this, &frmMortgageWizard::computePayment);
    terms->addRow(QStringLiteral("Original Term (in months):"), m_txtOrigTerm);
    terms->addRow(QStringLiteral("Original Loan Amount (PV):"), m_txtOrigPV);
    terms->addRow(QStringLiteral("Beginning Interest Rate:"), m_txtOrigInt);
    terms->addRow(QStringLiteral("Payment Amount:"), m_txtOrigPmt);
    body(p2)->insertLayout(1, terms);

    QWidget* p3 = page(3, QStringLiteral("More loan details:"));
    auto* details = new QFormLayout;
    details->setVerticalSpacing(2);
    yesNo(p3, details, QStringLiteral("Is this an interest only loan?"), QStringLiteral("optIntOnly"), m_optIntOnly);
    yesNo(p3, details, QStringLiteral("Is this an adjustable rate loan?"), QStringLiteral("optARM"), m_optARM);
    for (int i = 0; i < 2; ++i)
        connect(m_optARM[i], &QRadioButton::clicked, this, [this, i] { m_isARM = i != 0; });
    m_txtLoanNumber = box(p3, QStringLiteral("txtLoanNumber"), QStringLiteral("_"), 10);
    details->addRow(QStringLiteral("Loan Number (required):"), m_txtLoanNumber);
    m_dpFirstDue = new DatePicker(p3);
    m_dpFirstDue->setObjectName(QStringLiteral("dpFirstDue"));
    details->addRow(QStringLiteral("First Payment Due Date:"), m_dpFirstDue);
    body(p3)->insertLayout(1, details);

    QWidget* p4 = page(4, QStringLiteral("Please enter the current values for this loan:"));
    auto* current = new QFormLayout;
    m_dpNextDue = new DatePicker(p4);
    m_dpNextDue->setObjectName(QStringLiteral("dpNextDue"));
    m_txtCurrPV = box(p4, QStringLiteral("txtCurrPV"), QStringLiteral("$"), 10);
    m_txtCurrInt = box(p4, QStringLiteral("txtCurrInt"), QStringLiteral("%"), 10);
    current->addRow(QStringLiteral("Next Payment Due Date:"), m_dpNextDue);
    current->addRow(QStringLiteral("Remaining Loan Balance:"), m_txtCurrPV);
    current->addRow(QStringLiteral("Current Interest Rate:"), m_txtCurrInt);
    body(p4)->insertLayout(1, current);

    QWidget* p5 = page(5, QStringLiteral("Finish"));
    body(p5)->insertWidget(1, text(QStringLiteral("When you press finish a new mortgage will be created with the "
                                                  "options you have selected."),
                                   p5));
    body(p5)->insertWidget(2, text(QStringLiteral("You should review the settings for this mortgage after it is "
                                                  "created. Select the 'Open the new Mortgage' checkbox below to have "
                                                  "the mortgage opened after it is created."),
                                   p5));
    m_chkOpenMtg = new QCheckBox(QStringLiteral("Open the new Mortgage"), p5);
    m_chkOpenMtg->setObjectName(QStringLiteral("chkOpenMtg"));
    body(p5)->insertWidget(3, m_chkOpenMtg);

    // Page 4 starts with the original amount and rate.
    connect(m_txtOrigPV, &QLineEdit::textChanged, m_txtCurrPV, &QLineEdit::setText);
    connect(m_txtOrigInt, &QLineEdit::textChanged, m_txtCurrInt, &QLineEdit::setText);
    m_optAccount[0]->setChecked(true);
}

void frmMortgageWizard::Setup()
{
    m_isARM = false;
    SkipBox()->setChecked(RegGetDword(SkipKey(), SkipValueName(objectName()), 0) != 0);
    FillComboByType(dbType::AccountMortgagee, m_cboAccount, 0, true, false);
    m_txtAccount->clear();
    lenderOption(0);
    m_txtOrigPV->setText(QStringLiteral("100000.00"));
    m_txtOrigPmt->setText(QStringLiteral("733.76"));
    m_txtOrigTerm->setText(QStringLiteral("360"));
    m_txtOrigInt->setText(QStringLiteral("8.0"));
    m_dpFirstDue->SetCurrentDate(firstOfNextMonth());
    m_txtLoanNumber->clear();
    m_optIntOnly[0]->setChecked(true);
    m_optARM[0]->setChecked(true);
    m_dpNextDue->SetCurrentDate(firstOfNextMonth());
    m_txtCurrPV->setText(QStringLiteral("100000.00"));
    m_txtCurrInt->setText(QStringLiteral("8.0"));
    m_chkOpenMtg->setChecked(true);
    if (isVisible())
        GoStep(SkipBox()->isChecked() ? 1 : 0);
    else
        show(); // the frame's first showing chooses the first page by the skip setting
    raise();
}

void frmMortgageWizard::lenderOption(int index)
{
    m_cboAccount->setEnabled(index == 0);
    m_txtAccount->setEnabled(index == 1);
}

void frmMortgageWizard::computePayment()
{
    const std::optional<double> payment = Financial::Pmt(NumOrZeroDbl(m_txtOrigInt->text()) / 12 / 100,
                                                         NumOrZeroDbl(m_txtOrigTerm->text()),
                                                         NumOrZeroDbl(m_txtOrigPV->text()));
    if (payment && std::isfinite(*payment))
        m_txtOrigPmt->setText(AmountText::plain(-*payment));
}

void frmMortgageWizard::ShowStep(int step)
{
    WizardFrame::ShowStep(step);
    m_txtCurrInt->setEnabled(m_isARM);
    if (!m_isARM)
        m_txtCurrInt->setText(m_txtOrigInt->text());
}

bool frmMortgageWizard::ValidateStep()
{
    // Going back never checks anything; Finish is checked by the creation itself.
    if (RequestedStep() <= CurrentStep() || RequestedStep() == FinishStep)
        return true;
    QString problem;
    switch (CurrentStep()) {
    case 1:
        if (m_optAccount[1]->isChecked() && m_txtAccount->text().trimmed().isEmpty())
            problem = QStringLiteral("A valid company name has not been entered.");
        break;
    case 2:
        if (SafeCCur(m_txtOrigPV->text()).isZero())
            problem = QStringLiteral("Invalid loan amount entered.");
        else if (SafeCCur(m_txtOrigTerm->text()).isZero())
            problem = QStringLiteral("Invalid loan term entered.");
        break;
    case 3:
        if (m_dpFirstDue->IsEmpty())
            problem = QStringLiteral("A valid start date has not been selected.");
        else if (m_txtLoanNumber->text().isEmpty())
            problem = QStringLiteral("A valid loan number has not been entered.");
        break;
    case 4:
        if (m_dpNextDue->IsEmpty())
            problem = QStringLiteral("A valid payment date has not been selected.");
        else if (SafeCCur(m_txtCurrPV->text()).isZero())
            problem = QStringLiteral("Invalid loan amount entered.");
        break;
    default:
        break;
    }
    return ReportProblems(problem.isEmpty() ? QStringList() : QStringList{problem});
}

bool frmMortgageWizard::FinishWizard()
{
    // Pasted text gets past the key filters: a box that holds no number stops the Finish.
    QStringList problems;
    for (QLineEdit* number : {m_txtOrigPV, m_txtOrigPmt, m_txtOrigTerm, m_txtOrigInt, m_txtCurrPV, m_txtCurrInt})
        if (!IsNumericText(number->text()))
            problems << QStringLiteral("'%1' is not a number.").arg(number->text());
    if (!ReportProblems(problems))
        return false;
    WizardLoan loan;
    loan.newLender = m_optAccount[1]->isChecked();
    loan.lenderId = loan.newLender ? 0 : GetSelectedItemData(m_cboAccount);
    loan.lenderName = loan.newLender ? m_txtAccount->text() : m_cboAccount->currentText();
    loan.firstDue = m_dpFirstDue->CurrentDate();
    loan.origPV = NumOrZeroDbl(m_txtOrigPV->text());
    loan.payment = NumOrZeroDbl(m_txtOrigPmt->text());
    loan.origTerm = NumOrZeroDbl(m_txtOrigTerm->text());
    loan.origRate = NumOrZeroDbl(m_txtOrigInt->text()) * 0.01;
    loan.intOnly = m_optIntOnly[1]->isChecked();
    loan.arm = m_optARM[1]->isChecked();
    loan.loanNumber = m_txtLoanNumber->text();
    loan.nextDue = m_dpNextDue->CurrentDate();
    loan.currentPV = NumOrZeroDbl(m_txtCurrPV->text());
    loan.currentRate = NumOrZeroDbl(m_txtCurrInt->text()) * 0.01;
    WizardResult result;
    QString why;
    if (!CreateWizardMortgage(loan, result, &why)) {
        ShowMessage(QStringLiteral("The mortgage could not be created; nothing was written.\n\n") + why,
                    QStringLiteral("Whoa!"), PromptKind::Warning, this);
        return false;
    }
    m_createdId = result.IdMortgage;
    if (m_chkOpenMtg->isChecked())
        OpenRecordEditor(dbType::Mortgage, result.IdMortgage);
    return true;
}
