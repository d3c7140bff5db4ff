#include "ReportPreview.h"

#include "ComboRoutines.h"

#include "PagePainter.h"
#include "PageUnits.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

class ReportPreview::PageView : public QWidget {
public:
    explicit PageView(ReportPreview* preview) : QWidget(preview), m_preview(preview) {}

    // Device pixels per inch of the page at the zoom.
    double dotsPerInch() const
    {
        const double screen = logicalDpiX();
        if (m_preview->m_zoom > 0)
            return screen * m_preview->m_zoom / 100.0;
        const double pageInches = m_preview->m_document.PageSize.width() / TwipsPerInch;
        const int available = m_preview->m_scroll->viewport()->width() - 2 * Gap;
        return pageInches > 0 ? qMax(10.0, available / pageInches) : screen;
    }

    void updateSize()
    {
        const double dpi = dotsPerInch();
        const QSizeF page = m_preview->m_document.PageSize / TwipsPerInch * dpi;
        resize(qCeil(page.width()) + 2 * Gap, qCeil(page.height()) + 2 * Gap);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        if (m_preview->m_page < 1)
            return;
        const double dpi = dotsPerInch();
        const QSizeF page = m_preview->m_document.PageSize / TwipsPerInch * dpi;
        painter.fillRect(QRectF(QPointF(Gap, Gap), page), Qt::white);
        ScalePainterToTwips(painter, dpi, Gap, Gap);
        PaintPage(painter, m_preview->m_document.Pages[m_preview->m_page - 1]);
    }

private:
    static constexpr int Gap = 12;
    ReportPreview* m_preview;
};

ReportPreview::ReportPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_navBar = new QWidget(this);
    m_navBar->setObjectName(QStringLiteral("navBar"));
    auto* bar = new QHBoxLayout(m_navBar);
    bar->setContentsMargins(4, 2, 4, 2);
    const auto button = [this, bar](const char* name, const QString& text, const QString& tip) {
        auto* b = new QToolButton(m_navBar);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(tip);
        bar->addWidget(b);
        return b;
    };
    m_first = button("cmdFirstPage", QStringLiteral("|<"), QStringLiteral("First Page"));
    m_previous = button("cmdPreviousPage", QStringLiteral("<"), QStringLiteral("Previous Page"));
    m_pageBox = new QSpinBox(m_navBar);
    m_pageBox->setObjectName(QStringLiteral("txtPage"));
    m_pageBox->setToolTip(QStringLiteral("Page"));
    bar->addWidget(m_pageBox);
    m_pageCount = new QLabel(m_navBar);
    m_pageCount->setObjectName(QStringLiteral("lblPageCount"));
    bar->addWidget(m_pageCount);
    m_next = button("cmdNextPage", QStringLiteral(">"), QStringLiteral("Next Page"));
    m_last = button("cmdLastPage", QStringLiteral(">|"), QStringLiteral("Last Page"));
    m_zoomBox = new QComboBox(m_navBar);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    m_zoomBox->setToolTip(QStringLiteral("Zoom"));
    m_zoomBox->setProperty(SizedByScreen, true); // the bar gives way in a narrow viewer
    m_zoomBox->addItem(QStringLiteral("Page Width"), 0);
    for (int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);
    bar->addWidget(m_zoomBox);
    bar->addStretch();
    layout->addWidget(m_navBar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(this);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(false);
    // The page follows the width the scroll area really has, which it gets only once the window
    // is laid out on the screen, after the document came.
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { SetCurrentPage(1); });
    connect(m_previous, &QToolButton::clicked, this, [this] { PreviousPage(); });
    connect(m_next, &QToolButton::clicked, this, [this] { NextPage(); });
    connect(m_last, &QToolButton::clicked, this, [this] { SetCurrentPage(PageCount()); });
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { SetCurrentPage(page); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { SetZoom(m_zoomBox->itemData(index).toInt()); });
    updateNavigation();
}

void ReportPreview::SetDocument(const PageDocument& document)
{
    m_document = document;
    m_page = 0;
    SetCurrentPage(1);
    m_view->updateSize();
}

void ReportPreview::SetCurrentPage(int page)
{
    page = qBound(PageCount() > 0 ? 1 : 0, page, PageCount());
    const bool changed = page != m_page;
    m_page = page;
    updateNavigation();
    m_view->update();
    m_scroll->verticalScrollBar()->setValue(0);
    if (changed)
        emit PageChanged(m_page);
}

void ReportPreview::SetZoom(int percent)
{
    m_zoom = qMax(0, percent);
    m_view->updateSize();
}

void ReportPreview::SetNavBarVisible(bool visible)
{
    m_navBar->setVisible(visible);
}

bool ReportPreview::NavBarVisible() const
{
    return !m_navBar->isHidden();
}

void ReportPreview::updateNavigation()
{
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setRange(PageCount() > 0 ? 1 : 0, PageCount());
    m_pageBox->setValue(m_page);
    m_pageCount->setText(QStringLiteral("of %1").arg(PageCount()));
    m_first->setEnabled(m_page > 1);
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < PageCount());
    m_last->setEnabled(m_page < PageCount());
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoom == 0)
        m_view->updateSize();
    return QWidget::eventFilter(watched, event);
}
