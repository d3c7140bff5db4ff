// Building the main window: menus, toolbar, the view frames, the grid and the status bar.
#include "frmHollimar.h"

#include "AlertsPanel.h"
#include "Configuration.h"
#include "FlexGrid.h"
#include "Preferences.h"
#include "Registry.h"
#include "ScreenRegistry.h"
#include "Twips.h"
#include "WindowPositions.h"
#include "WriteWatch.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <QVBoxLayout>

namespace {
constexpr int kTimerMs = 60 * 1000;

QComboBox* listBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMinimumContentsLength(14);
    return box;
}

QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}
} // namespace

frmHollimar::frmHollimar(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmHollimar"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildMenus();
    buildToolbar();
    buildBody();
    m_tmr = new QTimer(this);
    m_tmr->setObjectName(QStringLiteral("tmr"));
    m_tmr->setInterval(kTimerMs);
    connect(m_tmr, &QTimer::timeout, this, &frmHollimar::tmr_Timer);
    setMinimumSize(TwipsToPixelsX(6000, this), TwipsToPixelsY(4000, this));
    // The designed size at least, and wide enough for every toolbar button: a narrower first
    // window hides the last commands behind the toolbar's chevron.
    const int toolbarWidth = m_tlb ? m_tlb->sizeHint().width() + 2 * TwipsToPixelsX(60, this) : 0;
    resize(std::max(TwipsToPixelsX(12000, this), toolbarWidth), TwipsToPixelsY(8000, this));
    // Window load: the caption and the place the user left the window.
    setCaption();
    RestoreFormPosition(this);
}

frmHollimar::~frmHollimar()
{
    qApp->removeEventFilter(this);
}

void frmHollimar::setCaption()
{
    setWindowTitle(QStringLiteral("Moravex - ") + ConfigurationRecord.CompanyName);
}

QAction* frmHollimar::addCommand(QMenu* menu, const QString& name, const QString& text,
                                 void (frmHollimar::*slot)())
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

QAction* frmHollimar::addScreenCommand(QMenu* menu, const QString& name, const QString& text,
                                       const QString& screen)
{
    QAction* action = addCommand(menu, name, text, nullptr);
    connect(action, &QAction::triggered, this, [screen] { OpenScreen(screen); });
    m_screenCommands.append({action, screen});
    return action;
}

