#pragma once
// The show window: the thumbnail strip along the top, the picture view in the middle and the
// navigation bar along the bottom, with the menus that run the show, switch the views, open full
// screen and the settings. Closing it ends the program.
#include "ScreenBase.h"
#include "frmFullScreen.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class mvNav;
class mvPicture;
class mvThumbs;

class frmVistaglen : public QMainWindow, public ScreenBase {
    Q_OBJECT
public:
    explicit frmVistaglen(QWidget* parent = nullptr);

    // Opens the program's show window on PictureList; it deletes itself when closed.
    static frmVistaglen* OpenShow();

    void NotifyUpdate(int dbType, int Action, int Id) override;
    // The full-screen window has closed: show the strip's current picture here.
    void FSReturn();
    void ApplyShowSettings();

    mvThumbs* Thumbs() const { return m_thumbs; }
    mvPicture* View() const { return m_picture; }
    mvNav* Nav() const { return m_nav; }
    frmFullScreen* FullScreenWindow() const { return m_fullScreen; }
    bool FitPictureChecked() const;
    // A navigation bar's First, Previous, Next and Last step through this window's strip.
    void DriveStrip(mvNav* bar);
    // Starts or stops the timed show: strip, menu and bar together.
    void SetRunShow(bool running);

    // Menu commands.
    void mnuFullScreen_Click();
    void mnuPicProperties_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* addItem(class QMenu* menu, const char* name, const QString& caption, bool checkable = false);
    void buildMenus();
    void layoutViews();
    void thumbClicked(const QString& FilePath, const QString& Caption);

    mvThumbs* m_thumbs;
    mvPicture* m_picture;
    mvNav* m_nav;
    QAction* mnuRunShow = nullptr;
    QAction* mnuFitPicture = nullptr;
    QAction* mnuViewThumbs = nullptr;
    QAction* mnuViewTitle = nullptr;
    QAction* mnuViewScrollBars = nullptr;
    QAction* mnuViewNav = nullptr;
    QPointer<frmFullScreen> m_fullScreen;
};
