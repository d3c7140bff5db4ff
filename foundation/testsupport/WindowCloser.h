#pragma once
// Closes what a screen test left open: deletes every top-level window without a parent and runs
// the deletions already posted. Windows with a parent (a menu, a list's drop-down) are left to
// their owner: deleting one first leaves the owner a dangling pointer.
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

inline void CloseTopLevelWindows(const std::function<bool(QWidget*)>& which = nullptr)
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget() && (!which || which(w)))
            windows << w;
    }
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
