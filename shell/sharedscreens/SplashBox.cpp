#include "SplashBox.h"

#include "ProgramInfo.h"
#include "Twips.h"
#include "WindowUtils.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

SplashBox::SplashBox(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    const ProgramInfo info = ProgramInfo::current();

    auto* suite = new QLabel(QStringLiteral("Moravex"), this);
    suite->setObjectName(QStringLiteral("lblSuite"));
    suite->setStyleSheet(
        QStringLiteral("color: white; font-family: 'Times New Roman'; font-size: 28pt; font-weight: bold;"));
    auto* app = new QLabel(info.title + QStringLiteral(" v") + info.versionText(), this);
    app->setObjectName(QStringLiteral("lblApp"));
    app->setFont(QFont(QStringLiteral("Arial"), 12));
    app->setStyleSheet(QStringLiteral("color: white;"));

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(suite, 0, Qt::AlignHCenter);
    layout->addWidget(app, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    setFixedSize(TwipsToPixelsX(6000, this), TwipsToPixelsY(3600, this));
    // No other window of the start-up may hide it, but it must not hide a message either.
    MakeTopmost(this);
    qApp->installEventFilter(this);
}

bool SplashBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto* shown = static_cast<QWidget*>(watched);
        if (shown->isWindow() && shown->isModal())
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void SplashBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    g.setColorAt(1, QColor(0x5b, 0x9b, 0xd5));
    p.fillRect(rect(), g);
}
