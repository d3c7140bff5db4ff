#pragma once
// The navigation bar: six icon buttons that report First, Previous, Stop, Run, Next and Last to
// the host, which drives the thumbnail strip; IsRunning decides which of Stop and Run is enabled.
#include "ShowSettings.h"

#include <QWidget>

class QPushButton;

class mvNav : public QWidget {
    Q_OBJECT
public:
    explicit mvNav(QWidget* parent = nullptr);

    bool IsRunning() const { return m_isRunning; }
    void SetIsRunning(bool running);
    quint32 BackColor() const { return m_backColor; }
    void SetBackColor(quint32 value);
    // Button 1 to 6.
    QPushButton* Button(int index) const;

signals:
    void ClickFirst();
    void ClickPrev();
    void ClickStop();
    void ClickRun();
    void ClickNext();
    void ClickLast();
    void KeyPress(int key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdButton_Click(int index);

    QList<QPushButton*> cmdButton;
    bool m_isRunning = false;
    quint32 m_backColor = ShowColor::ButtonFace;
};
