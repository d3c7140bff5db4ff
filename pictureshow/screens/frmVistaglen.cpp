#include "frmVistaglen.h"

#include "AboutBox.h"
#include "Format.h"
#include "Prompt.h"
#include "Registry.h"
#include "Shell.h"
#include "ShowLook.h"
#include "ShowSettings.h"
#include "WindowPositions.h"
#include "frmConfigureVG.h"
#include "frmFullScreen.h"
#include "mvNav.h"
#include "mvPicture.h"
#include "mvThumbs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int MinWidthTwips = 5280;
constexpr int MinHeightTwips = 5235;
} // namespace

frmVistaglen::frmVistaglen(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmVistaglen"));
    setWindowTitle(QStringLiteral("Moravex Vistaglen"));
    SetLeastSize(this, MinWidthTwips, MinHeightTwips);

    auto* central = new QWidget(this);
    m_thumbs = new mvThumbs(central);
    m_thumbs->SetBackColor(ShowColor::LightGrey);
    m_picture = new mvPicture(central);
    m_nav = new mvNav(central);
    m_nav->SetBackColor(ShowColor::LightGrey);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_thumbs);
    layout->addWidget(m_picture, 1);
    layout->addWidget(m_nav);
    setCentralWidget(central);
    buildMenus();

    // No stored place: centred on the screen at a size that shows a picture well.
    resize(std::max(minimumWidth(), 760), std::max(minimumHeight(), 600));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    RestoreFormPosition(this);

    const QString& key = VgKey::ViewSwitches;
    mnuRunShow->setChecked(RegGetBool(key, QStringLiteral("RunShow"), false));
    mnuFitPicture->setChecked(RegGetBool(key, QStringLiteral("FitPicture"), false));
    mnuViewThumbs->setChecked(RegGetBool(key, QStringLiteral("ViewThumbs"), true));
    mnuViewScrollBars->setChecked(RegGetBool(key, QStringLiteral("ViewScrollBars"), true));
    mnuViewTitle->setChecked(RegGetBool(key, QStringLiteral("ViewTitle"), true));
    mnuViewNav->setChecked(RegGetBool(key, QStringLiteral("ViewNav"), true));

    m_picture->SetFitPicture(mnuFitPicture->isChecked());
    m_picture->SetShowInfo(mnuViewTitle->isChecked());
    m_picture->SetShowScrollBars(mnuViewScrollBars->isChecked());
    ApplyShowSettings();
    m_thumbs->SetTimerEnable(mnuRunShow->isChecked());
    m_nav->SetIsRunning(mnuRunShow->isChecked());
    layoutViews();

    connect(m_thumbs, &mvThumbs::Click, this, &frmVistaglen::thumbClicked);
    DriveStrip(m_nav);
    connect(m_nav, &mvNav::ClickRun, this, [this] { SetRunShow(true); });
    connect(m_nav, &mvNav::ClickStop, this, [this] { SetRunShow(false); });

    for (const PictureItem& item : PictureList)
        m_thumbs->AddThumb(item.FilePath, item.Description);
}

void frmVistaglen::DriveStrip(mvNav* bar)
{
    connect(bar, &mvNav::ClickFirst, m_thumbs, &mvThumbs::NavFirst);
    connect(bar, &mvNav::ClickPrev, m_thumbs, &mvThumbs::NavPrev);
    connect(bar, &mvNav::ClickNext, m_thumbs, &mvThumbs::NavNext);
    connect(bar, &mvNav::ClickLast, m_thumbs, &mvThumbs::NavLast);
}

frmVistaglen* frmVistaglen::OpenShow()
{
    auto* show = new frmVistaglen;
    show->setAttribute(Qt::WA_DeleteOnClose);
    show->show();
    return show;
}

QAction* frmVistaglen::addItem(QMenu* menu, const char* name, const QString& caption, bool checkable)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    return action;
}

