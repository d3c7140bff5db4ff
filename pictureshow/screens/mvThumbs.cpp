#include "mvThumbs.h"

#include "ControlTags.h"
#include "PictureReader.h"
#include "Shell.h"
#include "ShowGeometry.h"
#include "ShowLook.h"
#include "Twips.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace {
constexpr int ScrollBarHeight = 17;
constexpr int RowTop = 18;
constexpr int RowHeight = 61;
constexpr int StripHeightTwips = 1245;
const QString TemplateTip = QStringLiteral("Click this image to view");
} // namespace

mvThumbs::mvThumbs(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mvThumbs"));
    setFixedHeight(TwipsToPixelsY(StripHeightTwips, this));

    HScrTop = new QScrollBar(Qt::Horizontal, this);
    HScrTop->setObjectName(QStringLiteral("HScrTop"));
    HScrTop->setFixedHeight(ScrollBarHeight);
    HScrTop->setRange(0, 0);
    HScrTop->setEnabled(false);
    connect(HScrTop, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_scrollGuard)
            picTop->move(-value, RowTop);
    });

    picTop = new QWidget(this);
    picTop->setObjectName(QStringLiteral("picTop"));
    picTop->setGeometry(0, RowTop, ThumbRowWidth(0), RowHeight);

    imgTemplate = new QLabel(picTop);
    imgTemplate->setObjectName(ArrayElementName(QStringLiteral("imgTop"), 0));
    imgTemplate->setGeometry(ThumbLeft(1), ThumbTop, ThumbWidth, ThumbHeight);
    imgTemplate->setToolTip(TemplateTip);
    imgTemplate->hide();

    shpSelect = new QFrame(picTop);
    shpSelect->setObjectName(QStringLiteral("shpSelect"));
    shpSelect->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpSelect->hide();

    tmrShow = new QTimer(this);
    tmrShow->setObjectName(QStringLiteral("tmrShow"));
    tmrShow->setInterval(1000);
    connect(tmrShow, &QTimer::timeout, this, &mvThumbs::tmrShow_Timer);

    SetBackColor(m_backColor);
    SetFrameColor(m_frameColor);
}

void mvThumbs::SetBackColor(quint32 value)
{
    m_backColor = value;
    SetBackground(this, ToQColor(value));
    SetBackground(picTop, ToQColor(value));
}

void mvThumbs::SetFrameColor(quint32 value)
{
    m_frameColor = value;
    shpSelect->setStyleSheet(QStringLiteral("QFrame#shpSelect { border: 2px solid %1; background: transparent; }")
                                 .arg(ToQColor(value).name()));
}

bool mvThumbs::TimerEnable() const
{
    return tmrShow->isActive();
}

void mvThumbs::SetTimerEnable(bool enabled)
{
    if (enabled)
        tmrShow->start();
    else
        tmrShow->stop();
}

QString mvThumbs::Caption() const
{
    return m_current > 0 ? m_thumbs.at(m_current - 1)->toolTip() : TemplateTip;
}

QString mvThumbs::FilePath() const
{
    return m_current > 0 ? Tag(m_thumbs.at(m_current - 1)) : QString();
}

void mvThumbs::AddThumb(const QString& FilePath, const QString& Caption)
{
    if (m_thumbs.size() >= MaxThumbs || !DOS_FileExists(FilePath))
        return;
    const QImage image = ReadPicture(FilePath, QSize(ThumbWidth, ThumbHeight));
    if (image.isNull())
        return; // no picture in it: no thumbnail
    const int n = int(m_thumbs.size()) + 1;
    auto* thumb = new QLabel(picTop);
    thumb->setObjectName(ArrayElementName(QStringLiteral("imgTop"), n));
    thumb->setGeometry(ThumbLeft(n), ThumbTop, ThumbWidth, ThumbHeight);
    thumb->setPixmap(QPixmap::fromImage(
        image.scaled(ThumbWidth, ThumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    SetTag(thumb, FilePath);
    thumb->setToolTip(Caption);
    thumb->installEventFilter(this);
    thumb->show();
    m_thumbs.append(thumb);
    picTop->resize(ThumbRowWidth(n), RowHeight);
    shpSelect->raise();
    if (n == 1)
        makeCurrent(1);
}

bool mvThumbs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const int index = int(m_thumbs.indexOf(static_cast<QLabel*>(watched))) + 1;
        if (index > 0 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            makeCurrent(index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void mvThumbs::makeCurrent(int index)
{
    QLabel* thumb = m_thumbs.at(index - 1);
    const int inner = width();
    const int rowWidth = picTop->width();
    if (rowWidth > inner) {
        const int left = RowLeftShowing(index, picTop->x(), rowWidth, inner);
        picTop->move(left, RowTop);
        m_scrollGuard = true;
        HScrTop->setValue(-left);
        m_scrollGuard = false;
    }
    shpSelect->setGeometry(thumb->x() - 3, thumb->y() - 3, thumb->width() + 6, thumb->height() + 6);
    shpSelect->show();
    emit Click(Tag(thumb), thumb->toolTip());
    m_current = index;
}

void mvThumbs::navigate(int index)
{
    m_current = index; // navigation stores the new index before the host hears of it
    makeCurrent(index);
}

void mvThumbs::NavFirst()
{
    if (m_current > 1)
        navigate(1);
}

void mvThumbs::NavPrev()
{
    if (m_current > 1)
        navigate(m_current - 1);
}

void mvThumbs::NavNext()
{
    if (m_current < ThumbCount())
        navigate(m_current + 1);
}

void mvThumbs::NavLast()
{
    if (m_current < ThumbCount())
        navigate(ThumbCount());
}

void mvThumbs::tmrShow_Timer()
{
    if (m_ticks >= m_delay && ThumbCount() > 0) {
        makeCurrent(NextTimedIndex(m_current, ThumbCount()));
        m_ticks = 0;
    }
    ++m_ticks;
}

void mvThumbs::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const StripScroll scroll = StripScrollRange(picTop->width(), width());
    HScrTop->setEnabled(scroll.enabled);
    if (scroll.enabled) {
        m_scrollGuard = true;
        HScrTop->setRange(0, scroll.max);
        HScrTop->setPageStep(scroll.largeChange);
        HScrTop->setSingleStep(scroll.smallChange);
        m_scrollGuard = false;
    } else if (picTop->x() != 0) {
        picTop->move(0, RowTop); // a row that fits again starts at the left edge
    }
    HScrTop->setGeometry(1, 1, std::max(width() - 2, 0), ScrollBarHeight);
    picTop->move(picTop->x(), RowTop);
}
