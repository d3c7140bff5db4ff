#include "Alerts.h"

#include "AlertsNotes.h"
#include "Clock.h"
#include "ColumnRule.h"
#include "Prompt.h"
#include "RecordDispatcher.h"
#include "ScreenRegistry.h"
#include "Twips.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int ImageKeyRole = Qt::UserRole;

struct WizardLink {
    const char* key;
    const char* caption;
    const char* screen;
    QStyle::StandardPixmap icon;
};
const WizardLink WizardLinks[] = {
    {"WIZ_LEASE", "New Lease Wizard", "frmLeaseWizard", QStyle::SP_FileDialogNewFolder},
    {"WIZ_MORTGAGE", "New Mortgage Wizard", "frmMortgageWizard", QStyle::SP_DriveHDIcon},
};

QMap<QString, QIcon> alertIcons(const QStyle* style)
{
    const QPair<const char*, QStyle::StandardPixmap> icons[] = {
        {"ACCOUNT", QStyle::SP_DirHomeIcon},
        {"LEASE", QStyle::SP_FileDialogDetailedView},
        {"MILEAGE", QStyle::SP_ArrowForward},
        {"MORTGAGE", QStyle::SP_DriveHDIcon},
        {"PROPERTY", QStyle::SP_DirIcon},
        {"TENANT", QStyle::SP_FileDialogContentsView},
        {"TRANSACTION", QStyle::SP_FileDialogListView},
        {"WORKORDER", QStyle::SP_BrowserReload},
        {"WARNING", QStyle::SP_MessageBoxWarning},
        {"AUTOEVENT", QStyle::SP_MediaPlay},
    };
    QMap<QString, QIcon> map;
    for (const auto& [key, pixmap] : icons)
        map.insert(QString::fromLatin1(key), style->standardIcon(pixmap));
    return map;
}

} // namespace

namespace {
// The summary's label and value columns.
const std::vector<double> SummaryShares = {0.6, 0.4};
} // namespace

