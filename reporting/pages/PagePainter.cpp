#include "PagePainter.h"

#include "PageUnits.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {
Qt::Alignment alignment(TextAlign align)
{
    switch (align) {
    case TextAlign::Centre: return Qt::AlignHCenter;
    case TextAlign::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

QPen pen(const DrawCall& call)
{
    if (call.NoPen)
        return Qt::NoPen;
    QPen result(call.Pen);
    // Width 0 is the thinnest line the device can draw.
    result.setWidthF(call.PenWidth);
    result.setCosmetic(call.PenWidth <= 0);
    return result;
}
} // namespace

void ScalePainterToTwips(QPainter& painter, double dotsPerInch, double offsetX, double offsetY)
{
    painter.translate(offsetX, offsetY);
    painter.scale(dotsPerInch / TwipsPerInch, dotsPerInch / TwipsPerInch);
}

void PaintPage(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const DrawCall& call : page.Calls) {
        switch (call.Kind) {
        case DrawKind::Text: {
            painter.setFont(PageQFont(call.Font));
            painter.setPen(call.Color);
            const int flags = int(alignment(call.Align) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine);
            if (call.Clip) {
                painter.save();
                painter.setClipRect(call.Cell, Qt::IntersectClip);
                painter.drawText(call.Box, flags, call.Text);
                painter.restore();
            } else if (call.Angle == 0) {
                painter.drawText(call.Box, flags, call.Text);
            } else {
                painter.save();
                painter.translate(call.Box.topLeft());
                painter.rotate(-call.Angle / 10.0);
                painter.drawText(QRectF(QPointF(0, 0), call.Box.size()), flags, call.Text);
                painter.restore();
            }
            break;
        }
        case DrawKind::Line:
            painter.setPen(pen(call));
            painter.drawLine(call.From, call.To);
            break;
        case DrawKind::Rectangle:
            painter.setPen(pen(call));
            painter.setBrush(call.NoFill ? QBrush(Qt::NoBrush) : QBrush(call.Brush));
            painter.drawRect(call.Box);
            painter.setBrush(Qt::NoBrush);
            break;
        }
    }
    painter.restore();
}

bool PaintDocument(QPagedPaintDevice& device, const PageDocument& document, int firstPage, int lastPage)
{
    firstPage = qMax(1, firstPage);
    lastPage = qMin(lastPage, document.PageCount());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    ScalePainterToTwips(painter, device.logicalDpiX());
    for (int number = firstPage; number <= lastPage; ++number) {
        if (number > firstPage)
            device.newPage();
        PaintPage(painter, document.Pages[number - 1]);
    }
    return painter.end();
}