void frmVistaglen::buildMenus()
{
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    connect(addItem(mnuFile, "mnuPicProperties", QStringLiteral("&Picture Properties")), &QAction::triggered,
            this, &frmVistaglen::mnuPicProperties_Click);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSep"));
    connect(addItem(mnuFile, "mnuExit", QStringLiteral("E&xit")), &QAction::triggered, this, &QWidget::close);

    // "View" keeps its caption but takes another letter: "V" belongs to "Vistaglen".
    QMenu* mnuVistaglen = menuBar()->addMenu(QStringLiteral("&Vistaglen"));
    mnuVistaglen->setObjectName(QStringLiteral("mnuVistaglen"));
    connect(addItem(mnuVistaglen, "mnuFullScreen", QStringLiteral("&Full Screen")), &QAction::triggered, this,
            &frmVistaglen::mnuFullScreen_Click);
    mnuRunShow = addItem(mnuVistaglen, "mnuRunShow", QStringLiteral("&Run Show"), true);
    connect(mnuRunShow, &QAction::triggered, this, [this](bool checked) { SetRunShow(checked); });
    mnuFitPicture = addItem(mnuVistaglen, "mnuFitPicture", QStringLiteral("Fit &Picture"), true);
    connect(mnuFitPicture, &QAction::triggered, this, [this](bool checked) {
        m_picture->SetFitPicture(checked);
        m_picture->Refresh();
    });
    mnuVistaglen->addSeparator()->setObjectName(QStringLiteral("mnuOptionsSep1"));
    connect(addItem(mnuVistaglen, "mnuConfigure", QStringLiteral("&Configuration")), &QAction::triggered, this,
            [this] { frmConfigureVG::Setup(this); });

    QMenu* mnuView = menuBar()->addMenu(QStringLiteral("Vi&ew"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuViewThumbs = addItem(mnuView, "mnuViewThumbs", QStringLiteral("T&humbnails"), true);
    mnuViewTitle = addItem(mnuView, "mnuViewTitle", QStringLiteral("&Title"), true);
    mnuViewScrollBars = addItem(mnuView, "mnuViewScrollBars", QStringLiteral("&Scroll Bars"), true);
    mnuViewNav = addItem(mnuView, "mnuViewNav", QStringLiteral("&Navigation Bar"), true);
    for (QAction* toggle : {mnuViewThumbs, mnuViewTitle, mnuViewScrollBars, mnuViewNav})
        connect(toggle, &QAction::triggered, this, &frmVistaglen::layoutViews);

    QMenu* mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    connect(addItem(mnuHelp, "mnuAbout", QStringLiteral("&About")), &QAction::triggered, this,
            [this] { AboutBox::ShowModal(this); });
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnhHelpSep1"));
    connect(addItem(mnuHelp, "mnuHelpContents", QStringLiteral("&Contents")), &QAction::triggered, this,
            [this] { HelpContents(this); });
    connect(addItem(mnuHelp, "mnuHelpQuickStart", QStringLiteral("&Quick Start")), &QAction::triggered, this,
            [this] { HelpTopic(this, 100); });
    connect(addItem(mnuHelp, "mnuHelpSearch", QStringLiteral("&Search")), &QAction::triggered, this,
            [this] { HelpSearch(this); });
}

void frmVistaglen::layoutViews()
{
    m_thumbs->setVisible(mnuViewThumbs->isChecked());
    if (mnuViewTitle->isChecked() != m_picture->ShowInfo() ||
        mnuViewScrollBars->isChecked() != m_picture->ShowScrollBars()) {
        m_picture->SetShowInfo(mnuViewTitle->isChecked());
        m_picture->SetShowScrollBars(mnuViewScrollBars->isChecked());
        m_picture->Refresh();
    }
    m_nav->setVisible(mnuViewNav->isChecked());
}

void frmVistaglen::ApplyShowSettings()
{
    const ShowSettings& s = PictureShowSettings;
    m_picture->SetBackColor(s.BGColor);
    m_picture->SetFillColor(s.BGColor);
    m_picture->SetFont(ToQFont(s.Font));
    m_picture->SetForeColor(s.Color);
    m_picture->SetKeepAspect(s.KeepAspect);
    m_picture->SetZoomEnabled(s.AllowZoom);
    m_thumbs->SetTimerDelay(s.Delay);
    m_picture->Refresh();
}

void frmVistaglen::NotifyUpdate(int dbType, int, int)
{
    if (dbType == 24)
        ApplyShowSettings();
}

bool frmVistaglen::FitPictureChecked() const
{
    return mnuFitPicture->isChecked();
}

void frmVistaglen::SetRunShow(bool running)
{
    m_thumbs->SetTimerEnable(running);
    mnuRunShow->setChecked(running);
    m_nav->SetIsRunning(running);
}

void frmVistaglen::thumbClicked(const QString& FilePath, const QString& Caption)
{
    mvPicture* view = FullScreenActive && m_fullScreen ? m_fullScreen->View() : m_picture;
    view->SetCaption(Caption);
    view->SetPictureFile(FilePath);
}

void frmVistaglen::FSReturn()
{
    m_picture->SetCaption(m_thumbs->Caption());
    m_picture->SetPictureFile(m_thumbs->FilePath());
}

void frmVistaglen::mnuFullScreen_Click()
{
    FullScreenActive = true;
    // Modal without a nested event loop: this window is out of reach until it closes, the timer
    // keeps running, and a test drives it like any other window.
    m_fullScreen = new frmFullScreen(this);
    m_fullScreen->setWindowModality(Qt::ApplicationModal);
    m_fullScreen->showMaximized();
    m_fullScreen->activateWindow();
}

void frmVistaglen::mnuPicProperties_Click()
{
    QStringList lines = {
        QStringLiteral("Properties of currently displayed picture:"),
        QString(),
        QStringLiteral("Description  -  ") + m_picture->Caption(),
        QStringLiteral("File Path  -  ") + m_picture->PictureFile(),
        QStringLiteral("Dimensions (w x h) -  %1 x %2").arg(m_picture->PictureWidth()).arg(m_picture->PictureHeight()),
    };
    // A picture no longer readable (or none shown) has no size to give.
    const QFileInfo file(m_picture->PictureFile());
    if (!m_picture->PictureFile().isEmpty() && file.isFile() && file.isReadable())
        lines.append(QStringLiteral("File Size  -  ") + FormatInteger(file.size(), QStringLiteral("#,###")));
    ShowMessage(lines.join(QStringLiteral("\r\n")), QStringLiteral("Picture Information"), PromptKind::Information,
                this);
}

void frmVistaglen::closeEvent(QCloseEvent* event)
{
    const QString& key = VgKey::ViewSwitches;
    RegSetBool(key, QStringLiteral("RunShow"), mnuRunShow->isChecked());
    RegSetBool(key, QStringLiteral("FitPicture"), mnuFitPicture->isChecked());
    RegSetBool(key, QStringLiteral("ViewNav"), mnuViewNav->isChecked());
    RegSetBool(key, QStringLiteral("ViewTitle"), mnuViewTitle->isChecked());
    RegSetBool(key, QStringLiteral("ViewScrollBars"), mnuViewScrollBars->isChecked());
    RegSetBool(key, QStringLiteral("ViewThumbs"), mnuViewThumbs->isChecked());
    SaveFormPosition(this);
    m_thumbs->SetTimerEnable(false);
    // The program ends with this window: every other window goes too, an open settings dialog
    // without saving.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    event->accept();
}
