#pragma once
// The current picture across the whole screen, opened modal from the show window. It owns no
// pictures: the show window's strip stays the record of which one is current, and any key
// closes the window and hands that picture back.
#include "ScreenBase.h"

#include <QDialog>

class frmVistaglen;
class mvNav;
class mvPicture;

class frmFullScreen : public QDialog, public ScreenBase {
    Q_OBJECT
public:
    explicit frmFullScreen(frmVistaglen* show);

    mvPicture* View() const { return mvpFS; }
    mvNav* Nav() const { return navFS; }

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutViews();
    void setRunning(bool running);

    frmVistaglen* m_show;
    mvPicture* mvpFS;
    mvNav* navFS;
    bool m_closing = false;
};
