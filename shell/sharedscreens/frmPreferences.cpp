#include "frmPreferences.h"

#include "AllProg.h"
#include "ComboRoutines.h"
#include "CommandButtons.h"
#include "Preferences.h"
#include "Prompt.h"
#include "Shell.h"
#include "WindowPositions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Day counts are kept in 16 bits.
constexpr int kMostDays = 32767;

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

frmPreferences::frmPreferences(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    setAttribute(Qt::WA_DeleteOnClose);

    QGroupBox* start = frame(this, "fraStart", QStringLiteral("Program Start"));
    auto* startLayout = new QVBoxLayout(start);
    startLayout->addWidget(
        addCheck(start, "chkShowSplash", QStringLiteral("Show Splash at Start"), &ShowSplash));
    startLayout->addWidget(
        addCheck(start, "chkEnableExpert", QStringLiteral("Enable Advanced Options"), &EnableExpert));

    QGroupBox* grids = frame(this, "fraGrids", QStringLiteral("Grid Displays"));
    auto* gridLayout = new QVBoxLayout(grids);
    gridLayout->addWidget(new QLabel(QStringLiteral("Autosize option for grids:"), grids));
    m_cboAutosize = new QComboBox(grids);
    m_cboAutosize->setObjectName(QStringLiteral("cboAutosize"));
    gridLayout->addWidget(m_cboAutosize);
    connect(m_cboAutosize, &QComboBox::currentIndexChanged, this, &frmPreferences::SetDirty);

    QGroupBox* confirm = frame(this, "fraConfirm", QStringLiteral("Confirmations"));
    auto* confirmLayout = new QVBoxLayout(confirm);
    confirmLayout->addWidget(addCheck(confirm, "chkConfirmCancel",
                                      QStringLiteral("Confirm Cancel (without save)"), &ConfirmCancel));
    confirmLayout->addWidget(
        addCheck(confirm, "chkConfirmDelete", QStringLiteral("Confirm Deletes"), &ConfirmDelete));
    confirmLayout->addWidget(
        addCheck(confirm, "chkConfirmMoves", QStringLiteral("Confirm Moves"), &ConfirmMoves));

    QGroupBox* alerts = frame(this, "fraAlerts", QStringLiteral("Alerts"));
    auto* alertLayout = new QGridLayout(alerts);
    alertLayout->addWidget(new QLabel(QStringLiteral("# of days for alert"), alerts), 0, 1);
    struct AlertRow {
        const char* check;
        QString caption;
        bool* value;
        const char* days;
        int* dayValue;
    };
    const AlertRow rows[] = {
        {"chkLateRent", QStringLiteral("Late Rent"), &LateRent, nullptr, nullptr},
        {"chkLateMortgage", QStringLiteral("Late Mortgage Payment"), &LateMortgage, nullptr, nullptr},
        {"chkLeaseExpiring", QStringLiteral("Lease Expiration"), &LeaseExpiring, "txtLeaseExpiringDays",
         &LeaseExpiringDays},
        {"chkMtgEscrow", QStringLiteral("Mortgage Escrow Review Due"), &MtgEscrow, "txtMtgEscrowDays",
         &MtgEscrowDays},
        {"chkInsRenew", QStringLiteral("Insurance Renewal Due"), &InsRenew, "txtInsRenewDays", &InsRenewDays},
        {"chkHOAPmt", QStringLiteral("HOA Payment Due"), &HOAPmt, "txtHOAPmtDays", &HOAPmtDays},
        {"chkWOStatus", QStringLiteral("Show Open Work Orders"), &WOStatus, nullptr, nullptr},
    };
    int row = 1;
    for (const AlertRow& r : rows) {
        alertLayout->addWidget(addCheck(alerts, r.check, r.caption, r.value), row, 0);
        if (r.days)
            alertLayout->addWidget(addDays(alerts, r.days, r.dayValue, r.caption), row, 1);
        ++row;
    }
    const QString keepCaption = QStringLiteral("Keep static alerts for # of days:");
    alertLayout->addWidget(new QLabel(keepCaption, alerts), row, 0);
    alertLayout->addWidget(addDays(alerts, "txtKeepDays", &KeepDays, keepCaption.chopped(1)), row, 1);

    QGroupBox* reports = frame(this, "fraReports", QStringLiteral("Reports"));
    auto* reportLayout = new QVBoxLayout(reports);
    reportLayout->addWidget(addCheck(reports, "chkColWrap", QStringLiteral("Wrap Data in Grids"), &ColWrap));

    QHBoxLayout* bar = MakeCommandBar(
        this,
        {{"HELP", QStringLiteral("&Help")},
         {"CANCEL", QStringLiteral("&Cancel")},
         {"CLOSE", QStringLiteral("C&lose")}},
        true, [this](const QString& tag) { RunCommand(tag); }, &m_commands);

    auto* left = new QVBoxLayout;
    left->addWidget(start);
    left->addWidget(grids);
    left->addWidget(confirm);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(alerts);
    right->addWidget(reports);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bar);

    RestoreFormPosition(this);
    LoadValues();
}

