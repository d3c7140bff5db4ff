#pragma once
// The show settings dialog: delay, background colour, title font and colour, aspect, full-screen
// switches and zoom. It is modeless and there is one of it; OK stores the settings and tells the
// open windows, Cancel (or the window frame) changes nothing.
#include "ScreenBase.h"
#include "ShowSettings.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QScrollBar;

class frmConfigureVG : public QDialog, public ScreenBase {
    Q_OBJECT
public:
    // Opens the dialog on the current settings, or brings the open one forward with them again.
    static frmConfigureVG* Setup(QWidget* owner = nullptr);
    static frmConfigureVG* Instance();

    // What the controls hold now.
    ShowSettings FormSettings() const;

    void done(int result) override;

private:
    explicit frmConfigureVG(QWidget* owner);
    void LoadSettingsToForm(const ShowSettings& settings);
    void SaveSettings();
    void SetDefaults();
    void cmdAction_Click(const QString& tag);
    void chooseColor(quint32& color);
    void chooseFont();
    void showColors();

    QScrollBar* scrDelay;
    QLabel* lblDelay;
    QLabel* picBG;
    QLabel* lblFont;
    QCheckBox* chkMaintainAspect;
    QCheckBox* chkFSViewTitle;
    QCheckBox* chkFSViewScrollBars;
    QCheckBox* chkFSViewNav;
    QCheckBox* chkZoomEnabled;
    quint32 m_bgColor = 0;
    quint32 m_fontColor = 0;
};
