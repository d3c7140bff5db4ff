#pragma once
// Window utilities shared by the screens: keep a window on top, bring forward an open editor by
// its Tag, and enable or disable everything inside a container.
#include <QString>

class QWidget;

// Keeps the window above the other windows without moving or resizing it (the splash box).
void MakeTopmost(QWidget* window);

// Looks through the program's open windows for one whose Tag is exactly tagText. When it is
// visible it is brought forward and gets the focus. True when one was found, visible or not.
// Editors keep their record id in their Tag, so the dispatcher brings an open editor forward
// instead of opening a second one.
bool ActivateOpenForm(const QString& tagText);

// Brings every visible top-level window forward, restoring the minimised ones (a later start of
// a program with no one main window asks for this).
void RaiseVisibleWindows();

// Sets the enabled state of every control directly inside container (the container itself keeps
// its own); frames, group boxes and plain panels among them are treated the same way, so what is
// nested inside them follows. window is the screen holding the container.
void EnableContainerControls(QWidget* window, QWidget* container, bool enabled);
inline void EnableFrameControls(QWidget* window, QWidget* frame, bool enabled)
{
    EnableContainerControls(window, frame, enabled);
}
