#include "WizardFrame.h"

#include "ControlTags.h"
#include "Registry.h"
#include "Shell.h"
#include "Twips.h"

#include <algorithm>
#include "WindowPositions.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The fixed frame, in twips.
constexpr int kWidthTwips = 6645;
constexpr int kHeightTwips = 3840;
constexpr int kStripTwips = 1275;
constexpr int kBarTwips = 555;

enum Button { Help = 0, Cancel = 1, Previous = 2, Next = 3 };
} // namespace

WizardFrame::WizardFrame(QWidget* parent, const QString& windowName, int stepCount)
    : QDialog(parent), m_windowName(windowName)
{
    setObjectName(windowName);
    setWindowTitle(QStringLiteral("Wizard"));

    auto* shp = new QFrame(this);
    shp->setObjectName(QStringLiteral("shp"));
    shp->setFixedWidth(TwipsToPixelsX(kStripTwips, this));
    shp->setStyleSheet(QStringLiteral("QFrame#shp { background-color: #1f4e79; }"));
    auto* img = new QLabel(shp);
    img->setObjectName(QStringLiteral("imgWizard"));
    img->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    auto* stripLayout = new QVBoxLayout(shp);
    stripLayout->setContentsMargins(TwipsToPixelsX(60, this), TwipsToPixelsY(120, this), 0, 0);
    stripLayout->addWidget(img, 0, Qt::AlignLeft | Qt::AlignTop);
    stripLayout->addStretch(1);

    m_stack = new QStackedWidget(this);
    for (int i = 0; i < std::max(stepCount, 1); ++i) {
        auto* panel = new QWidget(m_stack);
        panel->setObjectName(ArrayElementName(QStringLiteral("fraStep"), i));
        auto* panelLayout = new QVBoxLayout(panel);
        // The page's text keeps clear of the picture strip and the window's edges.
        panelLayout->setContentsMargins(TwipsToPixelsX(240, this), TwipsToPixelsY(180, this),
                                        TwipsToPixelsX(240, this), TwipsToPixelsY(120, this));
        auto* title = new QLabel(QStringLiteral("Step %1").arg(i), panel);
        title->setObjectName(ArrayElementName(QStringLiteral("lbl"), i));
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        panelLayout->addWidget(title);
        if (i == 0) {
            m_chkSkip = new QCheckBox(QStringLiteral("Skip this next time"), panel);
            m_chkSkip->setObjectName(QStringLiteral("chkSkip"));
            panelLayout->addStretch(1);
            panelLayout->addWidget(m_chkSkip);
        } else {
            panelLayout->addStretch(1);
        }
        m_stack->addWidget(panel);
        m_steps.push_back(panel);
    }

    auto* fraCmd = new QFrame(this);
    fraCmd->setObjectName(QStringLiteral("fraCmd"));
    fraCmd->setFixedHeight(TwipsToPixelsY(kBarTwips, this));
    auto* bar = new QHBoxLayout(fraCmd);
    const struct {
        const char* caption;
        const char* tag;
    } buttons[] = {{"&Help", "HELP"}, {"&Cancel", "CANCEL"}, {"&Previous", "STEP0"}, {"&Next", "STEP1"}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(buttons[i].caption), fraCmd);
        b->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), i));
        SetTag(b, QString::fromLatin1(buttons[i].tag));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, &WizardFrame::onCommand);
        m_buttons.push_back(b);
    }
    bar->addWidget(m_buttons[Help]);
    bar->addWidget(m_buttons[Cancel]);
    bar->addStretch(1);
    bar->addWidget(m_buttons[Previous]);
    bar->addWidget(m_buttons[Next]);
    // The bar is as high as the design asks, or as its buttons need with the picture on Next.
    SetNextButton(true, 1, false);
    fraCmd->setFixedHeight(std::max(TwipsToPixelsY(kBarTwips, this), bar->minimumSize().height()));

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(shp);
    body->addWidget(m_stack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(fraCmd);
    SetDesignSize(this, kWidthTwips, kHeightTwips);
    setFixedSize(DesignSize(this));
}

