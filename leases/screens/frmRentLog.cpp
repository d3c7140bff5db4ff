#include "frmRentLog.h"

#include "AllProg.h"
#include "ControlTags.h"
#include "DbValue.h"
#include "DatePicker.h"
#include "Format.h"
#include "KeyFilter.h"
#include "ModalWindows.h"
#include "Prompt.h"
#include "Shell.h"
#include "WindowPositions.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kDesignCaption = QStringLiteral(" Lease Charge Item");

QString lines(std::initializer_list<const char*> parts)
{
    QStringList text;
    for (const char* part : parts)
        text << QString::fromLatin1(part);
    return text.join(QStringLiteral("\r\n"));
}
} // namespace

QString frmRentLog::CaptionFor(int Class)
{
    switch (Class) {
    case 1:
        return QStringLiteral(" Editing Rent Charge");
    case 2:
        return QStringLiteral(" Editing Subsidy Charge");
    case 3:
        return QStringLiteral(" Editing Deposit Charge");
    case 4:
        return QStringLiteral(" Editing Lease Option Charge");
    default:
        return kDesignCaption;
    }
}

frmRentLog::frmRentLog(QWidget* parent) : RecordDialog(QStringLiteral("frmRentLog"), HelpContextId, parent)
{
    setWindowTitle(kDesignCaption);
    SetTag(this, QString());

    m_dpDatePosted = new DatePicker(this);
    m_dpDatePosted->setObjectName(QStringLiteral("dpDatePosted"));
    m_dpDatePosted->SetAllowEmpty(false);
    m_cboCategory = new QComboBox(this);
    m_cboCategory->setObjectName(QStringLiteral("cboCategory"));
    m_cboCategory->setEditable(true);
    m_cboCategory->setInsertPolicy(QComboBox::NoInsert);
    m_cboCategory->lineEdit()->setMaxLength(20);
    m_cboCategory->completer()->setCompletionMode(QCompleter::InlineCompletion);
    m_txtItemDescription = new QLineEdit(this);
    m_txtItemDescription->setObjectName(QStringLiteral("txtItemDescription"));
    m_txtItemDescription->setMaxLength(50);
    m_txtAmount = new QLineEdit(this);
    m_txtAmount->setObjectName(QStringLiteral("txtAmount"));
    m_txtAmount->setAlignment(Qt::AlignRight);
    // The Tag's kind tells the key filter this is an amount; the dialog moves its fields itself.
    SetTag(m_txtAmount, QStringLiteral("$Amount"));
    InstallKeyFilter(m_txtAmount);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Date Posted"), m_dpDatePosted);
    form->addRow(QStringLiteral("Category"), m_cboCategory);
    form->addRow(QStringLiteral("Description"), m_txtItemDescription);
    form->addRow(QStringLiteral("Amount"), m_txtAmount);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(MakeCommands());
    setMinimumWidth(420);
    RestoreFormPosition(this);
}

bool frmRentLog::prepare(int IdRentLog, int IdLease, int Class)
{
    setWindowTitle(CaptionFor(Class));
    m_cboCategory->clear();
    m_cboCategory->addItems(ChargeCategories(Class));
    if (IdRentLog == 0) {
        m_record = NewRentLogCharge(IdLease, Class);
        SetTag(this, QString());
        return true;
    }
    int rows = 0;
    const std::optional<RentLogCharge> loaded = LoadRentLogCharge(IdRentLog, &rows);
    if (!loaded) {
        ShowMessage(lines({"No record was loaded.", "", "It is possible this data was deleted while being accessed",
                           "or a screen was not refreshed after deletion. This is not",
                           "a fatal error but you should make sure data loss has not", "occured.", "",
                           "Press OK to continue."}),
                    QStringLiteral("No Record Found"), PromptKind::Information, this);
        return false;
    }
    if (rows > 1)
        ShowMessage(lines({"Multiple records were found with the same ID.", "",
                           "This is not a fatal error but be aware some data may not",
                           "appear as selected. The first record found will be shown.",
                           "If this data is incorrect, delete the record shown and", "try again.", "",
                           "The most likely cause for this error is if data was imported",
                           "into the database and appended to existing records, and there",
                           "was duplicate ID's added to the same table.", "", "Press OK to continue."}),
                    QStringLiteral("Duplicate Record Found"), PromptKind::Information, this);
    m_record = *loaded;
    SetTag(this, QString::number(IdRentLog));
    return true;
}

void frmRentLog::showRecord()
{
    m_dpDatePosted->SetCurrentDate(db_ParseDate(m_record.DatePosted));
    m_txtItemDescription->setText(m_record.Description);
    const int listed = m_cboCategory->findText(m_record.Category, Qt::MatchFixedString);
    m_cboCategory->setCurrentIndex(listed);
    m_cboCategory->setEditText(m_record.Category);
    m_txtAmount->setText(Format(m_record.Amount, QStringLiteral("#.00")));
}

void frmRentLog::Setup(int IdRentLog, int IdLease, int Class)
{
    if (!prepare(IdRentLog, IdLease, Class))
        return;
    showRecord();
    QCoreApplication::processEvents();
    RunModal(*this);
}

bool frmRentLog::SaveRecord()
{
    m_record.SetTexts(m_dpDatePosted->DateText(), m_cboCategory->currentText(), m_txtItemDescription->text());
    m_record.Amount = SafeCCur(m_txtAmount->text());
    QString why;
    if (SaveRentLogCharge(m_record, &why)) {
        SetTag(this, QString::number(m_record.IdRentLog));
        return true;
    }
    ShowMessage(QStringLiteral("The charge could not be saved; nothing was written.\r\n\r\n") + why,
                QStringLiteral("Whoa!"), PromptKind::Warning, this);
    return false;
}
