#include "ScrollingPages.h"

#include <QLayout>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const char* const kScrolls = "PageScrolls";

// Asks for the room the page's controls want, so a window on a large screen opens as it did.
// Only the height scrolls when the screen has the width: the page asks at least its controls'
// width (up to widest), so the window opens wide enough for its widest page, and a control that
// widens later (a list filled once the record loads) widens the window too.
class PageScroller : public QScrollArea {
public:
    PageScroller(QWidget* page, int widest) : QScrollArea(page), m_widest(widest)
    {
        setObjectName(QStringLiteral("pageScroller"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // The tab's pane shows through, as it does behind a page without a scroll area.
        viewport()->setAutoFillBackground(false);
    }
    QSize sizeHint() const override
    {
        QSize hint = widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
        return hint + QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0);
    }
    QSize minimumSizeHint() const override
    {
        QSize least = QScrollArea::minimumSizeHint();
        if (widget()) {
            const int controls = widget()->minimumSizeHint().width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            least.setWidth(std::max(least.width(), std::min(controls, m_widest)));
        }
        return least;
    }

private:
    int m_widest;
};

void scrollPage(QWidget* page, int widest)
{
    QLayout* layout = page->layout();
    if (!layout || page->property(kScrolls).toBool())
        return;
    auto* content = new QWidget;
    content->setObjectName(page->objectName() + QStringLiteral("_content"));
    content->setLayout(layout); // takes the layout, and the controls in it, from the page
    content->setAutoFillBackground(false);
    auto* scroller = new PageScroller(page, widest);
    scroller->setWidget(content);
    auto* frame = new QVBoxLayout(page);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroller);
    page->setProperty(kScrolls, true);
}
} // namespace

bool PageScrolls(const QWidget* page)
{
    return page && page->property(kScrolls).toBool();
}

bool ScrollTallPages(QWidget* window, const QSize& room)
{
    if (!window)
        return false;
    if (QLayout* l = window->layout())
        l->activate();
    const QSize needs = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (needs.height() <= room.height() && needs.width() <= room.width())
        return false;
    bool any = false;
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        // What lies beside the pages stays; the pages get the rest of the screen's width.
        const int beside = std::max(0, needs.width() - tabs->currentWidget()->minimumSizeHint().width());
        const int widest = std::max(0, room.width() - beside);
        for (int i = 0; i < tabs->count(); ++i) {
            scrollPage(tabs->widget(i), widest);
            any = any || PageScrolls(tabs->widget(i));
        }
    }
    if (any) {
        // Every layout between the pages and the window asks its new least size.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            w->updateGeometry();
            if (QLayout* l = w->layout())
                l->invalidate();
        }
        if (QLayout* l = window->layout()) {
            l->invalidate();
            l->activate();
        }
    }
    return any;
}
