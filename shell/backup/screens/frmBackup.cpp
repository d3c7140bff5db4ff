#include "frmBackup.h"

#include "AllProg.h"
#include "BackupRun.h"
#include "ColumnRule.h"
#include "ComboRoutines.h"
#include "CommonDialogs.h"
#include "ControlTags.h"
#include "Globals.h"
#include "KeyFilter.h"
#include "Shell.h"
#include "Twips.h"
#include "WindowPositions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {
void fillIntervals(QComboBox* combo)
{
    const char* texts[] = {"Day(s)", "Week(s)", "Month(s)", "Year(s)"};
    for (int code = 1; code <= 4; ++code)
        combo->addItem(QString::fromLatin1(texts[code - 1]), code);
}

QLineEdit* numberBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    SetTag(box, QStringLiteral("#"));
    box->setMaxLength(3);
    InstallKeyFilter(box);
    return box;
}

// The leading number of a box, rounded half to even; 0 when it has none.
qint32 roundedNumber(const QLineEdit* box)
{
    const double n = std::nearbyint(LeadingNumber(box->text()));
    constexpr double lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    return static_cast<qint32>(std::isfinite(n) ? qBound(lo, n, hi) : 0.0);
}
} // namespace

frmBackup::frmBackup(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Moravex Database Backup"));
    m_record = BaRConfig::defaults();

    QStyle* s = style();
    m_imlResults = {QIcon(), s->standardIcon(QStyle::SP_MessageBoxInformation),
                    s->standardIcon(QStyle::SP_DialogApplyButton),
                    s->standardIcon(QStyle::SP_MessageBoxWarning),
                    s->standardIcon(QStyle::SP_MessageBoxCritical)};

    auto* heading = new QLabel(QStringLiteral("A backup is ready to be performed"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto* frame = new QGroupBox(QStringLiteral("Settings"), this);
    frame->setObjectName(QStringLiteral("fraSettings"));
    m_txtBackupPath = new QLineEdit(frame);
    m_txtBackupPath->setObjectName(QStringLiteral("txtBackupPath"));
    SetTag(m_txtBackupPath, QStringLiteral("_"));
    auto* browse = new QPushButton(QStringLiteral("..."), frame);
    browse->setObjectName(QStringLiteral("cmdBackupPath"));
    connect(browse, &QPushButton::clicked, this, &frmBackup::cmdBackupPath_Click);
    m_txtKeepPeriods = numberBox(frame, QStringLiteral("txtKeepPeriods"));
    m_cboKeepInterval = new QComboBox(frame);
    m_cboKeepInterval->setObjectName(QStringLiteral("cboKeepInterval"));
    m_txtBackupPeriods = numberBox(frame, QStringLiteral("txtBackupPeriods"));
    m_cboBackupInterval = new QComboBox(frame);
    m_cboBackupInterval->setObjectName(QStringLiteral("cboBackupInterval"));
    m_chkBackupAllFiles = new QCheckBox(QStringLiteral("Back up all associated files"), frame);
    m_chkBackupAllFiles->setObjectName(QStringLiteral("chkBackupAllFiles"));
    connect(m_chkBackupAllFiles, &QCheckBox::clicked, this,
            [this](bool on) { m_record.BackupAllFiles = on; });
    m_lblLastBackup = new QLabel(frame);
    m_lblLastBackup->setObjectName(QStringLiteral("lblLastBackup"));

    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Backup path:"), frame), 0, 0);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_txtBackupPath, 1);
    pathRow->addWidget(browse);
    grid->addLayout(pathRow, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Keep backups for"), frame), 1, 0);
    grid->addWidget(m_txtKeepPeriods, 1, 1);
    grid->addWidget(m_cboKeepInterval, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Schedule next backup in:"), frame), 2, 0);
    grid->addWidget(m_txtBackupPeriods, 2, 1);
    grid->addWidget(m_cboBackupInterval, 2, 2);
    grid->addWidget(m_chkBackupAllFiles, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    m_lstResults = new QTreeWidget(this);
    m_lstResults->setObjectName(QStringLiteral("lstResults"));

    auto* commands = new QHBoxLayout;
    const char* buttons[][2] = {{"HELP", "&Help"}, {"START", "&Start"}, {"CLOSE", "&Close"}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(buttons[i][1]), this);
        b->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), i));
        SetTag(b, QString::fromLatin1(buttons[i][0]));
        connect(b, &QPushButton::clicked, this, &frmBackup::cmdAction_Click);
        m_cmdAction << b;
        if (i == 1)
            commands->addStretch(1); // Help on the left, Start and Close on the right
        commands->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(frame);
    layout->addWidget(m_lstResults, 1);
    layout->addWidget(m_lblLastBackup);
    layout->addLayout(commands);

    SetLeastSize(this, 7000, 4000);
    resize(TwipsToPixelsX(8000, this), TwipsToPixelsY(6000, this));
    RestoreFormPosition(this);
}

void frmBackup::Setup()
{
    m_lstResults->setColumnCount(2);
    m_lstResults->setHeaderLabels({QStringLiteral("Result"), QStringLiteral("Action")});
    m_lstResults->setHeaderHidden(true);
    m_lstResults->setRootIsDecorated(false);
    m_lstResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstResults->setSelectionMode(QAbstractItemView::SingleSelection);
    ShareColumns(m_lstResults, {0.15, 0.84});
    m_cboKeepInterval->clear();
    m_cboBackupInterval->clear();
    fillIntervals(m_cboKeepInterval);
    fillIntervals(m_cboBackupInterval);
    BaR_LoadConfig(m_record);
    ShowSettings();
    LogResult(BackupIcon::Information, QString(), QStringLiteral("Press Start when ready to begin backup"));
    show();
}

void frmBackup::ShowSettings()
{
    m_txtBackupPath->setText(m_record.BackupPath.trimmed());
    m_txtKeepPeriods->setText(QString::number(m_record.KeepPeriods));
    SelectByItemData(m_cboKeepInterval, m_record.KeepInterval, true);
    m_txtBackupPeriods->setText(QString::number(m_record.BackupPeriods));
    SelectByItemData(m_cboBackupInterval, m_record.BackupInterval, true);
    m_chkBackupAllFiles->setChecked(m_record.BackupAllFiles);
    const QString last = m_record.LastBackup.trimmed();
    m_lblLastBackup->setText(QStringLiteral("Last Backup: ") +
                             (last.isEmpty() ? QStringLiteral("Never") : last));
}

void frmBackup::ReadSettings()
{
    // A blank box stays blank (the program folder's Backup folder), not "/".
    const QString path = m_txtBackupPath->text().trimmed();
    m_record.BackupPath = path.isEmpty() ? QString() : DOS_AddBackslash(path);
    m_record.KeepPeriods = roundedNumber(m_txtKeepPeriods);
    m_record.KeepInterval = GetSelectedItemData(m_cboKeepInterval);
    m_record.BackupPeriods = roundedNumber(m_txtBackupPeriods);
    m_record.BackupInterval = GetSelectedItemData(m_cboBackupInterval);
    m_record.BackupAllFiles = m_chkBackupAllFiles->isChecked();
}

void frmBackup::RunBackup()
{
    if (m_running)
        return;
    // The run yields between related files: nothing may start a second run or close the screen.
    m_running = true;
    for (QPushButton* b : m_cmdAction)
        b->setEnabled(Tag(b) == QLatin1String("HELP"));
    LogResult(BackupIcon::Information, QString(), QStringLiteral("Starting backup"));
    ReadSettings();
    const BackupRunResult run = RunBackupSteps(
        m_record, [this](int icon, const QString& r, const QString& a) { LogResult(icon, r, a); },
        [] { QCoreApplication::processEvents(); });
    if (run.status == BackupIcon::Success || run.status == BackupIcon::Warning)
        ShowSettings();
    for (QPushButton* b : m_cmdAction)
        b->setEnabled(true);
    m_running = false;
}

void frmBackup::LogResult(int Icon, const QString& ResultText, const QString& ActionText)
{
    auto* row = new QTreeWidgetItem(m_lstResults, {ResultText, ActionText});
    row->setIcon(0, m_imlResults.value(Icon));
    row->setData(0, Qt::UserRole, ++m_rowNumber);
    row->setData(0, Qt::UserRole + 1, Icon);
    m_lstResults->scrollToItem(row);
}

void frmBackup::cmdAction_Click()
{
    const QString tag = Tag(sender());
    if (tag == QLatin1String("START"))
        RunBackup();
    else if (tag == QLatin1String("CLOSE"))
        close();
    else if (tag == QLatin1String("HELP"))
        HelpTopic(this, HelpContextId);
}

void frmBackup::cmdBackupPath_Click()
{
    clsCDL* cdl = CommonDialogs();
    cdl->SetTitle(QStringLiteral("Select directory for backups to be written to:"));
    if (cdl->ShowFolder())
        m_txtBackupPath->setText(cdl->Path());
}

void frmBackup::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    ReadSettings();
    BaR_SaveConfig(m_record); // a failure is silent: the next exit uses the settings as they were
    SaveFormPosition(this);
    QCoreApplication::processEvents();
    event->accept();
}

