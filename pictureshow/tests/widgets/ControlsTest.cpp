// The three controls of the show as a user drives them: the picture view, the thumbnail strip
// and the navigation bar.
#include "ShowTestBed.h"

#include "PictureReader.h"
#include "Twips.h"
#include "mvNav.h"
#include "mvPicture.h"
#include "mvThumbs.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
class ControlsTest : public ShowTestBed {
protected:
    // Click events as (index of the picture named, caption).
    QList<int> clickedIndexes(const QSignalSpy& spy, const QStringList& paths)
    {
        QList<int> indexes;
        for (const QList<QVariant>& args : spy)
            indexes.append(int(paths.indexOf(args.at(0).toString())) + 1);
        return indexes;
    }
};

TEST_F(ControlsTest, StripOfThreeMakesTheFirstCurrent)
{
    mvThumbs strip;
    strip.resize(600, strip.height());
    strip.show();
    QSignalSpy clicks(&strip, &mvThumbs::Click);
    EXPECT_EQ(strip.Caption(), QStringLiteral("Click this image to view"));
    EXPECT_EQ(strip.FilePath(), QString());
    const QStringList paths = {makePicture("a.png"), makePicture("b.jpg", 400, 100), makePicture("c.png")};
    strip.AddThumb(paths[0], QStringLiteral("Front"));
    strip.AddThumb(paths[1], QStringLiteral("Back"));
    strip.AddThumb(paths[2]);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toString(), paths[0]);
    EXPECT_EQ(clicks[0][1].toString(), QStringLiteral("Front"));
    EXPECT_EQ(strip.findChild<QWidget*>(QStringLiteral("picTop"))->width(), 231);
    EXPECT_EQ(strip.Thumb(3)->geometry(), QRect(152, 6, 67, 50));
    EXPECT_EQ(strip.Thumb(3)->pixmap().size(), QSize(67, 50)); // stretched, shape not kept
    EXPECT_EQ(strip.Thumb(3)->toolTip(), QString());
    EXPECT_EQ(strip.findChild<QWidget*>(QStringLiteral("shpSelect"))->geometry(), QRect(3, 3, 73, 56));

    // Clicking a thumbnail raises Click even when it is the current one.
    QTest::mouseClick(strip.Thumb(2), Qt::LeftButton);
    QTest::mouseClick(strip.Thumb(2), Qt::LeftButton);
    EXPECT_EQ(clickedIndexes(clicks, paths), (QList<int>{1, 2, 2}));
    EXPECT_EQ(strip.CurrentIndex(), 2);
    EXPECT_EQ(strip.Caption(), QStringLiteral("Back"));
    grab(&strip, QStringLiteral("strip"));
}

TEST_F(ControlsTest, StripNavigationNeverWrapsAndSkipsWhatIsNoPicture)
{
    mvThumbs strip;
    QSignalSpy clicks(&strip, &mvThumbs::Click);
    QStringList paths;
    for (int i = 1; i <= 3; ++i)
        paths.append(makePicture(QStringLiteral("p%1.png").arg(i)));
    strip.AddThumb(paths[0]);
    strip.AddThumb(makeBrokenPicture("broken.jpg"));
    strip.AddThumb(folder.filePath("missing.png"));
    strip.AddThumb(paths[1]);
    strip.AddThumb(paths[2]);
    EXPECT_EQ(strip.ThumbCount(), 3);

    strip.NavFirst(); // already first
    strip.NavPrev();
    strip.NavLast();
    strip.NavNext(); // already last
    strip.NavPrev();
    strip.NavFirst();
    EXPECT_EQ(clickedIndexes(clicks, paths), (QList<int>{1, 3, 2, 1}));
}

TEST_F(ControlsTest, StripKeepsTwentyFivePicturesAndScrollsToTheCurrent)
{
    mvThumbs strip;
    strip.resize(400, strip.height());
    strip.show();
    const QString path = makePicture("same.png");
    for (int i = 0; i < 30; ++i)
        strip.AddThumb(path, QString::number(i + 1));
    EXPECT_EQ(strip.ThumbCount(), 25);
    auto* row = strip.findChild<QWidget*>(QStringLiteral("picTop"));
    auto* bar = strip.findChild<QScrollBar*>(QStringLiteral("HScrTop"));
    EXPECT_EQ(row->width(), 25 * 73 + 12);
    strip.resize(401, strip.height()); // the range follows a resize
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->maximum(), row->width() - 401);

    strip.NavLast();
    const QLabel* last = strip.Thumb(25);
    EXPECT_EQ(row->x() + last->x() + last->width(), 401 - 6); // 6 inside the right edge
    EXPECT_EQ(bar->value(), -row->x());
    bar->setValue(0); // the user scrolls back
    EXPECT_EQ(row->x(), 0);
}

