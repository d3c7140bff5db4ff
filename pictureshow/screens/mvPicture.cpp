#include "mvPicture.h"

#include "PictureReader.h"
#include "ShowGeometry.h"
#include "ShowLook.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

// The canvas the scaled picture is painted on once per draw; window repaints copy that image.
class PictureCanvas : public QWidget {
public:
    PictureCanvas(mvPicture* view, QWidget* parent) : QWidget(parent), m_view(view) {}
    void setImage(QPixmap image)
    {
        m_image = std::move(image);
        update();
    }
    const QPixmap& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_image);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        m_view->canvasPressed(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        event->accept();
        emit m_view->DblClick();
    }

private:
    mvPicture* m_view;
    QPixmap m_image;
};

namespace {
QLabel* makeLabel(QWidget* parent, const char* name, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}
} // namespace

int MouseButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int MouseShiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

mvPicture::mvPicture(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("mvPicture"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);

    picContainer = new QWidget(this);
    picContainer->setObjectName(QStringLiteral("picContainer"));
    picShow = new PictureCanvas(this, picContainer);
    picShow->setObjectName(QStringLiteral("picShow"));
    picShow->hide();
    lblNoPic = new QLabel(QStringLiteral("No Picture Selected"), picContainer);
    lblNoPic->setObjectName(QStringLiteral("lblNoPic"));
    lblNoPic->setAlignment(Qt::AlignCenter);
    lblTitle = makeLabel(this, "lblTitle", Qt::AlignLeft);
    lblZoom = makeLabel(this, "lblZoom", Qt::AlignRight);
    lblTest = new QLabel(QStringLiteral("ABC"), this);
    lblTest->setObjectName(QStringLiteral("lblTest"));
    lblTest->hide();

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setRange(0, 0);
        bar->setTracking(false); // the canvas jumps when the thumb is released
        bar->setEnabled(false);
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this,
                [this, bar](int value) { scrolled(bar->orientation(), value); });
    }
    applyColors();
    SetForeColor(m_foreColor);
}

void mvPicture::SetBorder(bool value)
{
    m_border = value;
    setFrameShape(value ? QFrame::Box : QFrame::NoFrame);
}

void mvPicture::SetForeColor(quint32 value)
{
    m_foreColor = value;
    SetTextColor(lblTitle, ToQColor(value));
    SetTextColor(lblZoom, ToQColor(value));
}

void mvPicture::SetBackColor(quint32 value)
{
    m_backColor = value;
    applyColors();
}

void mvPicture::SetFillColor(quint32 value)
{
    m_fillColor = value;
    applyColors();
}

void mvPicture::applyColors()
{
    SetBackground(this, ToQColor(m_backColor));
    SetBackground(picContainer, ToQColor(m_fillColor));
}

QFont mvPicture::Font() const
{
    return lblTitle->font();
}

void mvPicture::SetFont(const QFont& font)
{
    lblTitle->setFont(font);
    lblZoom->setFont(font);
    lblTest->setFont(font);
}

void mvPicture::SetPictureFile(const QString& path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pictureFile = path;
    m_buffer = QImage();
    if (!path.isEmpty()) {
        m_buffer = ReadPicture(path);
        // A missing, unreadable or undecodable file, or one without a size, shows no picture; the
        // previous picture's size is not kept for it either.
        if (m_buffer.isNull() || m_buffer.width() <= 0 || m_buffer.height() <= 0) {
            m_buffer = QImage();
            m_pictureFile.clear();
        }
    }
    Refresh();
    QApplication::restoreOverrideCursor();
}

void mvPicture::Refresh()
{
    layoutControls();
    if (m_pictureFile.isEmpty()) {
        HScroll1->setEnabled(false);
        VScroll1->setEnabled(false);
        picShow->hide();
        lblNoPic->adjustSize();
        lblNoPic->move((picContainer->width() - lblNoPic->width()) / 2, picContainer->height() / 2);
        lblNoPic->show();
        drawPicture(); // the title band still shows
        return;
    }
    HScroll1->setEnabled(true);
    VScroll1->setEnabled(true);
    picShow->show();
    lblNoPic->hide();
    drawPicture();
    setScrollBars();
}

void mvPicture::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Refresh();
}

