#include "frmDeposit.h"

#include "Broadcast.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "Database.h"
#include "FieldBinding.h"
#include "KeyFilter.h"
#include "ModalWindows.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "Shell.h"
#include "Transaction.h"
#include "WindowPositions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDeposit::frmDeposit(QWidget* parent) : RecordDialog(QStringLiteral("frmDeposit"), HelpContextId, parent)
{
    setWindowTitle(QStringLiteral(" Add / Edit Deposit"));

    const auto bound = [this](auto* control, const char* name, const char* tag) {
        control->setObjectName(QString::fromLatin1(name));
        SetTag(control, QString::fromLatin1(tag));
        return control;
    };
    m_txtItemDescription = bound(new QLineEdit(this), "txtItemDescription", "_Description");
    m_txtItemDescription->setMaxLength(50);
    m_txtAmount = bound(new QLineEdit(this), "txtAmount", "$Amount");
    m_txtAmount->setMaxLength(12);
    m_txtAmount->setAlignment(Qt::AlignRight);
    InstallKeyFilter(m_txtAmount);
    m_chkIsGlobal = bound(new QCheckBox(QStringLiteral("Global"), this), "chkIsGlobal", "*IsGlobal");
    m_cboBuilding = bound(new QComboBox(this), "cboBuilding", "!IdBuilding");
    m_cboUnit = bound(new QComboBox(this), "cboUnit", "!IdUnit");
    // The scope is fixed by the tab the template was added from.
    for (QWidget* w : {static_cast<QWidget*>(m_chkIsGlobal), static_cast<QWidget*>(m_cboBuilding),
                       static_cast<QWidget*>(m_cboUnit)})
        w->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Description"), m_txtItemDescription);
    form->addRow(QStringLiteral("A&mount"), m_txtAmount);
    form->addRow(QString(), m_chkIsGlobal);
    form->addRow(QStringLiteral("Building"), m_cboBuilding);
    form->addRow(QStringLiteral("Unit"), m_cboUnit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(MakeCommands());
    setMinimumWidth(380);
    RestoreFormPosition(this);
}

void frmDeposit::prepare(int IdDeposit, int IdBuilding, int IdUnit)
{
    FillComboByType(dbType::Building, m_cboBuilding, 0, true, false);
    FillComboByType(dbType::Unit, m_cboUnit, 0, true, false);
    m_cboBuilding->setCurrentIndex(0);
    m_cboUnit->setCurrentIndex(0);
    m_idDeposit = 0;
    m_missing = false;
    SetTag(this, QString());
    if (IdDeposit != 0) {
        auto rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Deposit WHERE IdDeposit = ?"), {IdDeposit});
        if (rs && !rs->IsEOF()) {
            RecordToForm(this, *rs);
            m_idDeposit = IdDeposit;
            SetTag(this, QString::number(IdDeposit));
        } else {
            m_missing = true;
        }
        return;
    }
    if (IdBuilding != 0)
        SelectByItemData(m_cboBuilding, IdBuilding, false);
    else if (IdUnit != 0)
        SelectByItemData(m_cboUnit, IdUnit, false);
    else
        m_chkIsGlobal->setChecked(true);
    m_txtItemDescription->setText(QStringLiteral("New Deposit"));
    m_txtAmount->setText(QStringLiteral("0.00"));
}

void frmDeposit::Setup(int IdDeposit, int IdBuilding, int IdUnit)
{
    prepare(IdDeposit, IdBuilding, IdUnit);
    RunModal(*this);
}

bool frmDeposit::SaveRecord()
{
    if (m_missing) {
        ShowMessage(QStringLiteral("This deposit template was deleted by another screen, so it cannot be saved."),
                    QStringLiteral("Deposit Template"), PromptKind::Warning, this);
        return false;
    }
    const QStringList typed = CheckFormFields(this);
    if (!typed.isEmpty()) {
        ShowMessage(typed.join(QStringLiteral("\r\n")), QStringLiteral("Whoa!"), PromptKind::Warning, this);
        return false;
    }
    Transaction tx;
    RecordsetPtr rs;
    int id = m_idDeposit;
    if (id != 0) {
        rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Deposit WHERE IdDeposit = ?"), {id});
        if (rs && rs->IsEOF()) {
            tx.rollback();
            m_missing = true;
            return SaveRecord();
        }
    } else {
        rs = db_OpenForAppend(QStringLiteral("Deposit"));
        id = db_NextId();
        if (rs && (id == 0 || !rs->AddNew() || !rs->setField(QStringLiteral("IdDeposit"), id)))
            rs.reset();
    }
    QStringList problems;
    if (rs)
        problems = FormToRecord(this, *rs);
    if (!rs || !problems.isEmpty() || !rs->Update() || !tx.commit()) {
        const QString why = !problems.isEmpty() ? problems.join(QStringLiteral("\r\n"))
                                                : (rs ? rs->lastError() : db_LastError());
        tx.rollback();
        ShowMessage(QStringLiteral("The deposit template could not be saved:\r\n") + why, QStringLiteral("Whoa!"),
                    PromptKind::Warning, this);
        return false;
    }
    m_idDeposit = id;
    SetTag(this, QString::number(id));
    BroadcastNotifyUpdate(dbType::Deposit, 1, 0);
    return true;
}