TEST_F(ControlsTest, ShowTimerAdvancesEveryDelayAndWraps)
{
    mvThumbs strip;
    QStringList paths;
    for (int i = 1; i <= 4; ++i)
        paths.append(makePicture(QStringLiteral("t%1.png").arg(i)));
    for (const QString& path : paths)
        strip.AddThumb(path);
    strip.SetTimerDelay(3);
    strip.SetTimerEnable(true);
    EXPECT_TRUE(strip.TimerEnable());
    QSignalSpy clicks(&strip, &mvThumbs::Click);
    QList<int> changedAt, shown;
    for (int tick = 1; tick <= 13; ++tick) {
        const qsizetype before = clicks.size();
        strip.tmrShow_Timer();
        if (clicks.size() > before) {
            changedAt.append(tick);
            shown.append(int(paths.indexOf(clicks.last().at(0).toString())) + 1);
        }
    }
    EXPECT_EQ(changedAt, (QList<int>{4, 7, 10, 13}));
    EXPECT_EQ(shown, (QList<int>{2, 3, 4, 1}));
    strip.SetTimerEnable(false);
    EXPECT_FALSE(strip.TimerEnable());
}

TEST_F(ControlsTest, NavigationBarCentresItsButtonsAndShowsTheRunState)
{
    mvNav bar;
    bar.resize(TwipsToPixelsX(5000, &bar), bar.height());
    bar.show();
    const int lefts[] = {895, 1450, 2005, 2560, 3115, 3670};
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(bar.Button(i)->x(), TwipsToPixelsX(lefts[i - 1], &bar), 1) << i;
    EXPECT_EQ(bar.Button(1)->toolTip(), QStringLiteral("First Picture"));
    EXPECT_EQ(bar.Button(6)->toolTip(), QStringLiteral("Last Picture"));

    QSignalSpy run(&bar, &mvNav::ClickRun);
    EXPECT_FALSE(bar.Button(3)->isEnabled());
    QTest::mouseClick(bar.Button(4), Qt::LeftButton);
    EXPECT_EQ(run.size(), 1);
    EXPECT_TRUE(bar.Button(4)->isEnabled()); // until the host says it runs
    bar.SetIsRunning(true);
    EXPECT_TRUE(bar.Button(3)->isEnabled());
    EXPECT_FALSE(bar.Button(4)->isEnabled());
    for (int i : {1, 2, 5, 6})
        EXPECT_TRUE(bar.Button(i)->isEnabled());
    QSignalSpy next(&bar, &mvNav::ClickNext);
    QTest::mouseClick(bar.Button(5), Qt::LeftButton);
    EXPECT_EQ(next.size(), 1);
    grab(&bar, QStringLiteral("navbar"));
}

class PictureViewTest : public ControlsTest {
protected:
    // A view whose viewing area is exactly area, with neither title band nor scroll bars.
    void bare(mvPicture& view, QSize area)
    {
        view.SetShowInfo(false);
        view.SetShowScrollBars(false);
        view.resize(area.width() + 2, area.height() + 2);
        view.show();
    }
    static QWidget* canvas(mvPicture& view) { return view.findChild<QWidget*>(QStringLiteral("picShow")); }
    static QWidget* noPicture(mvPicture& view) { return view.findChild<QWidget*>(QStringLiteral("lblNoPic")); }
};

TEST_F(PictureViewTest, FitsWithAndWithoutAspect)
{
    mvPicture view;
    bare(view, {200, 200});
    view.SetPictureFile(makePicture("wide.png", 400, 100));
    EXPECT_EQ(view.PictureWidth(), 400);
    EXPECT_EQ(view.PictureHeight(), 100);
    EXPECT_EQ(canvas(view)->geometry(), QRect(-100, 50, 400, 100)); // natural size, centred

    view.SetFitPicture(true);
    view.Refresh();
    EXPECT_EQ(canvas(view)->geometry(), QRect(0, 75, 200, 50));
    view.SetKeepAspect(false);
    view.Refresh();
    EXPECT_EQ(canvas(view)->geometry(), QRect(0, 0, 200, 200));
}

TEST_F(PictureViewTest, MouseButtonsZoomInStepsAndTheTitleShowsIt)
{
    mvPicture view;
    view.resize(300, 260);
    view.show();
    view.SetCaption(QStringLiteral("Kitchen"));
    view.SetPictureFile(makePicture("small.png", 40, 30));
    auto* zoomLabel = view.findChild<QLabel*>(QStringLiteral("lblZoom"));
    auto* title = view.findChild<QLabel*>(QStringLiteral("lblTitle"));
    EXPECT_EQ(zoomLabel->text(), QStringLiteral("Zoom: 100%"));
    EXPECT_EQ(title->text(), QStringLiteral("Kitchen"));
    QSignalSpy downs(&view, &mvPicture::MouseDown);

    QTest::mouseClick(canvas(view), Qt::LeftButton);
    EXPECT_EQ(view.ZoomPct(), 110);
    EXPECT_EQ(canvas(view)->size(), QSize(44, 33));
    EXPECT_EQ(zoomLabel->text(), QStringLiteral("Zoom: 110%"));
    QTest::mouseClick(canvas(view), Qt::RightButton);
    QTest::mouseClick(canvas(view), Qt::RightButton);
    EXPECT_EQ(view.ZoomPct(), 90);
    ASSERT_EQ(downs.size(), 3);
    EXPECT_EQ(downs[1][0].toInt(), 2);

    view.SetZoomEnabled(false);
    view.Refresh();
    QTest::mouseClick(canvas(view), Qt::LeftButton);
    EXPECT_EQ(view.ZoomPct(), 90);
    EXPECT_EQ(downs.size(), 4); // still raised
    EXPECT_EQ(zoomLabel->text(), QString());

    view.SetFullTitle(true);
    view.Refresh();
    EXPECT_EQ(title->text(), view.PictureFile());
}

