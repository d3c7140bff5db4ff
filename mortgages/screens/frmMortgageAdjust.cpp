#include "frmMortgageAdjust.h"

#include "AllProg.h"
#include "AmountText.h"
#include "ControlTags.h"
#include "DatePicker.h"
#include "Twips.h"
#include "ValidationMessage.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace {
// A typed number is read from its start ("5.5%" is 5.5); a text that holds letters where the
// number should be is no number at all, where reading it as 0 would pass a rate nobody typed.
bool holdsNoNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    return !text.trimmed().isEmpty() && !number.match(text).hasMatch();
}

QLabel* explanation(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}
} // namespace

frmMortgageAdjust::frmMortgageAdjust(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMortgageAdjust"));
    setWindowTitle(QStringLiteral(" Adjust Mortgage Values"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    m_fra[BalanceMode] = new QGroupBox(this);
    m_fra[BalanceMode]->setObjectName(ArrayElementName(QStringLiteral("fraAdjust"), 0));
    auto* balance = new QFormLayout(m_fra[BalanceMode]);
    balance->addRow(explanation(
        QStringLiteral("This form will allow you to correctly adjust a mortgage to its current balance and "
                       "interest rate. The amortization table will be modified to reflect the changes and "
                       "will be show as an adjustment."),
        m_fra[BalanceMode]));
    m_txtBalance = new QLineEdit(m_fra[BalanceMode]);
    m_txtBalance->setObjectName(QStringLiteral("txtBalance"));
    balance->addRow(QStringLiteral("Current Balance"), m_txtBalance);
    m_dpNextDue = new DatePicker(m_fra[BalanceMode]);
    m_dpNextDue->setObjectName(QStringLiteral("dpNextDue"));
    m_dpNextDue->SetAllowEmpty(false);
    balance->addRow(QStringLiteral("Next Payment Due"), m_dpNextDue);
    m_txtIBal = new QLineEdit(m_fra[BalanceMode]);
    m_txtIBal->setObjectName(QStringLiteral("txtI_Bal"));
    balance->addRow(QStringLiteral("Current Interest Rate"), m_txtIBal);
    auto* balanceButtons = new QHBoxLayout;
    balanceButtons->addStretch(1);
    balanceButtons->addWidget(command(0, QStringLiteral("PROCEEDBAL"), QStringLiteral("&Proceed")));
    balance->addRow(balanceButtons);
    layout->addWidget(m_fra[BalanceMode]);

    m_fra[RateMode] = new QGroupBox(this);
    m_fra[RateMode]->setObjectName(ArrayElementName(QStringLiteral("fraAdjust"), 1));
    auto* rate = new QFormLayout(m_fra[RateMode]);
    rate->addRow(explanation(QStringLiteral("Set the new interest rate and the period it is to take effect."),
                             m_fra[RateMode]));
    m_txtPerInt = new QLineEdit(m_fra[RateMode]);
    m_txtPerInt->setObjectName(QStringLiteral("txtPer_Int"));
    rate->addRow(QStringLiteral("Effective Period"), m_txtPerInt);
    m_txtIInt = new QLineEdit(m_fra[RateMode]);
    m_txtIInt->setObjectName(QStringLiteral("txtI_Int"));
    rate->addRow(QStringLiteral("New Rate"), m_txtIInt);
    auto* rateButtons = new QHBoxLayout;
    rateButtons->addStretch(1);
    rateButtons->addWidget(command(1, QStringLiteral("CHANGEI"), QStringLiteral("C&hange")));
    rateButtons->addWidget(command(2, QStringLiteral("CANCEL"), QStringLiteral("&Cancel")));
    rate->addRow(rateButtons);
    layout->addWidget(m_fra[RateMode]);

    for (QLineEdit* box : {m_txtBalance, m_txtIBal, m_txtPerInt, m_txtIInt}) {
        box->setAlignment(Qt::AlignRight);
        connect(box, &QLineEdit::textChanged, this, &frmMortgageAdjust::edited);
    }
    setMinimumWidth(TwipsToPixelsX(4200, this));
}

QPushButton* frmMortgageAdjust::command(int index, const QString& tag, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), index));
    SetTag(button, tag);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, tag] { RunCommand(tag); });
    return button;
}

void frmMortgageAdjust::edited()
{
    if (!m_settingUp)
        Changed = true;
}

void frmMortgageAdjust::SetupBalance(Currency Balance, double i, const QDate& NextDueDate)
{
    m_adjustMode = BalanceMode;
    m_helpTopic = 4360;
    m_oldBalance = Balance;
    m_settingUp = true;
    m_txtBalance->setText(AmountText::number(Balance.toDouble()));
    m_dpNextDue->SetCurrentDate(NextDueDate);
    m_txtIBal->setText(AmountText::number(i));
    m_settingUp = false;
    ShowAdjustFrame();
}

void frmMortgageAdjust::SetupInt(double i, int CurrentPeriod)
{
    m_adjustMode = RateMode;
    m_helpTopic = 4340;
    m_settingUp = true;
    m_txtPerInt->setText(QString::number(CurrentPeriod));
    m_txtIInt->setText(AmountText::number(i));
    m_settingUp = false;
    ShowAdjustFrame();
}

void frmMortgageAdjust::ShowAdjustFrame()
{
    m_fra[BalanceMode]->setVisible(m_adjustMode == BalanceMode);
    m_fra[RateMode]->setVisible(m_adjustMode == RateMode);
    adjustSize();
    Changed = false;
    exec();
}

bool frmMortgageAdjust::ValidateAdjust()
{
    QStringList problems;
    const QString negativeRate = QStringLiteral("Interest rate cannot be a negative value.");
    const QString noRate = QStringLiteral("Interest rate must be a number.");
    if (m_adjustMode == BalanceMode) {
        if (Currency::fromDouble(LeadingNumber(m_txtBalance->text())) > m_oldBalance)
            problems << QStringLiteral("New balance must be lower than previous balance.");
        if (holdsNoNumber(m_txtIBal->text()))
            problems << noRate;
        else if (LeadingNumber(m_txtIBal->text()) < 0)
            problems << negativeRate;
    } else {
        if (holdsNoNumber(m_txtIInt->text()))
            problems << noRate;
        else if (LeadingNumber(m_txtIInt->text()) < 0)
            problems << negativeRate;
        if (LeadingNumber(m_txtPerInt->text()) <= 0)
            problems << QStringLiteral("Period number cannot be zero (or less than).");
    }
    return ReportProblems(problems);
}

void frmMortgageAdjust::RunCommand(const QString& tag)
{
    if (tag == QLatin1String("PROCEEDBAL")) {
        if (!ValidateAdjust())
            return;
        NewBalance = Currency::fromDouble(LeadingNumber(m_txtBalance->text()));
        NewDueDate = m_dpNextDue->CurrentDate();
        NewRate = LeadingNumber(m_txtIBal->text()) / 100;
        accept();
    } else if (tag == QLatin1String("CHANGEI")) {
        if (!ValidateAdjust())
            return;
        NewPeriod = int(std::rint(LeadingNumber(m_txtPerInt->text())));
        NewRate = LeadingNumber(m_txtIInt->text()) / 100;
        accept();
    } else if (tag == QLatin1String("CANCEL")) {
        reject();
    }
}

void frmMortgageAdjust::reject()
{
    // The window frame, Escape and the Cancel button all end here.
    Changed = false;
    QDialog::reject();
}
