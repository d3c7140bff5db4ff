#include "frmFullScreen.h"

#include "ShowLook.h"
#include "ShowSettings.h"
#include "frmVistaglen.h"
#include "mvNav.h"
#include "mvPicture.h"
#include "mvThumbs.h"

#include <QDebug>
#include <QPushButton>

frmFullScreen::frmFullScreen(frmVistaglen* show) : QDialog(show), m_show(show)
{
    setObjectName(QStringLiteral("frmFullScreen"));
    setWindowTitle(QStringLiteral("Moravex Vistaglen"));
    setModal(true);
    mvpFS = new mvPicture(this);
    mvpFS->setObjectName(QStringLiteral("mvpFS"));
    navFS = new mvNav(this);
    navFS->setObjectName(QStringLiteral("navFS"));
    // The buttons take no focus, so the picture keeps it and any key still closes the window.
    for (int i = 1; i <= 6; ++i)
        navFS->Button(i)->setFocusPolicy(Qt::NoFocus);
    connect(mvpFS, &mvPicture::KeyPress, this, [this] { close(); });
    m_show->DriveStrip(navFS);
    connect(navFS, &mvNav::ClickRun, this, [this] { setRunning(true); });
    connect(navFS, &mvNav::ClickStop, this, [this] { setRunning(false); });

    resize(m_show->size());
    layoutViews();
    mvpFS->SetCaption(m_show->Thumbs()->Caption());
    mvpFS->SetPictureFile(m_show->Thumbs()->FilePath());
    mvpFS->setFocus();
}

void frmFullScreen::setRunning(bool running)
{
    m_show->SetRunShow(running);
    navFS->SetIsRunning(running);
}

void frmFullScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    mvpFS->setFocus();
}

void frmFullScreen::keyPressEvent(QKeyEvent*)
{
    close(); // any key, wherever the focus is
}

void frmFullScreen::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutViews();
}

// The settings are applied at every layout, so the window shows those in force when it opened.
void frmFullScreen::layoutViews()
{
    const ShowSettings& s = PictureShowSettings;
    const int W = width();
    int pictureHeight = height();
    if (s.FSViewNav) {
        navFS->SetBackColor(s.BGColor);
        navFS->SetIsRunning(m_show->Thumbs()->TimerEnable());
        navFS->show();
        navFS->setGeometry(0, height() - navFS->height(), W, navFS->height());
        pictureHeight -= navFS->height();
    } else {
        navFS->hide();
    }
    mvpFS->SetBackColor(s.BGColor);
    mvpFS->SetFillColor(s.BGColor);
    mvpFS->SetFont(ToQFont(s.Font));
    mvpFS->SetForeColor(s.Color);
    mvpFS->SetFitPicture(m_show->FitPictureChecked());
    mvpFS->SetKeepAspect(s.KeepAspect);
    mvpFS->SetZoomEnabled(s.AllowZoom);
    mvpFS->SetShowInfo(s.FSViewTitle);
    mvpFS->SetShowScrollBars(s.FSViewScrollBars);
    mvpFS->setGeometry(0, 0, W, std::max(pictureHeight, 0));
    mvpFS->Refresh();
}

void frmFullScreen::done(int result)
{
    if (!m_closing) {
        m_closing = true;
        try {
            m_show->FSReturn();
        } catch (...) {
            qWarning("Leaving full screen: the show window could not take the picture back");
        }
        FullScreenActive = false;
    }
    QDialog::done(result);
    deleteLater();
}
