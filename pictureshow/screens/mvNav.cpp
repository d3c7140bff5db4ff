#include "mvNav.h"

#include "ControlTags.h"
#include "ShowGeometry.h"
#include "ShowLook.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>

mvNav::mvNav(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mvNav"));
    setFixedHeight(TwipsToPixelsY(NavBarHeight, this));
    const struct {
        const char* tip;
        QStyle::StandardPixmap icon;
    } buttons[NavButtonCount] = {
        {"First Picture", QStyle::SP_MediaSkipBackward}, {"Previous Picture", QStyle::SP_MediaSeekBackward},
        {"Stop Show", QStyle::SP_MediaStop},             {"Start Show", QStyle::SP_MediaPlay},
        {"Next Picture", QStyle::SP_MediaSeekForward},   {"Last Picture", QStyle::SP_MediaSkipForward},
    };
    for (int i = 1; i <= NavButtonCount; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(ArrayElementName(QStringLiteral("cmdButton"), i));
        button->setToolTip(QLatin1String(buttons[i - 1].tip));
        button->setIcon(style()->standardIcon(buttons[i - 1].icon));
        button->setFixedSize(TwipsToPixelsX(NavButtonWidth, this), TwipsToPixelsY(NavButtonHeight, this));
        connect(button, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton.append(button);
    }
    SetBackColor(m_backColor);
    SetIsRunning(m_isRunning);
}

QPushButton* mvNav::Button(int index) const
{
    return cmdButton.value(index - 1);
}

void mvNav::SetIsRunning(bool running)
{
    m_isRunning = running;
    Button(3)->setEnabled(running);
    Button(4)->setEnabled(!running);
}

void mvNav::SetBackColor(quint32 value)
{
    m_backColor = value;
    SetBackground(this, ToQColor(value));
    for (QPushButton* button : cmdButton)
        SetBackground(button, ToQColor(value));
}

void mvNav::cmdButton_Click(int index)
{
    switch (index) {
    case 1:
        emit ClickFirst();
        break;
    case 2:
        emit ClickPrev();
        break;
    case 3:
        emit ClickStop();
        break;
    case 4:
        emit ClickRun();
        break;
    case 5:
        emit ClickNext();
        break;
    case 6:
        emit ClickLast();
        break;
    default:
        break;
    }
}

void mvNav::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QList<int> lefts = NavButtonLefts(PixelsToTwipsX(width(), this));
    const int top = TwipsToPixelsY(NavButtonTop, this);
    for (int i = 0; i < NavButtonCount; ++i)
        cmdButton.at(i)->move(TwipsToPixelsX(lefts.at(i), this), top);
}

void mvNav::keyPressEvent(QKeyEvent* event)
{
    emit KeyPress(event->key());
    QWidget::keyPressEvent(event);
}