QAction* frmHollimar::addSeparator(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

void frmHollimar::buildMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    addCommand(file, "mnuRefreshSummary", "&Refresh Summary", &frmHollimar::cmdRefreshSummary);
    addSeparator(file, "mnuFileSep1");
    addCommand(file, "mnuPrintGrid", "&Print", &frmHollimar::cmdPrintGrid);
    addCommand(file, "mnuPrint", "Print Se&lected Record", &frmHollimar::cmdPrintSelected);
    addCommand(file, "mnuPrintSetup", "Printer &Setup", &frmHollimar::cmdPrintSetup);
    addSeparator(file, "mnuFileSep2");
    addCommand(file, "mnuExit", "E&xit", &frmHollimar::cmdExit);

    m_mnuDatabase = bar->addMenu(QStringLiteral("&Database"));
    m_mnuDatabase->setObjectName(QStringLiteral("mnuDatabase"));
    addCommand(m_mnuDatabase, "mnuPayRent", "&Pay Rent", &frmHollimar::cmdPayRent)->setVisible(false);
    addCommand(m_mnuDatabase, "mnuPayMortgage", "Pay &Mortgage", &frmHollimar::cmdPayMortgage)
        ->setVisible(false);
    addSeparator(m_mnuDatabase, "mnuDatabaseSep")->setVisible(false);
    addCommand(m_mnuDatabase, "mnuAdd", "&Add New", &frmHollimar::cmdAdd);
    addCommand(m_mnuDatabase, "mnuCopy", "&Copy to New", &frmHollimar::cmdCopy)->setVisible(false);
    addCommand(m_mnuDatabase, "mnuEdit", "&Edit", &frmHollimar::cmdEdit);
    addCommand(m_mnuDatabase, "mnuDelete", "&Delete", &frmHollimar::cmdDelete);

    QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
    reports->setObjectName(QStringLiteral("mnuReport"));
    addScreenCommand(reports, "mnuDocMgmt", "&Document Management", "frmDocMgmt");
    addSeparator(reports, "mnuReportsSep1");
    addScreenCommand(reports, "mnuGeneralReports", "&General Reports", "frmReports");

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    addScreenCommand(tools, "mnuFinExport", "&Financial Export", "frmFinExport");
    addScreenCommand(tools, "mnuMileage", "&Vehicle Mileage", "frmMileage");
    QMenu* wizards = tools->addMenu(QStringLiteral("&Wizards"));
    wizards->setObjectName(QStringLiteral("mnuWizards"));
    wizards->menuAction()->setObjectName(QStringLiteral("mnuWizardsAction"));
    addScreenCommand(wizards, "mnuLeaseWizard", "New &Lease Wizard", "frmLeaseWizard");
    addScreenCommand(wizards, "mnuMortgageWizard", "New &Mortgage Wizard", "frmMortgageWizard");
    addSeparator(tools, "mnuToolsSep1");
    addScreenCommand(tools, "mnuDBExplorer", "&Database Explorer", "frmDBExplorer");
    addScreenCommand(tools, "mnuPort", "&Import or Export Database", "frmPort");
    addSeparator(tools, "mnuToolsSep2");
    addCommand(tools, "mnuCalculator", "&Calculator", &frmHollimar::cmdCalculator);
    addCommand(tools, "mnuAnalysis", "Investment &Analysis", &frmHollimar::cmdAnalysis);

    QMenu* config = bar->addMenu(QStringLiteral("&Configuration"));
    config->setObjectName(QStringLiteral("mnuConfig"));
    addScreenCommand(config, "mnuAutoEvents", "Automated &Events", "frmAutoEventList");
    addScreenCommand(config, "mnuTransCategory", "&Transaction Categories", "frmTransCategory");
    addCommand(config, "mnuRestoreTransCategories", "&Restore Transaction Categories",
               &frmHollimar::cmdRestoreTransCategories);
    addSeparator(config, "mnuOtherSep2");
    QAction* backup = addCommand(config, "mnuBackup", "&Backup on Exit", nullptr);
    backup->setCheckable(true); // cleared at every start, never stored
    m_screenCommands.append({backup, QStringLiteral("frmBackup")});
    addScreenCommand(config, "mnuPreferences", "&Preferences", "frmPreferences");
    addScreenCommand(config, "mnuGlobalConfig", "&Global Configuration", "frmConfig");

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addCommand(help, "mnuHelpAbout", "&About", &frmHollimar::cmdAbout);
    addCommand(help, "mnuSysInfo", "System &Information", &frmHollimar::cmdSysInfo);
    addSeparator(help, "mnuHelpSep1");
    addCommand(help, "mnuHelpGettingStarted", "&Getting Started", &frmHollimar::cmdGettingStarted);
    addCommand(help, "mnuHelpContents", "Help &Contents", &frmHollimar::cmdHelpContents);
    addCommand(help, "mnuHelpSearch", "Help &Search", &frmHollimar::cmdHelpSearch);
    addSeparator(help, "mnuHelpSep2");
    addCommand(help, "mnuHelpDownloads", "Moravex &Downloads", &frmHollimar::cmdDownloads);
    addCommand(help, "mnuHelpUserForum", "Moravex &Forum", &frmHollimar::cmdForum);
}

void frmHollimar::buildToolbar()
{
    m_tlb = addToolBar(QStringLiteral("Toolbar"));
    m_tlb->setObjectName(QStringLiteral("tlb"));
    m_tlb->setMovable(false);
    m_tlb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto button = [this](const QString& text, const QString& tag) {
        QAction* action = m_tlb->addAction(text);
        action->setObjectName(QStringLiteral("tlb_") + tag);
        action->setProperty("Tag", tag);
        connect(action, &QAction::triggered, this, [this, tag] { RunToolbarCommand(tag); });
        return action;
    };
    button(QStringLiteral("Add"), QStringLiteral("ADD"))->setToolTip(QStringLiteral("Add New Item"));
    button(QStringLiteral("Edit"), QStringLiteral("EDIT"));
    button(QStringLiteral("Delete"), QStringLiteral("DELETE"));
    m_tlb->addSeparator();
    m_viewButtons = new QActionGroup(this);
    m_viewButtons->setExclusive(true);
    const QList<QPair<QString, QString>> views = {{"Summary", "ALERTS"},      {"Accounts", "ACCOUNTS"},
                                                  {"Financial", "FINANCIAL"}, {"Leases", "LEASES"},
                                                  {"Properties", "UNITS"},    {"Tenants", "TENANTS"},
                                                  {"Mortgages", "MORTGAGES"}, {"Work Order", "WORKORDERS"}};
    for (const auto& [text, tag] : views) {
        QAction* action = button(text, tag);
        action->setCheckable(true);
        m_viewButtons->addAction(action);
    }
    m_viewButtons->actions().constFirst()->setChecked(true);
    m_tlb->addSeparator();
    button(QStringLiteral("Reports"), QStringLiteral("REPORTS"));
}

