#pragma once
// For tests that no two commands of one window, or of one menu level, share an Alt key: the
// window's own level as the screens see it, and each menu's items as a level of their own.
#include "AltKeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>
#include <map>

namespace altkeycheck {
// "<level>: <key> <caption> / <caption>" for every key two captions of one level share.
inline void CollectClashes(const QString& level, const QStringList& captions, QStringList& clashes)
{
    std::map<QString, QStringList> byKey;
    for (const QString& caption : captions) {
        if (const QString key = AltKeyOf(caption); !key.isEmpty())
            byKey[key] << caption;
    }
    for (const auto& [key, list] : byKey) {
        if (list.size() > 1)
            clashes << QStringLiteral("%1: %2 %3").arg(level, key, list.join(QStringLiteral(" / ")));
    }
}

inline void MenuClashes(const QString& level, const QList<QAction*>& actions, QStringList& clashes)
{
    QStringList captions;
    for (QAction* a : actions) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        captions << a->text();
        if (QMenu* sub = a->menu())
            MenuClashes(level + QStringLiteral(" > ") + a->text(), sub->actions(), clashes);
    }
    CollectClashes(level, captions, clashes);
}
} // namespace altkeycheck

// Every Alt key clash of the window, empty when there is none.
inline QStringList AltKeyClashes(QWidget* window)
{
    const QString name = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                        : window->objectName();
    QStringList clashes;
    altkeycheck::CollectClashes(name, WindowLevelCaptions(window), clashes);
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() != window)
            continue;
        for (QAction* a : bar->actions()) {
            if (QMenu* menu = a->menu(); menu && a->isVisible())
                altkeycheck::MenuClashes(name + QStringLiteral(" > ") + a->text(), menu->actions(), clashes);
        }
    }
    return clashes;
}
