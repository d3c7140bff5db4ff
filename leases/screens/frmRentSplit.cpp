#include "frmRentSplit.h"

#include "AllProg.h"
#include "CommandRow.h"
#include "ControlTags.h"
#include "DbValue.h"
#include "DatePicker.h"
#include "Format.h"
#include "KeyFilter.h"
#include "Prompt.h"
#include "Registry.h"
#include "Shell.h"
#include "WindowPositions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kSettingKey = RegKey::Hollimar + QStringLiteral("\\RentSplit");
const QString kAutoCalc = QStringLiteral("AutoCalc");
} // namespace

QString frmRentSplit::CaptionFor(int Class)
{
    switch (Class) {
    case 1:
        return QStringLiteral(" Splitting Rent Charge");
    case 2:
        return QStringLiteral(" Splitting Subsidy Charge");
    case 3:
        return QStringLiteral(" Splitting Deposit Charge");
    default:
        return QStringLiteral(" Splitting Lease Charge");
    }
}

frmRentSplit* frmRentSplit::SharedInstance()
{
    static QPointer<frmRentSplit> window;
    if (!window)
        window = new frmRentSplit;
    return window;
}

frmRentSplit::frmRentSplit(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmRentSplit"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(CaptionFor(0));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildRow(0, QStringLiteral("Original Charge")));
    layout->addWidget(buildRow(1, QStringLiteral("Split 1")));
    layout->addWidget(buildRow(2, QStringLiteral("Split 2")));

    auto* group = new QButtonGroup(this);
    group->addButton(m_optIsRent[1]);
    group->addButton(m_optIsRent[2]);

    layout->addLayout(MakeCommandRow(this, {{"HELP", "&Help"}, {"CANCEL", "&Cancel"}, {"SAVE", "&OK"}},
                                     [this](const QString& tag) { cmdAction_Click(tag); }));
    for (int i = 0; i < 2; ++i)
        connect(m_txtAmount[i], &QLineEdit::textChanged, this, &frmRentSplit::AutoCalcSplit);
    // A part leaves its box in the whole cents it will be stored in.
    for (int i = 1; i <= 2; ++i)
        connect(m_txtAmount[i], &QLineEdit::editingFinished, this, [this, i] { ShowWholeCents(i); });
    connect(m_chkAutoCalc, &QCheckBox::clicked, this, [this] {
        m_autoCalc = m_chkAutoCalc->isChecked();
        UpdateSplitControls();
    });
    setMinimumWidth(560);
    RestoreFormPosition(this);
}

