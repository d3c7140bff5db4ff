#pragma once
// Walks the pages of a window's tabs the way a user would, so a check sees each page as painted.
#include <QString>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <functional>

// Makes every enabled, visible page of each visible tab widget of w current in turn and calls
// check with its name ("window / page"); waitMs lets a real display paint the page first. Each tab
// widget is left on its first page.
inline void ForEachTabPage(QWidget* w, const QString& name, const std::function<void(const QString&)>& check,
                           int waitMs = 0)
{
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            if (waitMs > 0)
                QTest::qWait(waitMs);
            check(name + QStringLiteral(" / ") + tabs->tabText(i).remove(QLatin1Char('&')));
        }
        tabs->setCurrentIndex(0);
    }
}
