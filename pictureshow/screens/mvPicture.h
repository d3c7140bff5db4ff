#pragma once
// The picture view: one picture file at its natural size or fitted to the view, zoomed with the
// mouse buttons in steps of 10 % between 10 % and 200 %, panned with two scroll bars, under a
// title band with the caption (or the path) and the zoom. Display properties take effect at
// Refresh; PictureFile loads at once.
#include "ShowSettings.h"

#include <QFrame>
#include <QImage>

class QLabel;
class QScrollBar;
class PictureCanvas;

class mvPicture : public QFrame {
    Q_OBJECT
public:
    explicit mvPicture(QWidget* parent = nullptr);

    void Refresh();

    bool FullTitle() const { return m_fullTitle; }
    void SetFullTitle(bool value) { m_fullTitle = value; }
    bool ShowInfo() const { return m_showInfo; }
    void SetShowInfo(bool value) { m_showInfo = value; }
    bool KeepAspect() const { return m_keepAspect; }
    void SetKeepAspect(bool value) { m_keepAspect = value; }
    bool ShowScrollBars() const { return m_showScrollBars; }
    void SetShowScrollBars(bool value) { m_showScrollBars = value; }
    bool FitPicture() const { return m_fitPicture; }
    void SetFitPicture(bool value) { m_fitPicture = value; }
    bool Border() const { return m_border; }
    void SetBorder(bool value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    QString PictureFile() const { return m_pictureFile; }
    // Loads the picture; one that cannot be read leaves the view empty and the path "".
    void SetPictureFile(const QString& path);
    quint32 ForeColor() const { return m_foreColor; }
    void SetForeColor(quint32 value);
    quint32 BackColor() const { return m_backColor; }
    void SetBackColor(quint32 value);
    quint32 FillColor() const { return m_fillColor; }
    void SetFillColor(quint32 value);
    // The title font; setting it also sets the zoom label's and the band's measure.
    QFont Font() const;
    void SetFont(const QFont& font);
    bool ZoomEnabled() const { return m_zoomEnabled; }
    void SetZoomEnabled(bool value) { m_zoomEnabled = value; }
    int ZoomPct() const { return m_zoomPct; }
    void SetZoomPct(int value) { m_zoomPct = value; } // any value; clicks bring it into range
    // The loaded picture's natural size in pixels; 0 before the first picture.
    int PictureWidth() const { return m_buffer.width(); }
    int PictureHeight() const { return m_buffer.height(); }

signals:
    void DblClick();
    void KeyPress(int key);
    // Button 1 left, 2 right, 4 middle; Shift 1 shift, 2 control, 4 alt.
    void MouseDown(int Button, int Shift, double X, double Y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class PictureCanvas;
    void applyColors();
    void layoutControls();
    void drawPicture();
    void setScrollBars();
    void canvasPressed(QMouseEvent* event);
    void scrolled(Qt::Orientation orientation, int value);

    QWidget* picContainer;
    PictureCanvas* picShow;
    QLabel* lblNoPic;
    QLabel* lblTitle;
    QLabel* lblZoom;
    QLabel* lblTest;
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    QImage m_buffer; // the picture at its natural size, decoded once per file

    bool m_fitPicture = false;
    bool m_keepAspect = true;
    bool m_showScrollBars = true;
    bool m_showInfo = true;
    bool m_fullTitle = false;
    bool m_border = false;
    quint32 m_backColor = ShowColor::ButtonFace;
    quint32 m_fillColor = ShowColor::ButtonFace;
    quint32 m_foreColor = ShowColor::WindowText;
    bool m_zoomEnabled = true;
    int m_zoomPct = 100;
    QString m_pictureFile;
    QString m_caption;
    bool m_adjusting = false; // the view is setting its own scroll bars
};

int MouseShiftState(Qt::KeyboardModifiers modifiers);
int MouseButtonCode(Qt::MouseButton button);