QCheckBox* frmPreferences::addCheck(QWidget* frame, const char* name, const QString& caption, bool* value)
{
    auto* box = new QCheckBox(caption, frame);
    box->setObjectName(QLatin1String(name));
    connect(box, &QCheckBox::toggled, this, &frmPreferences::SetDirty);
    m_checks.push_back({box, value});
    return box;
}

QLineEdit* frmPreferences::addDays(QWidget* frame, const char* name, int* value, const QString& caption)
{
    auto* box = new QLineEdit(frame);
    box->setObjectName(QLatin1String(name));
    // Day counts are whole numbers the settings keep in 16 bits; no other character can be typed.
    // The validator still lets a number above the range be typed (it might be on its way to one
    // within it), so Close checks the boxes again before it stores anything.
    // The group separator too is refused: "1,234" would be shown but could not be read back.
    auto* digits = new QIntValidator(0, kMostDays, box);
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    digits->setLocale(plain);
    box->setValidator(digits);
    box->setMaxLength(5);
    connect(box, &QLineEdit::textChanged, this, &frmPreferences::SetDirty);
    m_days.push_back({box, value, caption});
    return box;
}

QPushButton* frmPreferences::cmdAction(int index) const
{
    return m_commands.value(index);
}

void frmPreferences::SetDirty()
{
    if (!m_loading)
        m_dirty = true;
}

void frmPreferences::LoadValues()
{
    m_loading = true;
    m_cboAutosize->clear();
    m_cboAutosize->addItem(QStringLiteral("Manual"), 0);
    m_cboAutosize->addItem(QStringLiteral("Fit Grid"), 1);
    m_cboAutosize->addItem(QStringLiteral("Fit Text"), 2);
    for (const CheckPreference& c : m_checks)
        c.box->setChecked(*c.value);
    SelectByItemData(m_cboAutosize, AutoSize, false);
    for (const DayPreference& d : m_days)
        d.box->setText(QString::number(*d.value).trimmed());
    m_loading = false;
    m_dirty = false;
}

bool frmPreferences::CheckDays()
{
    for (const DayPreference& d : m_days) {
        const QString text = d.box->text().trimmed();
        bool ok = false;
        const int days = text.toInt(&ok);
        // An empty box stands for 0.
        if (text.isEmpty() || (ok && days >= 0 && days <= kMostDays))
            continue;
        ShowMessage(QStringLiteral("The number of days for \"%1\" is out of range: %2.\n\n"
                                   "Enter a whole number from 0 to %3.")
                        .arg(d.caption, text)
                        .arg(kMostDays),
                    QStringLiteral("Preferences"), PromptKind::Warning, this);
        d.box->setFocus();
        d.box->selectAll();
        return false;
    }
    return true;
}

void frmPreferences::SaveValues()
{
    for (const CheckPreference& c : m_checks)
        *c.value = c.box->isChecked();
    AutoSize = GetSelectedItemData(m_cboAutosize);
    for (const DayPreference& d : m_days)
        *d.value = NumOrZeroInt(d.box->text());
    SavePreferences();
    m_dirty = false;
}

void frmPreferences::RunCommand(const QString& tag)
{
    if (tag == QLatin1String("CLOSE")) {
        if (!CheckDays())
            return;
        SaveValues();
        close();
    } else if (tag == QLatin1String("CANCEL")) {
        close();
    } else if (tag == QLatin1String("HELP")) {
        HelpTopic(this, HelpContextId);
    }
}

void frmPreferences::closeEvent(QCloseEvent* event)
{
    if (m_dirty && ConfirmCancel &&
        Prompt({PromptKind::Question, PromptButtons::YesNo, QStringLiteral("Whoa!"),
                QStringLiteral("Close without saving changes?"), PromptAnswer::No, this}) !=
            PromptAnswer::Yes) {
        event->ignore();
        return;
    }
    SaveFormPosition(this);
    event->accept();
}
