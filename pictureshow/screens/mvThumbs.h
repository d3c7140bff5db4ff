#pragma once
// The thumbnail strip: up to 25 pictures in a row that scrolls sideways, one of them current
// (framed), and the timed show. Whenever a thumbnail becomes current, by a click, a navigation
// call or the timer, Click(FilePath, Caption) tells the host which picture to show. Navigation
// never wraps; only the timer goes from the last picture to the first.
#include "ShowSettings.h"

#include <QList>
#include <QWidget>

class QFrame;
class QLabel;
class QScrollBar;
class QTimer;

class mvThumbs : public QWidget {
    Q_OBJECT
public:
    explicit mvThumbs(QWidget* parent = nullptr);

    // Appends a thumbnail; a full strip, a missing file or one that is no picture adds nothing.
    void AddThumb(const QString& FilePath, const QString& Caption = QString());
    void NavFirst();
    void NavPrev();
    void NavNext();
    void NavLast();

    bool TimerEnable() const;
    void SetTimerEnable(bool enabled);
    int TimerDelay() const { return m_delay; }
    void SetTimerDelay(int seconds) { m_delay = seconds; }
    quint32 BackColor() const { return m_backColor; }
    void SetBackColor(quint32 value);
    quint32 FrameColor() const { return m_frameColor; }
    void SetFrameColor(quint32 value);

    // The current thumbnail's caption ("Click this image to view" while none is current) and path.
    QString Caption() const;
    QString FilePath() const;

    int ThumbCount() const { return int(m_thumbs.size()); }
    int CurrentIndex() const { return m_current; } // from 1; 0 for none
    QLabel* Thumb(int index) const { return m_thumbs.value(index - 1); }

    // One beat of the show timer (every second while it runs).
    void tmrShow_Timer();

signals:
    void Click(const QString& FilePath, const QString& Caption);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeCurrent(int index);
    void navigate(int index);

    QScrollBar* HScrTop;
    QWidget* picTop;
    QLabel* imgTemplate; // element 0: the template's tooltip stands for "no thumbnail"
    QFrame* shpSelect;
    QTimer* tmrShow;
    QList<QLabel*> m_thumbs;
    int m_current = 0;
    bool m_scrollGuard = false;
    int m_ticks = 0; // kept across switching the timer off and on
    int m_delay = 10;
    quint32 m_backColor = ShowColor::ButtonFace;
    quint32 m_frameColor = 0xE7A27Bu;
};
