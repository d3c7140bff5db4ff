#pragma once
// Tab pages that scroll. A window whose controls need more room than the screen has would
// otherwise be squeezed below what its controls need, and rows of a form would run into each
// other; its tab pages get a scroll area inside them instead, so every control keeps its size.
#include <QSize>

class QWidget;

// When the window needs more than `room` to show its controls, the content of every tab page of
// the window is moved into a scroll area inside the page (the page itself stays in its tab).
// Pages without a layout are left as they are. True when any page scrolls now.
bool ScrollTallPages(QWidget* window, const QSize& room);
// True when the page's content is in a scroll area of its own.
bool PageScrolls(const QWidget* page);