QWidget* frmRentSplit::buildRow(int i, const QString& caption)
{
    auto* frame = new QGroupBox(caption, this);
    frame->setObjectName(ArrayElementName(QStringLiteral("fraSplit"), i));
    auto* grid = new QGridLayout(frame);
    const auto named = [i](QWidget* w, const char* name) {
        w->setObjectName(ArrayElementName(QString::fromLatin1(name), i));
        return w;
    };
    m_dpDatePosted[i] = static_cast<DatePicker*>(named(new DatePicker(frame), "dpDatePosted"));
    m_dpDatePosted[i]->SetAllowEmpty(false);
    m_txtDescription[i] = static_cast<QLineEdit*>(named(new QLineEdit(frame), "txtDescription"));
    m_txtDescription[i]->setMaxLength(50);
    m_cboCategory[i] = static_cast<QComboBox*>(named(new QComboBox(frame), "cboCategory"));
    m_cboCategory[i]->setEditable(true);
    m_cboCategory[i]->setInsertPolicy(QComboBox::NoInsert);
    m_cboCategory[i]->lineEdit()->setMaxLength(20);
    m_txtAmount[i] = static_cast<QLineEdit*>(named(new QLineEdit(frame), "txtAmount"));
    m_txtAmount[i]->setAlignment(Qt::AlignRight);
    SetTag(m_txtAmount[i], QStringLiteral("$Amount"));
    InstallKeyFilter(m_txtAmount[i]);
    if (i > 0)
        m_txtAmount[i]->setMaxLength(12);
    grid->addWidget(new QLabel(QStringLiteral("Date Posted"), frame), 0, 0);
    grid->addWidget(m_dpDatePosted[i], 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Category"), frame), 0, 1);
    grid->addWidget(m_cboCategory[i], 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Amount"), frame), 0, 2);
    grid->addWidget(m_txtAmount[i], 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Description"), frame), 2, 0);
    grid->addWidget(m_txtDescription[i], 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    if (i > 0) {
        m_optIsRent[i] = static_cast<QRadioButton*>(
            named(new QRadioButton(QStringLiteral("Increment Due Date when paid"), frame), "optIsRent"));
        grid->addWidget(m_optIsRent[i], 4, 0, 1, 2);
    }
    if (i == 2) {
        m_chkAutoCalc = new QCheckBox(QStringLiteral("Auto Calc"), frame);
        m_chkAutoCalc->setObjectName(QStringLiteral("chkAutoCalc"));
        grid->addWidget(m_chkAutoCalc, 4, 2);
    }
    if (i == 0)
        frame->setEnabled(false);
    return frame;
}

void frmRentSplit::Setup(int IdRentLog)
{
    m_split = RentSplit::Load(IdRentLog);
    if (!m_split)
        return;
    m_autoCalc = RegGetBool(kSettingKey, kAutoCalc, true);
    m_chkAutoCalc->setChecked(m_autoCalc);
    setWindowTitle(CaptionFor(m_split->Charge.Class));
    const QDate posted = db_ParseDate(m_split->Charge.DatePosted);
    const Currency first = m_split->FirstProposal();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            m_cboCategory[i]->clear();
            m_cboCategory[i]->addItems(SplitCategories(m_split->Charge.Class));
        }
        m_dpDatePosted[i]->SetCurrentDate(posted);
        m_txtDescription[i]->setText(i == 2 ? QStringLiteral("Deferred ") + m_split->Charge.Description
                                            : m_split->Charge.Description);
        m_cboCategory[i]->setCurrentIndex(m_cboCategory[i]->findText(m_split->Charge.Category, Qt::MatchFixedString));
        m_cboCategory[i]->setEditText(m_split->Charge.Category);
    }
    m_txtAmount[0]->setText(Format(m_split->Charge.Amount, MoneyFormat));
    m_txtAmount[1]->setText(Format(first, MoneyFormat));
    m_txtAmount[2]->setText(Format(m_split->RestAfter(first), MoneyFormat));
    m_optIsRent[1]->setChecked(true);
    UpdateSplitControls();
    show();
    raise();
    activateWindow();
}

void frmRentSplit::UpdateSplitControls()
{
    const bool rentLine = m_split && m_split->IsRentLine();
    m_optIsRent[1]->setVisible(rentLine);
    m_optIsRent[2]->setVisible(rentLine);
    m_txtAmount[2]->setEnabled(!m_autoCalc);
    AutoCalcSplit();
}

void frmRentSplit::AutoCalcSplit()
{
    // The rest of the charge as loaded, not of the shown original, which shows it in cents.
    if (m_autoCalc && m_split)
        m_txtAmount[2]->setText(Format(m_split->RestAfter(SafeCCur(m_txtAmount[1]->text())), MoneyFormat));
}

void frmRentSplit::ShowWholeCents(int i)
{
    const QString text = m_txtAmount[i]->text();
    if (!text.trimmed().isEmpty())
        m_txtAmount[i]->setText(Format(RentSplit::WholeCents(SafeCCur(text)), MoneyFormat));
}

bool frmRentSplit::SaveSplit()
{
    if (!m_split)
        return false;
    SplitPart parts[2];
    for (int i = 1; i <= 2; ++i) {
        SplitPart& part = parts[i - 1];
        part.DatePosted = m_dpDatePosted[i]->CurrentDate();
        part.Category = m_cboCategory[i]->currentText();
        part.Amount = SafeCCur(m_txtAmount[i]->text());
        part.Description = m_txtDescription[i]->text();
        part.IncrementsDueDate = m_optIsRent[i]->isChecked();
    }
    m_split->AutoCalc = m_autoCalc;
    QString why;
    if (m_split->SaveSplit(parts[0], parts[1], &why))
        return true;
    ShowMessage(why, windowTitle().trimmed(), PromptKind::Warning, this);
    return false;
}

void frmRentSplit::cmdAction_Click(const QString& tag)
{
    if (tag == QLatin1String("HELP"))
        HelpTopic(this, HelpContextId);
    else if (tag == QLatin1String("CANCEL"))
        close();
    else if (tag == QLatin1String("SAVE") && SaveSplit())
        close();
}

void frmRentSplit::closeEvent(QCloseEvent* event)
{
    RegSetBool(kSettingKey, kAutoCalc, m_autoCalc);
    SaveFormPosition(this);
    event->accept();
}
