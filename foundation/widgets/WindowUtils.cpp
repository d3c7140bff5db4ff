#include "WindowUtils.h"

#include "ControlTags.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QWidget>

void MakeTopmost(QWidget* window)
{
    if (!window)
        return;
    // Changing the flags of a shown window hides it; put it back where it was.
    const bool shown = window->isVisible();
    const QRect place = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (shown) {
        window->setGeometry(place);
        window->show();
    }
}

bool ActivateOpenForm(const QString& tagText)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isWindow() || Tag(window) != tagText)
            continue;
        if (window->isVisible()) {
            if (window->isMinimized())
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->raise();
            window->activateWindow();
            window->setFocus(Qt::ActiveWindowFocusReason);
        }
        return true;
    }
    return false;
}

void RaiseVisibleWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

namespace {
// Containers whose own children follow them; other widgets manage their inner parts themselves.
bool isContainer(const QWidget* w)
{
    const QMetaObject* meta = w->metaObject();
    return qobject_cast<const QGroupBox*>(w) || meta == &QFrame::staticMetaObject ||
           meta == &QWidget::staticMetaObject;
}
} // namespace

void EnableContainerControls(QWidget* window, QWidget* container, bool enabled)
{
    Q_UNUSED(window);
    if (!container)
        return;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue; // owned dialogs and menus are not inside the container
        child->setEnabled(enabled);
        if (isContainer(child))
            EnableContainerControls(window, child, enabled);
    }
}