TEST_F(PictureViewTest, ScrollBarsFollowAnOversizedPictureAndPanIt)
{
    mvPicture view;
    view.SetShowInfo(false);
    view.resize(300, 300);
    view.show();
    auto* area = view.findChild<QWidget*>(QStringLiteral("picContainer"));
    auto* h = view.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    auto* v = view.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    // 35 wider than the viewing area, and shorter than it.
    view.SetPictureFile(makePicture("pan.png", area->width() + 35, area->height() - 20));
    EXPECT_TRUE(h->isEnabled());
    EXPECT_EQ(h->maximum(), 35);
    EXPECT_EQ(h->pageStep(), 4);
    EXPECT_EQ(h->value(), 18);
    EXPECT_FALSE(v->isEnabled());
    h->setValue(30);
    EXPECT_EQ(canvas(view)->x(), -30);
    EXPECT_EQ(area->x(), 1);
    grab(&view, QStringLiteral("pictureview"));
}

TEST_F(PictureViewTest, WhatCannotBeDrawnShowsTheNoPictureMark)
{
    mvPicture view;
    bare(view, {200, 200});
    const QString good = makePicture("good.png", 80, 60);
    view.SetPictureFile(good);
    EXPECT_TRUE(canvas(view)->isVisible());

    for (const QString& path : {makeBrokenPicture("broken.jpg"), folder.filePath("gone.png"), QString()}) {
        view.SetPictureFile(path);
        EXPECT_EQ(view.PictureFile(), QString());
        EXPECT_FALSE(canvas(view)->isVisible());
        EXPECT_TRUE(noPicture(view)->isVisible());
        EXPECT_EQ(view.PictureWidth(), 0); // the previous picture's size is not reported for it
        EXPECT_FALSE(view.findChild<QScrollBar*>(QStringLiteral("HScroll1"))->isEnabled());
    }
    EXPECT_EQ(noPicture(view)->y(), 100);
    EXPECT_EQ(noPicture(view)->x(), (200 - noPicture(view)->width()) / 2);

    // A view with no room at all draws nothing and does not fail.
    view.SetFitPicture(true);
    view.SetPictureFile(good);
    view.resize(0, 0);
    view.Refresh();
    view.resize(1, 1);
    EXPECT_EQ(view.PictureFile(), good);
}
TEST_F(PictureViewTest, MetafilesAreDrawnInTheViewAndTheStrip)
{
    const QString emf = makeMetafile("plan.emf", 200, 100);
    const QImage picture = ReadPicture(emf);
    ASSERT_FALSE(picture.isNull());
    EXPECT_NEAR(picture.width(), 200, 1);
    EXPECT_NEAR(picture.height(), 100, 1);
    EXPECT_EQ(picture.pixelColor(40, 50), QColor(Qt::red)) << "the rectangle";
    EXPECT_EQ(picture.pixelColor(100, 50), QColor(Qt::blue)) << "the ellipse";
    EXPECT_EQ(picture.pixelColor(3, 3).alpha(), 0) << "no ground of its own";

    mvPicture view;
    bare(view, {300, 200});
    view.SetPictureFile(emf);
    EXPECT_EQ(view.PictureFile(), emf);
    EXPECT_EQ(view.PictureWidth(), picture.width());
    EXPECT_TRUE(canvas(view)->isVisible());
    EXPECT_EQ(canvas(view)->grab().toImage().pixelColor(40, 50), QColor(Qt::red));

    mvThumbs strip;
    strip.resize(600, strip.height());
    strip.show();
    strip.AddThumb(emf, QStringLiteral("Plan"));
    ASSERT_TRUE(strip.Thumb(1));
    const QImage thumb = strip.Thumb(1)->pixmap().toImage();
    EXPECT_EQ(thumb.size(), QSize(67, 50));
    EXPECT_EQ(thumb.pixelColor(10, 25), QColor(Qt::red));
    EXPECT_EQ(thumb.pixelColor(57, 42), QColor(Qt::red)) << "the whole picture, stretched to the thumbnail";
    EXPECT_EQ(thumb.pixelColor(33, 25), QColor(Qt::blue));
    grab(&view, QStringLiteral("metafile"));

    // A metafile cut short, or only its header, is no picture: nothing shown, no thumbnail.
    for (const int keep : {88, 120}) {
        const QString damaged = makeMetafile(QStringLiteral("cut%1.emf").arg(keep), 200, 100, keep);
        EXPECT_TRUE(ReadPicture(damaged).isNull()) << keep;
        view.SetPictureFile(damaged);
        EXPECT_EQ(view.PictureFile(), QString());
        strip.AddThumb(damaged);
        EXPECT_FALSE(strip.Thumb(2)) << keep;
    }
}
} // namespace