void mvPicture::layoutControls()
{
    const QRect inner = contentsRect();
    const int W = inner.width(), H = inner.height();
    const int T = m_showInfo ? lblTest->sizeHint().height() + 2 : 0;
    const int left = inner.left() + 1, top = inner.top() + 1 + T;
    int areaW, areaH;
    if (m_showScrollBars) {
        const int barW = VScroll1->sizeHint().width(), barH = HScroll1->sizeHint().height();
        areaW = W - (barW + 3);
        areaH = H - (barH + 3 + T);
        HScroll1->setGeometry(left, inner.top() + std::max(areaH, 0) + 2 + T, std::max(areaW, 0), barH);
        VScroll1->setGeometry(inner.left() + std::max(areaW, 0) + 2, top, barW, std::max(areaH, 0));
        HScroll1->show();
        VScroll1->show();
    } else {
        areaW = W - 2;
        areaH = H - (T + 2);
        HScroll1->hide();
        VScroll1->hide();
    }
    picContainer->setGeometry(left, top, std::max(areaW, 0), std::max(areaH, 0));
    if (T > 0) {
        lblTitle->setGeometry(inner.left() + 5, inner.top() + 1, std::max(W / 2 - 5, 0), T - 2);
        lblZoom->setGeometry(inner.left() + W / 2, inner.top() + 1, std::max(W / 2 - 5, 0), T - 2);
    }
    lblTitle->setVisible(T > 0);
    lblZoom->setVisible(T > 0);
}

void mvPicture::drawPicture()
{
    if (m_showInfo) {
        lblTitle->setText(m_fullTitle ? m_pictureFile : m_caption);
        lblZoom->setText(m_zoomEnabled ? QStringLiteral("Zoom: %1%").arg(m_zoomPct) : QString());
    }
    if (m_buffer.isNull() || m_pictureFile.isEmpty())
        return;
    const QSizeF area = picContainer->size();
    const QSizeF drawn = DrawnPictureSize(m_buffer.size(), area, m_fitPicture, m_keepAspect, m_zoomPct);
    const int w = RoundToInt(drawn.width()), h = RoundToInt(drawn.height());
    if (w <= 0 || h <= 0) { // a view with no room: nothing to draw
        picShow->hide();
        return;
    }
    const QPointF at = CentredPicturePosition(QSizeF(w, h), area);
    picShow->setGeometry(RoundToInt(at.x()), RoundToInt(at.y()), w, h);
    picShow->setImage(QPixmap::fromImage(
        m_buffer.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    picShow->show();
}

void mvPicture::setScrollBars()
{
    if (!m_showScrollBars)
        return;
    m_adjusting = true;
    const struct {
        QScrollBar* bar;
        int canvas, area;
    } bars[] = {{HScroll1, picShow->width(), picContainer->width()},
                {VScroll1, picShow->height(), picContainer->height()}};
    for (const auto& b : bars) {
        const ScrollRange range = PictureScrollRange(b.canvas, b.area);
        b.bar->setEnabled(range.enabled);
        if (!range.enabled)
            continue;
        b.bar->setMaximum(range.max);
        if (range.largeChange > 0)
            b.bar->setPageStep(range.largeChange);
        b.bar->setValue(range.value);
    }
    m_adjusting = false;
}

void mvPicture::scrolled(Qt::Orientation orientation, int value)
{
    if (m_adjusting)
        return;
    if (orientation == Qt::Horizontal)
        picShow->move(-value, picShow->y());
    else
        picShow->move(picShow->x(), -value);
}

void mvPicture::canvasPressed(QMouseEvent* event)
{
    const ZoomButton button = event->button() == Qt::LeftButton    ? ZoomButton::Left
                              : event->button() == Qt::RightButton ? ZoomButton::Right
                                                                   : ZoomButton::Other;
    const int zoom = ZoomAfterClick(m_zoomPct, button, m_zoomEnabled);
    if (zoom != m_zoomPct) {
        m_zoomPct = zoom;
        drawPicture();
        setScrollBars();
    }
    emit MouseDown(MouseButtonCode(event->button()), MouseShiftState(event->modifiers()),
                   event->position().x(), event->position().y());
}

void mvPicture::mousePressEvent(QMouseEvent* event)
{
    // Only the panel's own surface counts; a press on the viewing area or a label is no event.
    if (!childAt(event->position().toPoint()))
        emit MouseDown(MouseButtonCode(event->button()), MouseShiftState(event->modifiers()),
                       event->position().x(), event->position().y());
    event->accept();
}

void mvPicture::keyPressEvent(QKeyEvent* event)
{
    emit KeyPress(event->key());
    event->accept();
}
