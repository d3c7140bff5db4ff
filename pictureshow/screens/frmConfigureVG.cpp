#include "frmConfigureVG.h"

#include "CommonDialogs.h"
#include "ControlTags.h"
#include "Shell.h"
#include "ShowLook.h"
#include "WindowPositions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int HelpContextId = 6050;
QPointer<frmConfigureVG> openDialog;

QLabel* note(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

frmConfigureVG* frmConfigureVG::Instance()
{
    return openDialog;
}

frmConfigureVG* frmConfigureVG::Setup(QWidget* owner)
{
    if (!openDialog) {
        openDialog = new frmConfigureVG(owner);
        openDialog->setAttribute(Qt::WA_DeleteOnClose);
        RestoreFormPosition(openDialog);
    }
    openDialog->LoadSettingsToForm(PictureShowSettings);
    openDialog->show();
    openDialog->raise();
    openDialog->activateWindow();
    return openDialog;
}

frmConfigureVG::frmConfigureVG(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmConfigureVG"));
    setWindowTitle(QStringLiteral("Vistaglen Configuration"));
    setModal(false);

    scrDelay = new QScrollBar(Qt::Horizontal, this);
    scrDelay->setObjectName(QStringLiteral("scrDelay"));
    scrDelay->setRange(MinDelay, MaxDelay);
    scrDelay->setPageStep(10);
    scrDelay->setSingleStep(1);
    scrDelay->setMinimumWidth(260);
    lblDelay = new QLabel(this);
    lblDelay->setObjectName(QStringLiteral("lblDelay"));
    lblDelay->setAlignment(Qt::AlignCenter);
    connect(scrDelay, &QScrollBar::valueChanged, this,
            [this](int value) { lblDelay->setText(QStringLiteral("Delay: %1 sec").arg(value)); });

    picBG = new QLabel(this);
    picBG->setObjectName(QStringLiteral("picBG"));
    picBG->setFrameShape(QFrame::Box);
    picBG->setMinimumSize(120, 48);
    picBG->setAlignment(Qt::AlignCenter);
    lblFont = new QLabel(QStringLiteral("Sample"), picBG);
    lblFont->setObjectName(QStringLiteral("lblFont"));
    lblFont->setAlignment(Qt::AlignCenter);
    auto* sampleLayout = new QVBoxLayout(picBG);
    sampleLayout->addWidget(lblFont);

    auto* cmdBGColor = new QPushButton(QStringLiteral("Background Color"), this);
    cmdBGColor->setObjectName(QStringLiteral("cmdBGColor"));
    connect(cmdBGColor, &QPushButton::clicked, this, [this] { chooseColor(m_bgColor); });
    auto* cmdFontColor = new QPushButton(QStringLiteral("Font Color"), this);
    cmdFontColor->setObjectName(QStringLiteral("cmdFontColor"));
    connect(cmdFontColor, &QPushButton::clicked, this, [this] { chooseColor(m_fontColor); });
    auto* cmdFont = new QPushButton(QStringLiteral("Change Font"), this);
    cmdFont->setObjectName(QStringLiteral("cmdFont"));
    connect(cmdFont, &QPushButton::clicked, this, &frmConfigureVG::chooseFont);

    chkMaintainAspect = check(this, "chkMaintainAspect", QStringLiteral("Maintain Aspect Ratio"));
    chkFSViewTitle = check(this, "chkFSViewTitle", QStringLiteral("Show Title"));
    chkFSViewScrollBars = check(this, "chkFSViewScrollBars", QStringLiteral("Show Scroll Bars"));
    chkFSViewNav = check(this, "chkFSViewNav", QStringLiteral("Show Navigation"));
    chkZoomEnabled = check(this, "chkZoomEnabled", QStringLiteral("Allow Zooming"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note(this, QStringLiteral("Transition delay for Vistaglen")));
    layout->addWidget(scrDelay);
    layout->addWidget(lblDelay);

    layout->addWidget(note(this, QStringLiteral("Background Color and Title Font")));
    auto* looks = new QHBoxLayout;
    auto* lookButtons = new QVBoxLayout;
    lookButtons->addWidget(cmdBGColor);
    lookButtons->addWidget(cmdFontColor);
    lookButtons->addWidget(cmdFont);
    looks->addLayout(lookButtons);
    looks->addWidget(picBG, 1);
    layout->addLayout(looks);

    layout->addWidget(note(this, QStringLiteral("When using the Fit Picture option you can have it fill the screen, "
                                                "or choose this option to maintain the proper aspect ratio.")));
    layout->addWidget(chkMaintainAspect);
    layout->addWidget(note(this, QStringLiteral("Full Screen options")));
    auto* fullScreen = new QHBoxLayout;
    fullScreen->addWidget(chkFSViewTitle);
    fullScreen->addWidget(chkFSViewScrollBars);
    fullScreen->addWidget(chkFSViewNav);
    layout->addLayout(fullScreen);
    layout->addWidget(note(this, QStringLiteral("Picture Zooming using the mouse buttons can be enabled or disabled")));
    layout->addWidget(chkZoomEnabled);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraAction"));
    auto* buttons = new QHBoxLayout(frame);
    const struct {
        const char* tag;
        const char* caption;
    } commands[] = {{"OK", "&OK"}, {"CANCEL", "&Cancel"}, {"DEFAULTS", "&Defaults"}, {"HELP", "&Help"}};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QLatin1String(commands[i].caption), frame);
        button->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), i));
        SetTag(button, QLatin1String(commands[i].tag));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, button] { cmdAction_Click(Tag(button)); });
        buttons->addWidget(button);
    }
    layout->addWidget(frame);
    LoadSettingsToForm(PictureShowSettings);
}

