#pragma once
// The splash box covering a program's start-up: the suite's picture with the program's title and
// version, kept above the other windows of the start-up. A message or question shown during the
// start-up takes its place (it would hide it otherwise). It ignores every change notice.
#include "ScreenBase.h"

#include <QWidget>

class SplashBox : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit SplashBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