QString WizardFrame::SkipKey()
{
    return RegKey::Hollimar + QStringLiteral("\\Wizards");
}

QString WizardFrame::SkipValueName(const QString& windowName)
{
    return windowName + QStringLiteral("_SkipIntro");
}

QWidget* WizardFrame::StepPanel(int step) const
{
    return step >= 0 && step < StepCount() ? m_steps[step] : nullptr;
}

QPushButton* WizardFrame::cmdAction(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[index] : nullptr;
}

bool WizardFrame::ValidateStep()
{
    return true;
}

bool WizardFrame::FinishWizard()
{
    return true;
}

void WizardFrame::ShowHelp()
{
    HelpTopic(this, m_helpContextId);
}

void WizardFrame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded)
        load();
}

void WizardFrame::load()
{
    m_loaded = true;
    const int stored = RegGetDword(SkipKey(), SkipValueName(m_windowName), 0);
    // The box takes the stored value; 2 is the third state, anything else not 0 ticks it.
    if (stored == 2) {
        m_chkSkip->setTristate(true);
        m_chkSkip->setCheckState(Qt::PartiallyChecked);
    } else {
        m_chkSkip->setCheckState(stored == 0 ? Qt::Unchecked : Qt::Checked);
    }
    // Opening leaves no step, so nothing is checked: a skipped introduction opens on step 1.
    enterStep(stored != 0 && StepCount() > 1 ? 1 : 0);
}

void WizardFrame::GoStep(int step)
{
    m_requested = step;
    if (!ValidateStep())
        return;
    enterStep(step);
}

void WizardFrame::enterStep(int step)
{
    m_requested = step;
    const int last = StepCount() - 1;
    if (step == FinishStep) {
        if (FinishWizard())
            accept();
        return;
    }
    if (step < 0 || step > last)
        return;
    SetPrevButton(step > 0, step > 0 ? step - 1 : 0);
    if (step == last)
        SetNextButton(true, FinishStep, true);
    else
        SetNextButton(true, step + 1, false);
    ShowStep(step);
    m_step = step;
}

void WizardFrame::ShowStep(int step)
{
    if (QWidget* panel = StepPanel(step))
        m_stack->setCurrentWidget(panel);
}

void WizardFrame::SetPrevButton(bool enabled, int step)
{
    m_buttons[Previous]->setEnabled(enabled);
    SetTag(m_buttons[Previous], QStringLiteral("STEP") + QString::number(step));
}

void WizardFrame::SetNextButton(bool enabled, int step, bool isFinish)
{
    QPushButton* next = m_buttons[Next];
    next->setEnabled(enabled);
    SetTag(next, QStringLiteral("STEP") + QString::number(step));
    next->setProperty("Picture", isFinish ? QStringLiteral("FINISH") : QStringLiteral("NEXT"));
    next->setIcon(style()->standardIcon(isFinish ? QStyle::SP_DialogApplyButton : QStyle::SP_ArrowForward));
    next->setText(isFinish ? QStringLiteral("&Finish") : QStringLiteral("&Next"));
}

void WizardFrame::onCommand()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    const QString tag = Tag(button);
    const QString command = tag.left(4);
    if (command == QLatin1String("HELP")) {
        ShowHelp();
    } else if (command == QLatin1String("CANC")) {
        reject();
    } else if (command == QLatin1String("STEP")) {
        bool ok = false;
        const int step = tag.mid(4).toInt(&ok);
        if (ok)
            GoStep(step);
    }
}

void WizardFrame::done(int result)
{
    // Stored however the wizard ends: Cancel, Finish or the close box.
    const Qt::CheckState state = m_chkSkip->checkState();
    RegSetDword(SkipKey(), SkipValueName(m_windowName),
                state == Qt::Checked ? 1 : (state == Qt::PartiallyChecked ? 2 : 0));
    QDialog::done(result);
}
