#pragma once
// The about box: which program and version is running, shown modal from the Help menus; it
// closes itself with its one button and ignores every change notice.
#include "ScreenBase.h"

#include <QDialog>

class AboutBox : public QDialog, public ScreenBase {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    // Shows the box modal over the parent until the user closes it.
    static void ShowModal(QWidget* parent);
};