Alerts::Alerts(QWidget* parent) : AlertsPanel(parent)
{
    m_imlAlerts = alertIcons(style());
    buildSideBar();
    buildAlertList();

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(TwipsToPixelsY(60, this));
    right->addWidget(m_shp);
    right->addWidget(m_lvwAlerts, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(TwipsToPixelsX(15, this), TwipsToPixelsY(15, this), TwipsToPixelsX(120, this),
                               TwipsToPixelsY(60, this));
    layout->setSpacing(0);
    layout->addWidget(m_smnu);
    layout->addLayout(right, 1);
}

void Alerts::buildSideBar()
{
    m_smnu = new QToolBox(this);
    m_smnu->setObjectName(QStringLiteral("smnu"));
    m_smnu->setFixedWidth(TwipsToPixelsX(4000, this));

    m_lvwInfo = new QTreeWidget(m_smnu);
    m_lvwInfo->setObjectName(QStringLiteral("lvwInfo"));
    m_lvwInfo->setProperty("Tag", QStringLiteral("SUMMARY_1"));
    m_lvwInfo->setColumnCount(2);
    m_lvwInfo->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Data")});
    m_lvwInfo->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_lvwInfo->setRootIsDecorated(false);
    m_lvwInfo->setUniformRowHeights(true);
    m_lvwInfo->setSelectionMode(QAbstractItemView::NoSelection);
    m_lvwInfo->header()->setStretchLastSection(false);
    m_lvwInfo->header()->setSectionsMovable(false);
    ShareColumns(m_lvwInfo, SummaryShares);
    m_smnu->addItem(m_lvwInfo, style()->standardIcon(QStyle::SP_FileDialogInfoView),
                    QStringLiteral("Database Summary"));

    auto* wizards = new QWidget(m_smnu);
    wizards->setObjectName(QStringLiteral("WIZARDS"));
    auto* wizardLayout = new QVBoxLayout(wizards);
    for (const WizardLink& link : WizardLinks) {
        auto* button =
            new QPushButton(style()->standardIcon(link.icon), QString::fromLatin1(link.caption), wizards);
        button->setObjectName(QString::fromLatin1(link.key));
        button->setProperty("Tag", QString::fromLatin1(link.key));
        button->setFlat(true);
        const QString key = QString::fromLatin1(link.key);
        connect(button, &QPushButton::clicked, this, [this, key] { smnu_ItemClick(key); });
        wizardLayout->addWidget(button);
        m_wizardLinks.append(button);
    }
    wizardLayout->addStretch(1);
    m_smnu->addItem(wizards, style()->standardIcon(QStyle::SP_CommandLink), QStringLiteral("Wizards"));

    m_mtxtNotes = new QPlainTextEdit(m_smnu);
    m_mtxtNotes->setObjectName(QStringLiteral("mtxtNotes"));
    m_mtxtNotes->setPlaceholderText(NotesPrompt());
    m_mtxtNotes->setProperty("Tag", QStringLiteral("NOTES_1"));
    m_smnu->addItem(m_mtxtNotes, style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Notes"));

    enableWizardLinks();
    // The wizards join the program later than the panel is made; look again when the list shows.
    connect(m_smnu, &QToolBox::currentChanged, this, [this] { enableWizardLinks(); });
}

void Alerts::buildAlertList()
{
    m_shp = new QFrame(this);
    m_shp->setObjectName(QStringLiteral("shp"));
    m_shp->setFixedHeight(TwipsToPixelsY(345, this));
    m_shp->setAutoFillBackground(true);
    m_shp->setBackgroundRole(QPalette::Mid);
    m_lbl = new QLabel(QStringLiteral("Active Alerts"), m_shp);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    QFont bold = m_lbl->font();
    bold.setBold(true);
    m_lbl->setFont(bold);
    auto* strip = new QHBoxLayout(m_shp);
    strip->setContentsMargins(TwipsToPixelsX(100, this), 0, 0, 0);
    strip->addWidget(m_lbl);

    m_lvwAlerts = new QListWidget(this);
    m_lvwAlerts->setObjectName(QStringLiteral("lvwAlerts"));
    m_lvwAlerts->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwAlerts->setIconSize(QSize(16, 16));
    m_lvwAlerts->setUniformItemSizes(true);
    connect(m_lvwAlerts, &QListWidget::itemDoubleClicked, this, [this] { lvwAlerts_DblClick(); });
}

void Alerts::Refresh()
{
    ShowSummary();
    ShowAlerts();
    LoadNotes();
}

void Alerts::GetAlerts()
{
    m_lvwAlerts->clear();
    m_targets.clear();
    for (const AlertEntry& entry : ::GetAlerts())
        AddAlertItem(entry);
}

void Alerts::ShowAlerts()
{
    GetAlerts();
    const int found = m_targets.size();
    if (found == 0)
        AddAlertItem(NoAlertsEntry());
    m_lbl->setText(AlertsCaption(found));
    m_lvwAlerts->setCurrentRow(0);
}

void Alerts::AddAlertItem(const AlertEntry& entry)
{
    m_targets.append(entry);
    auto* item = new QListWidgetItem(m_imlAlerts.value(entry.ImageKey), entry.Description);
    item->setData(ImageKeyRole, entry.ImageKey);
    m_lvwAlerts->addItem(item);
}

void Alerts::ShowSummary()
{
    m_lvwInfo->clear();
    for (const SummaryLine& line : DatabaseSummary(Clock::today())) {
        if (line.Heading)
            AddSummaryHeading(line.Label);
        else
            AddSummaryLine(line);
    }
    fitSideBar();
}

void Alerts::fitSideBar()
{
    // Wide enough for every summary line, while the screen has room for the alerts beside it.
    const int lines = WidthForShares(m_lvwInfo, SummaryShares) + 2 * m_lvwInfo->frameWidth() +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * m_smnu->frameWidth() +
                      TwipsToPixelsX(60, this);
    const int most = screen() ? screen()->availableGeometry().width() * 2 / 5 : lines;
    m_smnu->setFixedWidth(std::max(TwipsToPixelsX(4000, this), std::min(lines, most)));
}

void Alerts::AddSummaryHeading(const QString& text)
{
    auto* item = new QTreeWidgetItem(m_lvwInfo, {text, QStringLiteral(" ")});
    QFont bold = m_lvwInfo->font();
    bold.setBold(true);
    item->setFont(0, bold);
    item->setFont(1, bold);
}

void Alerts::AddSummaryLine(const SummaryLine& line)
{
    auto* item = new QTreeWidgetItem(m_lvwInfo, {line.Label, line.Value});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
}

void Alerts::LoadNotes()
{
    const NotesText notes = LoadNotesText();
    m_notesLoaded = !notes.readFailed;
    m_mtxtNotes->setPlainText(notes.text);
    m_mtxtNotes->document()->setModified(false);
}

void Alerts::SaveNotes()
{
    // Notes that were never shown are not overwritten by an empty pad or the prompt.
    if (!m_notesLoaded && !m_mtxtNotes->document()->isModified())
        return;
    QString why;
    if (SaveNotesText(m_mtxtNotes->toPlainText(), &why)) {
        m_notesLoaded = true;
        m_mtxtNotes->document()->setModified(false);
        return;
    }
    ShowMessage(QStringLiteral("The notes could not be saved in %1; the notes saved before are kept.\n%2")
                    .arg(NotesFilePath(), why),
                QStringLiteral("Notes"), PromptKind::Warning, this);
}

void Alerts::lvwAlerts_DblClick()
{
    const int i = m_lvwAlerts->currentRow();
    if (i < 0 || i >= m_targets.size())
        return;
    const AlertEntry& entry = m_targets.at(i);
    if (entry.dbType != 0 && entry.Id != 0)
        OpenRecordEditor(entry.dbType, entry.Id, 0, 0, 0);
}

void Alerts::smnu_ItemClick(const QString& key)
{
    for (const WizardLink& link : WizardLinks) {
        if (key == QLatin1String(link.key))
            OpenScreen(QString::fromLatin1(link.screen));
    }
}

void Alerts::enableWizardLinks()
{
    for (int i = 0; i < m_wizardLinks.size(); ++i)
        m_wizardLinks[i]->setEnabled(HasScreen(QString::fromLatin1(WizardLinks[i].screen)));
}
