// The picture show's arithmetic against figures worked out by hand.
#include "ShowGeometry.h"

#include <gtest/gtest.h>

namespace {
struct FitCase {
    const char* what;
    QSizeF natural, area;
    bool fit, keepAspect;
    int zoom;
    QSizeF drawn;
};

TEST(PictureViewGeometry, DrawnSizeFitsWithAndWithoutAspect)
{
    const FitCase cases[] = {
        {"natural size", {400, 100}, {200, 200}, false, true, 100, {400, 100}},
        {"wide picture keeps its shape, limited by the width", {400, 100}, {200, 200}, true, true, 100, {200, 50}},
        {"tall picture keeps its shape, limited by the height", {100, 400}, {200, 200}, true, true, 100, {50, 200}},
        {"equal ratios take the height", {300, 150}, {200, 100}, true, true, 100, {200, 100}},
        {"stretched to the area", {400, 100}, {200, 200}, true, false, 100, {200, 200}},
        {"zoom applies after fitting", {400, 100}, {200, 200}, true, true, 150, {300, 75}},
        {"zoom at natural size", {80, 60}, {200, 200}, false, true, 10, {8, 6}},
        {"a picture with no size draws nothing", {0, 0}, {200, 200}, true, true, 100, {}},
        {"a picture with no height draws nothing", {40, 0}, {200, 200}, false, true, 100, {}},
        {"a fitted picture in a view with no room draws nothing", {400, 100}, {0, 0}, true, true, 100, {}},
        {"a view with no height", {400, 100}, {200, 0}, true, false, 100, {}},
    };
    for (const FitCase& c : cases) {
        const QSizeF drawn = DrawnPictureSize(c.natural, c.area, c.fit, c.keepAspect, c.zoom);
        EXPECT_NEAR(drawn.width(), c.drawn.width(), 1e-4) << c.what;
        EXPECT_NEAR(drawn.height(), c.drawn.height(), 1e-4) << c.what;
    }
    // 200 x 50 in 200 x 200 stands centred vertically.
    EXPECT_EQ(CentredPicturePosition({200, 50}, {200, 200}), QPointF(0, 75));
    EXPECT_EQ(CentredPicturePosition({300, 260}, {200, 200}), QPointF(-50, -30));
}

TEST(PictureViewGeometry, ZoomClicksStopAtTheirLimits)
{
    int zoom = 100;
    for (int i = 0; i < 10; ++i)
        zoom = ZoomAfterClick(zoom, ZoomButton::Left, true);
    EXPECT_EQ(zoom, 200);
    EXPECT_EQ(ZoomAfterClick(200, ZoomButton::Left, true), 200);
    zoom = 100;
    for (int i = 0; i < 9; ++i)
        zoom = ZoomAfterClick(zoom, ZoomButton::Right, true);
    EXPECT_EQ(zoom, 10);
    EXPECT_EQ(ZoomAfterClick(10, ZoomButton::Right, true), 10);

    const struct {
        int from;
        ZoomButton button;
        bool enabled;
        int to;
    } clicks[] = {
        {195, ZoomButton::Left, true, 200},  {5, ZoomButton::Left, true, 15},
        {5, ZoomButton::Right, true, 5},     {15, ZoomButton::Right, true, 10},
        {100, ZoomButton::Left, false, 100}, {100, ZoomButton::Right, false, 100},
        {100, ZoomButton::Other, true, 100},
    };
    for (const auto& c : clicks)
        EXPECT_EQ(ZoomAfterClick(c.from, c.button, c.enabled), c.to) << c.from;
}

TEST(PictureViewGeometry, ScrollValuesRoundHalvesToEven)
{
    const ScrollRange wider = PictureScrollRange(235, 200);
    EXPECT_TRUE(wider.enabled);
    EXPECT_EQ(wider.max, 35);
    EXPECT_EQ(wider.largeChange, 4); // 3.5
    EXPECT_EQ(wider.value, 18);      // 17.5

    const ScrollRange ten = PictureScrollRange(210, 200);
    EXPECT_EQ(ten.max, 10);
    EXPECT_EQ(ten.largeChange, 0); // left as it was
    EXPECT_EQ(ten.value, 5);

    EXPECT_FALSE(PictureScrollRange(200, 200).enabled);
    EXPECT_FALSE(PictureScrollRange(120, 200).enabled);
    EXPECT_EQ(PictureScrollRange(225, 200).largeChange, 2); // 2.5
    EXPECT_EQ(PictureScrollRange(225, 200).value, 12);      // 12.5
}

TEST(ThumbnailStripGeometry, RowAndScrollRange)
{
    EXPECT_EQ(ThumbRowWidth(3), 231);
    EXPECT_EQ(ThumbLeft(1), 6);
    EXPECT_EQ(ThumbLeft(3), 152);

    EXPECT_FALSE(StripScrollRange(231, 231).enabled);
    const StripScroll one = StripScrollRange(231, 230);
    EXPECT_TRUE(one.enabled);
    EXPECT_EQ(one.max, 1);
    EXPECT_EQ(one.largeChange, 1);
    EXPECT_EQ(one.smallChange, 1);
    const StripScroll forty = StripScrollRange(231, 191);
    EXPECT_EQ(forty.max, 40);
    EXPECT_EQ(forty.largeChange, 20);
    EXPECT_EQ(forty.smallChange, 10);
}

TEST(ThumbnailStripGeometry, CurrentThumbnailComesIntoView)
{
    // Thumbnail 3 (152..219) in a 200-pixel strip at rest ends 6 pixels inside the right edge.
    EXPECT_EQ(RowLeftShowing(3, 0, 231, 200), -25);
    // Thumbnail 1 with the row scrolled 25 to the left starts 6 pixels inside the left edge.
    EXPECT_EQ(RowLeftShowing(1, -25, 231, 200), 0); // its left edge 6 is 6 inside the strip
    EXPECT_EQ(RowLeftShowing(2, -25, 231, 200), -25);
    EXPECT_EQ(RowLeftShowing(3, 0, 231, 231), 0);
}

TEST(ThumbnailStripGeometry, TimerWrapsToTheFirst)
{
    EXPECT_EQ(NextTimedIndex(1, 4), 2);
    EXPECT_EQ(NextTimedIndex(4, 4), 1);
}

TEST(NavigationBarGeometry, ButtonsCentredInTheBar)
{
    EXPECT_EQ(NavButtonLefts(5000), (QList<int>{895, 1450, 2005, 2560, 3115, 3670}));
    // Narrower than the row: it starts left of the edge.
    EXPECT_LT(NavButtonLefts(2000).first(), 0);
}
} // namespace