void frmHollimar::buildBody()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(TwipsToPixelsX(60, this), 0, TwipsToPixelsX(60, this), 0);

    m_fraGeneral = new QFrame(central);
    m_fraGeneral->setObjectName(QStringLiteral("fraGeneral"));
    m_cboView = listBox(m_fraGeneral, "cboView");
    m_chkShowHidden = new QCheckBox(QStringLiteral("Show Hidden"), m_fraGeneral);
    m_chkShowHidden->setObjectName(QStringLiteral("chkShowHidden"));
    auto* general = new QHBoxLayout(m_fraGeneral);
    general->setContentsMargins(0, 0, 0, 0);
    general->addWidget(caption(m_fraGeneral, QStringLiteral("View:"), m_cboView));
    general->addWidget(m_cboView);
    general->addStretch(1);
    general->addWidget(m_chkShowHidden);
    layout->addWidget(m_fraGeneral);

    m_fraLedger = new QFrame(central);
    m_fraLedger->setObjectName(QStringLiteral("fraLedger"));
    m_cboDays = listBox(m_fraLedger, "cboDays");
    m_cboFilter = listBox(m_fraLedger, "cboFilter");
    m_cboFilterItem = listBox(m_fraLedger, "cboFilterItem");
    m_cboFilterItem->setMinimumContentsLength(24);
    auto* ledger = new QHBoxLayout(m_fraLedger);
    ledger->setContentsMargins(0, 0, 0, 0);
    ledger->addWidget(caption(m_fraLedger, QStringLiteral("View:"), m_cboDays));
    ledger->addWidget(m_cboDays);
    ledger->addWidget(caption(m_fraLedger, QStringLiteral("Filter:"), m_cboFilter));
    ledger->addWidget(m_cboFilter);
    ledger->addWidget(m_cboFilterItem);
    ledger->addStretch(1);
    layout->addWidget(m_fraLedger);

    m_alerts = CreateAlertsPanel(central);
    layout->addWidget(m_alerts, 1);

    m_grd = new FlexGrid(central);
    m_grd->setObjectName(QStringLiteral("grd"));
    m_grd->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_grd, 1);
    setCentralWidget(central);

    auto* stb = new QStatusBar(this);
    stb->setObjectName(QStringLiteral("stb"));
    m_stbPanel = new QLabel(stb);
    m_stbPanel->setObjectName(QStringLiteral("stb_1"));
    stb->addWidget(m_stbPanel, 1);
    setStatusBar(stb);

    connect(m_cboView, &QComboBox::activated, this, &frmHollimar::onViewPicked);
    connect(m_cboDays, &QComboBox::activated, this, &frmHollimar::onDaysPicked);
    connect(m_cboFilter, &QComboBox::activated, this, &frmHollimar::onFilterPicked);
    connect(m_cboFilterItem, &QComboBox::activated, this, &frmHollimar::onFilterItemPicked);
    connect(m_chkShowHidden, &QCheckBox::clicked, this, &frmHollimar::onShowHiddenClicked);
    connect(m_grd->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmHollimar::onHeaderClicked);
    // The row the user selected and the grid highlights; a current cell alone selects nothing.
    connect(m_grd, &FlexGrid::SelectedRowChanged, this, &frmHollimar::onRowChanged);
    connect(m_grd, &QAbstractItemView::doubleClicked, this, [this] { cmdEdit(); });
    connect(m_grd, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_mnuDatabase->popup(m_grd->viewport()->mapToGlobal(pos)); });
}

void frmHollimar::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // "Fit Grid" shares the grid's width, so it follows the window.
    if (AutoSize == 1 && m_grd && m_grd->isVisible() && !isMinimized()) {
        m_grd->SetRedraw(false);
        sizeColumns();
        m_grd->SetRedraw(true);
    }
}

bool frmHollimar::eventFilter(QObject* watched, QEvent* event)
{
    // Notes the order in which the other windows first show, for the exit.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget != this && widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip &&
            type != Qt::SplashScreen && !m_openedWindows.contains(widget))
            m_openedWindows.append(widget);
    }
    return QMainWindow::eventFilter(watched, event);
}
