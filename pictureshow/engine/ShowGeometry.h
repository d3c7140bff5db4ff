#pragma once
// The arithmetic of the picture show's controls, free of widgets so it can be checked by hand:
// the picture view's drawn size, zoom steps and scroll ranges, the thumbnail strip's row and
// scrolling, and the navigation bar's button row.
#include <QList>
#include <QPointF>
#include <QSizeF>

// Nearest whole number, halves to the even one.
int RoundToInt(double value);

// Picture view. A picture or an area without a size gives an empty size: nothing is drawn.
QSizeF DrawnPictureSize(QSizeF natural, QSizeF area, bool fitPicture, bool keepAspect, int zoomPct);
// Top-left of the drawn picture centred in the area; negative when the picture is larger.
QPointF CentredPicturePosition(QSizeF drawn, QSizeF area);

constexpr int MinZoom = 10;
constexpr int MaxZoom = 200;
constexpr int ZoomStep = 10;
enum class ZoomButton { Left, Right, Other };
// The zoom after a mouse button on the picture; unchanged when zooming is off or at its limit.
int ZoomAfterClick(int zoomPct, ZoomButton button, bool zoomEnabled);

struct ScrollRange {
    bool enabled = false;
    int max = 0;
    int largeChange = 0; // 0: leave the bar's step as it was
    int value = 0;
};
// A picture view's scroll bar for a canvas extent against the viewing area's extent.
ScrollRange PictureScrollRange(double canvasExtent, double areaExtent);

// Thumbnail strip, in pixels.
constexpr int MaxThumbs = 25;
constexpr int ThumbWidth = 67;
constexpr int ThumbHeight = 50;
constexpr int ThumbPitch = 73;
constexpr int ThumbTop = 6;
int ThumbLeft(int index); // index from 1
int ThumbRowWidth(int count);
struct StripScroll {
    bool enabled = false;
    int max = 0;
    int largeChange = 1;
    int smallChange = 1;
};
StripScroll StripScrollRange(int rowWidth, int innerWidth);
// The row's new left edge that brings thumbnail index wholly into view, 6 pixels inside the edge
// it was hidden behind; rowLeft unchanged when it is in view or the row fits.
int RowLeftShowing(int index, int rowLeft, int rowWidth, int innerWidth);
// The index the show timer moves to after the current one; it wraps to the first.
int NextTimedIndex(int current, int count);

// Navigation bar, in twips.
constexpr int NavButtonCount = 6;
constexpr int NavButtonWidth = 435;
constexpr int NavButtonHeight = 375;
constexpr int NavButtonTop = 60;
constexpr int NavButtonGap = 120;
constexpr int NavBarHeight = 495;
// Left edges of the six buttons, the row centred in the bar's inner width.
QList<int> NavButtonLefts(int innerWidth, int buttonWidth = NavButtonWidth);
