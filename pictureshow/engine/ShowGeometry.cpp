#include "ShowGeometry.h"

#include <algorithm>
#include <cmath>

int RoundToInt(double value)
{
    return int(std::nearbyint(value)); // the default rounding mode is to nearest, ties to even
}

QSizeF DrawnPictureSize(QSizeF natural, QSizeF area, bool fitPicture, bool keepAspect, int zoomPct)
{
    const double pw = natural.width(), ph = natural.height();
    if (pw <= 0 || ph <= 0)
        return {};
    double w = pw, h = ph;
    if (fitPicture) {
        const double aw = area.width(), ah = area.height();
        if (aw <= 0 || ah <= 0)
            return {};
        if (keepAspect) {
            const double r = pw / ph;
            if (r <= aw / ah) {
                h = ah;
                w = r * h;
            } else {
                w = aw;
                h = w / r;
            }
        } else {
            w = aw;
            h = ah;
        }
    }
    const float zoom = float(zoomPct) / 100.0f;
    return {double(zoom * float(w)), double(zoom * float(h))};
}

QPointF CentredPicturePosition(QSizeF drawn, QSizeF area)
{
    return {area.width() / 2 - drawn.width() / 2, area.height() / 2 - drawn.height() / 2};
}

int ZoomAfterClick(int zoomPct, ZoomButton button, bool zoomEnabled)
{
    if (!zoomEnabled)
        return zoomPct;
    if (button == ZoomButton::Left && zoomPct < MaxZoom)
        return std::min(zoomPct + ZoomStep, MaxZoom);
    if (button == ZoomButton::Right && zoomPct > MinZoom)
        return std::max(zoomPct - ZoomStep, MinZoom);
    return zoomPct;
}

ScrollRange PictureScrollRange(double canvasExtent, double areaExtent)
{
    ScrollRange range;
    if (canvasExtent <= areaExtent)
        return range;
    const double max = canvasExtent - areaExtent;
    range.enabled = true;
    range.max = RoundToInt(max);
    if (range.max > 10)
        range.largeChange = RoundToInt(range.max / 10.0);
    range.value = RoundToInt(range.max / 2.0);
    return range;
}

int ThumbLeft(int index)
{
    return (index - 1) * ThumbPitch + 6;
}

int ThumbRowWidth(int count)
{
    return count * ThumbPitch + 12;
}

StripScroll StripScrollRange(int rowWidth, int innerWidth)
{
    StripScroll s;
    if (rowWidth <= innerWidth)
        return s;
    s.enabled = true;
    s.max = rowWidth - innerWidth;
    s.largeChange = std::max(1, RoundToInt(s.max / 2.0));
    s.smallChange = std::max(1, RoundToInt(s.max / 4.0));
    return s;
}

int RowLeftShowing(int index, int rowLeft, int rowWidth, int innerWidth)
{
    if (rowWidth <= innerWidth)
        return rowLeft;
    const int x0 = -rowLeft;
    const int x1 = x0 + innerWidth;
    const int left = ThumbLeft(index);
    const int right = left + ThumbWidth;
    if (left < x0)
        return rowLeft + (x0 - left) + 6;
    if (right > x1)
        return rowLeft - ((right - x1) + 6);
    return rowLeft;
}

int NextTimedIndex(int current, int count)
{
    return current + 1 > count ? 1 : current + 1;
}

QList<int> NavButtonLefts(int innerWidth, int buttonWidth)
{
    const int total = NavButtonCount * buttonWidth + (NavButtonCount - 1) * NavButtonGap;
    QList<int> lefts;
    int left = innerWidth / 2 - total / 2;
    for (int i = 0; i < NavButtonCount; ++i) {
        lefts.append(left);
        left += buttonWidth + NavButtonGap;
    }
    return lefts;
}
