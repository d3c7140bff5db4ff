#include "frmMtgLog.h"

#include "AllProg.h"
#include "AmountText.h"
#include "Broadcast.h"
#include "Clock.h"
#include "CommandButtons.h"
#include "ControlTags.h"
#include "Database.h"
#include "DatePicker.h"
#include "KeyFilter.h"
#include "ModalWindows.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "Shell.h"
#include "Transaction.h"
#include "ValidationMessage.h"
#include "WindowPositions.h"
#include "mMortgage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNoRecord = QStringLiteral(
    "No record was loaded.\n\nIt is possible this data was deleted while being accessed\nor a screen was not "
    "refreshed after deletion. This is not\na fatal error but you should make sure data loss has not\noccured.\n\n"
    "Press OK to continue.");
const QString kDuplicate = QStringLiteral(
    "Multiple records were found with the same ID.\n\nThis is not a fatal error but be aware some data may not\n"
    "appear as selected. The first record found will be shown.\nIf this data is incorrect, delete the record shown "
    "and\ntry again.\n\nThe most likely cause for this error is if data was imported\ninto the database and appended "
    "to existing records, and there\nwas duplicate ID's added to the same table.\n\nPress OK to continue.");
} // namespace

frmMtgLog::frmMtgLog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMtgLog"));
    setWindowTitle(QStringLiteral(" Editing Mortgage Charge"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_dpDatePosted = new DatePicker(this);
    m_dpDatePosted->setObjectName(QStringLiteral("dpDatePosted"));
    m_dpDatePosted->SetAllowEmpty(false);
    form->addRow(QStringLiteral("Date Posted"), m_dpDatePosted);
    m_txtItemDescription = new QLineEdit(this);
    m_txtItemDescription->setObjectName(QStringLiteral("txtItemDescription"));
    m_txtItemDescription->setMaxLength(50);
    m_txtItemDescription->setMinimumWidth(260);
    form->addRow(QStringLiteral("Description"), m_txtItemDescription);
    m_cboCategory = new QComboBox(this);
    m_cboCategory->setObjectName(QStringLiteral("cboCategory"));
    m_cboCategory->setEditable(true);
    m_cboCategory->lineEdit()->setMaxLength(20);
    m_cboCategory->addItems({"Mortgage Payment", "Late Fee", "PMI", "Escrow Payment", "NSF Fee", "Service Fee",
                             "Misc Charge"});
    form->addRow(QStringLiteral("Category"), m_cboCategory);
    const struct {
        QLineEdit** box;
        const char* name;
        const char* label;
    } amounts[] = {{&m_txtPrincipal, "txtPrincipal", "Principal"},
                   {&m_txtPaydown, "txtPaydown", "Paydown"},
                   {&m_txtInterest, "txtInterest", "Interest"},
                   {&m_txtOther, "txtOther", "Other"}};
    for (const auto& a : amounts) {
        *a.box = new QLineEdit(this);
        (*a.box)->setObjectName(QString::fromLatin1(a.name));
        (*a.box)->setAlignment(Qt::AlignRight);
        InstallKeyFilter(*a.box);
        form->addRow(QString::fromLatin1(a.label), *a.box);
    }
    layout->addLayout(form);
    QList<QPushButton*> buttons;
    layout->addLayout(MakeCommandBar(this, {{"HELP", "&Help"}, {"CANCEL", "&Cancel"}, {"SAVE", "&OK"}}, true,
                                     [this](const QString& tag) { RunCommand(tag); }, &buttons));
    RestoreFormPosition(this);
}

void frmMtgLog::Setup(int IdMortgageLog, int IdMortgage)
{
    m_charge = ChargeLine();
    setProperty("Tag", QString());
    if (IdMortgageLog != 0) {
        if (!loadRow(IdMortgageLog))
            return;
        setProperty("Tag", QString::number(m_charge.IdMortgageLog));
    } else {
        m_charge.IdMortgage = IdMortgage;
        m_charge.DatePosted = Clock::today().toString(QStringLiteral("MM/dd/yyyy"));
        m_charge.Category = QStringLiteral("Misc Charge");
    }
    showCharge();
    RunModal(*this);
}

bool frmMtgLog::loadRow(int IdMortgageLog)
{
    RecordsetPtr rs =
        db_OpenRecordset(QStringLiteral("SELECT * FROM MortgageLog WHERE IdMortgageLog = ?"), {IdMortgageLog}, true);
    if (!rs || rs->IsEOF()) {
        ShowMessage(kNoRecord, QStringLiteral("No Record Found"), PromptKind::Information, this);
        return false;
    }
    if (rs->RecordCount() > 1)
        ShowMessage(kDuplicate, QStringLiteral("Duplicate Record Found"), PromptKind::Information, this);
    m_charge = ChargeFromRow(*rs);
    return true;
}

void frmMtgLog::showCharge()
{
    const bool instalment = m_charge.Flags == MtgLogBase;
    m_cboCategory->setEnabled(!instalment);
    m_txtPrincipal->setEnabled(instalment);
    m_txtPaydown->setEnabled(instalment);
    m_txtInterest->setEnabled(instalment);
    m_txtOther->setEnabled(!instalment);
    m_dpDatePosted->SetCurrentDate(QDate::fromString(m_charge.DatePosted.trimmed(), QStringLiteral("MM/dd/yyyy")));
    m_txtItemDescription->setText(m_charge.Description.trimmed());
    m_cboCategory->setCurrentText(m_charge.Category.trimmed());
    m_txtPrincipal->setText(AmountText::plain(m_charge.Principal));
    m_txtPaydown->setText(AmountText::plain(m_charge.PayDown));
    m_txtInterest->setText(AmountText::plain(m_charge.Interest));
    m_txtOther->setText(AmountText::plain(m_charge.Other));
}

void frmMtgLog::RunCommand(const QString& tag)
{
    if (tag == QLatin1String("HELP"))
        HelpTopic(this, HelpContextId);
    else if (tag == QLatin1String("CANCEL"))
        reject();
    else if (tag == QLatin1String("SAVE") && Save())
        accept();
}

bool frmMtgLog::Save()
{
    // An amount with letters in it is no amount: it is refused rather than stored as 0.
    QStringList problems;
    const struct {
        QLineEdit* box;
        const char* label;
    } amounts[] = {{m_txtPrincipal, "Principal"}, {m_txtPaydown, "Paydown"}, {m_txtInterest, "Interest"},
                   {m_txtOther, "Other"}};
    for (const auto& a : amounts)
        if (!IsNumericText(a.box->text()))
            problems << QStringLiteral("%1 is not an amount.").arg(QLatin1String(a.label));
    if (!ReportProblems(problems))
        return false;

    ChargeLine c = m_charge;
    c.DatePosted = ChargeText(m_dpDatePosted->DateText().trimmed(), 10);
    c.Description = ChargeText(m_txtItemDescription->text().trimmed(), 50);
    c.Category = ChargeText(m_cboCategory->currentText().trimmed(), 20);
    c.Principal = SafeCCur(m_txtPrincipal->text());
    c.PayDown = SafeCCur(m_txtPaydown->text()).toDouble();
    c.Interest = SafeCCur(m_txtInterest->text());
    c.Other = SafeCCur(m_txtOther->text());

    QString why;
    {
        Transaction tx;
        if (c.IdMortgageLog != 0 &&
            db_CountWhere(QStringLiteral("MortgageLog"), QStringLiteral("IdMortgageLog = ?"), {c.IdMortgageLog}) < 1) {
            why = QStringLiteral("The charge was deleted while it was open.");
        } else {
            int id = c.IdMortgageLog;
            if (SaveMortgageLog(c.IdMortgage, c.IdTransaction, c.Period, m_dpDatePosted->CurrentDate(), c.Category,
                                c.Principal, Currency::fromDouble(c.PayDown), c.Interest, c.Other, c.Description,
                                c.Flags, id, &why)) {
                c.IdMortgageLog = id;
                BroadcastNotifyUpdate(dbType::MortgageLog, 1, 0);
                if (!tx.commit())
                    why = db_LastError();
            }
        }
    }
    if (!why.isEmpty()) {
        ShowMessage(QStringLiteral("The charge could not be saved.\n\n") + why, QStringLiteral("Error!"),
                    PromptKind::Warning, this);
        return false;
    }
    c.Total = c.Principal + Currency::fromDouble(c.PayDown) + c.Interest + c.Other;
    m_charge = c;
    return true;
}

void frmMtgLog::done(int result)
{
    SaveFormPosition(this);
    QDialog::done(result);
}