void frmConfigureVG::showColors()
{
    SetBackground(picBG, ToQColor(m_bgColor));
    SetTextColor(lblFont, ToQColor(m_fontColor));
}

void frmConfigureVG::LoadSettingsToForm(const ShowSettings& s)
{
    m_bgColor = s.BGColor;
    m_fontColor = s.Color;
    showColors();
    lblFont->setFont(ToQFont(s.Font));
    chkMaintainAspect->setChecked(s.KeepAspect);
    chkFSViewTitle->setChecked(s.FSViewTitle);
    chkFSViewScrollBars->setChecked(s.FSViewScrollBars);
    chkFSViewNav->setChecked(s.FSViewNav);
    chkZoomEnabled->setChecked(s.AllowZoom);
    scrDelay->setValue(s.Delay);
    lblDelay->setText(QStringLiteral("Delay: %1 sec").arg(scrDelay->value()));
}

ShowSettings frmConfigureVG::FormSettings() const
{
    ShowSettings s;
    s.BGColor = m_bgColor;
    s.Color = m_fontColor;
    s.Font = FromQFont(lblFont->font());
    s.KeepAspect = chkMaintainAspect->isChecked();
    s.FSViewTitle = chkFSViewTitle->isChecked();
    s.FSViewScrollBars = chkFSViewScrollBars->isChecked();
    s.FSViewNav = chkFSViewNav->isChecked();
    s.AllowZoom = chkZoomEnabled->isChecked();
    s.Delay = scrDelay->value();
    return s;
}

void frmConfigureVG::SaveSettings()
{
    PictureShowSettings = FormSettings();
    WriteShowSettings(PictureShowSettings);
    NotifyAllForms(24, 1, 0);
}

void frmConfigureVG::SetDefaults()
{
    LoadSettingsToForm(DialogDefaultSettings());
}

void frmConfigureVG::cmdAction_Click(const QString& tag)
{
    if (tag == QLatin1String("OK")) {
        SaveSettings();
        close();
    } else if (tag == QLatin1String("CANCEL")) {
        close();
    } else if (tag == QLatin1String("DEFAULTS")) {
        SetDefaults();
    } else if (tag == QLatin1String("HELP")) {
        HelpTopic(this, HelpContextId);
    }
}

void frmConfigureVG::chooseColor(quint32& color)
{
    clsCDL* cdl = CommonDialogs();
    cdl->SetColor(clsCDL::FromQColor(ToQColor(color))); // a system colour goes in as what it shows
    if (!cdl->ShowColor(this, false))
        return;
    color = cdl->Color();
    showColors();
}

void frmConfigureVG::chooseFont()
{
    const ShowFont current = FromQFont(lblFont->font());
    clsCDL* cdl = CommonDialogs();
    cdl->SetFontBold(current.Bold);
    cdl->SetFontItalic(current.Italic);
    cdl->SetFontName(current.Name);
    cdl->SetFontSize(current.Size);
    cdl->SetFontUnderline(current.Underline);
    if (!cdl->ShowFont(this))
        return;
    ShowFont chosen;
    chosen.Bold = cdl->FontBold();
    chosen.Italic = cdl->FontItalic();
    chosen.Name = cdl->FontName();
    chosen.Size = cdl->FontSize();
    chosen.Underline = cdl->FontUnderline();
    lblFont->setFont(ToQFont(chosen));
}

void frmConfigureVG::done(int result)
{
    SaveFormPosition(this); // however it closes: OK, Cancel, Escape or the window frame
    QDialog::done(result);
}
