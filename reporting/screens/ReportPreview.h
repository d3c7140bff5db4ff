#pragma once
// The preview of a laid-out document: one page at a time, scaled to the zoom, with a navigation
// bar that pages and zooms.
#include "PageDocument.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);

    void SetDocument(const PageDocument& document);
    const PageDocument& Document() const { return m_document; }
    int PageCount() const { return m_document.PageCount(); }
    // The page shown, from 1; 0 without pages.
    int CurrentPage() const { return m_page; }
    void SetCurrentPage(int page);
    void NextPage() { SetCurrentPage(m_page + 1); }
    void PreviousPage() { SetCurrentPage(m_page - 1); }
    // Zoom in percent of the page's size at the screen's resolution; 0 fits the page's width.
    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);
    void SetNavBarVisible(bool visible);
    bool NavBarVisible() const;

signals:
    void PageChanged(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PageView;
    void updateNavigation();

    PageDocument m_document;
    int m_page = 0;
    int m_zoom = 0;
    QWidget* m_navBar = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
};
