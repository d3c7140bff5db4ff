// Every window of Hollimar opened on records as a landlord has them, every tab page visited, and
// each checked on the screen the test runs on (a laptop's 1366 x 768 and a 1600 x 1000 desktop):
// the framed window inside the available screen, no visible control smaller than it needs, every
// grid's columns at the shares its rule gives of the grid's real width, and everything painting.
#include "ColumnRule.h"
#include "DialogScript.h"
#include "HollimarParts.h"
#include "LeaseScreens.h"
#include "LedgerScreens.h"
#include "ModalScript.h"
#include "MortgageScreens.h"
#include "ProcessRecorder.h"
#include "RecordEditor.h"
#include "PromptScript.h"
#include "PropertyScreens.h"
#include "ScreenRegistry.h"
#include "SettingsScope.h"
#include "SuiteRecords.h"
#include "SuiteWindowTest.h"
#include "TabPages.h"
#include "TestDatabase.h"
#include "WindowCloser.h"
#include "frmHollimar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

namespace {
class WindowFit : public SuiteWindowTest {
protected:
    void SetUp() override
    {
        SuiteWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        prompts.yesWhenOut = false;
        records = std::make_unique<SuiteRecords>();
    }

    // The least size the window's layout gives a control: its own minimum where it sets one.
    static QSize leastOf(const QWidget* c)
    {
        const QSize hint = c->minimumSizeHint();
        QSize least(c->minimumWidth() > 0 ? c->minimumWidth() : hint.width(),
                    c->minimumHeight() > 0 ? c->minimumHeight() : hint.height());
        if (c->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            least.setWidth(0);
        if (c->sizePolicy().verticalPolicy() == QSizePolicy::Ignored)
            least.setHeight(0);
        return least;
    }
    static bool isControl(const QWidget* c)
    {
        if (qobject_cast<const QMenuBar*>(c) || c->inherits("QToolButton"))
            return false;
        for (const QWidget* p = c->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const QToolBar*>(p) || qobject_cast<const QMenuBar*>(p) ||
                qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
                qobject_cast<const QComboBox*>(p))
                return false; // parts of a bigger control, sized by it
        return qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLineEdit*>(c) ||
               qobject_cast<const QComboBox*>(c) || qobject_cast<const QAbstractSpinBox*>(c);
    }

    void check(QWidget* w, const QString& where)
    {
        QApplication::processEvents();
        const std::string at = where.toStdString();
        const QRect avail = w->screen()->availableGeometry();
        EXPECT_TRUE(avail.contains(w->frameGeometry()))
            << at << ": the window " << w->frameGeometry().width() << "x" << w->frameGeometry().height() << "+"
            << w->frameGeometry().x() << "+" << w->frameGeometry().y() << " is not inside the screen's "
            << avail.width() << "x" << avail.height() << " (it needs " << w->minimumSizeHint().width() << "x"
            << w->minimumSizeHint().height() << ", least " << w->minimumWidth() << "x" << w->minimumHeight() << ")";
        // Nothing lies over the menu bar: a click on a title reaches it.
        if (auto* bar = w->findChild<QMenuBar*>(); bar && bar->isVisible()) {
            for (QAction* title : bar->actions()) {
                const QRect r = bar->actionGeometry(title);
                if (!title->isVisible() || r.isEmpty())
                    continue;
                EXPECT_EQ(w->childAt(bar->mapTo(w, r.center())), bar)
                    << at << ": a click on " << title->text().toStdString() << " does not reach the menu bar";
            }
        }
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisible() || c->window() != w)
                continue;
            const std::string name = (c->objectName().isEmpty() ? QString(c->metaObject()->className())
                                                                : c->objectName()).toStdString();
            EXPECT_TRUE(c->updatesEnabled()) << at << ": " << name << " does not paint";
            if (isControl(c)) {
                const QSize least = leastOf(c);
                EXPECT_TRUE(c->width() >= least.width() && c->height() >= least.height())
                    << at << ": " << name << " is " << c->width() << "x" << c->height() << ", needs "
                    << least.width() << "x" << least.height();
            }
            auto* view = qobject_cast<QAbstractItemView*>(c);
            if (!view)
                continue;
            const std::vector<int> rule = ColumnRuleWidths(view);
            const std::vector<int> widths = ColumnWidths(view);
            if (!rule.empty())
                ++ruledViews;
            auto* header = view->findChild<QHeaderView*>();
            for (size_t i = 0; i < rule.size() && i < widths.size(); ++i) {
                const bool stretched = header && header->stretchLastSection() && int(i) == header->count() - 1;
                if (stretched)
                    EXPECT_GE(widths[i] + 1, rule[i]) << at << ": column " << i << " of " << name;
                else
                    EXPECT_NEAR(widths[i], rule[i], 1) << at << ": column " << i << " of " << name;
            }
        }
    }

    // The window as it opens, then every page of every tab it shows.
    void visit(QWidget* w, const QString& name)
    {
        ++windows;
        check(w, name);
        ForEachTabPage(w, name, [&](const QString& page) { check(w, page); });
    }

    void visitNewWindows(const QString& name)
    {
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || (w->windowFlags() & Qt::Popup) == Qt::Popup || visited.contains(w))
                continue;
            visited.insert(w);
            if (auto* editor = qobject_cast<RecordEditor*>(w)) {
                EXPECT_FALSE(editor->IsDirty()) << name.toStdString() << ": showing a record marked it changed";
            }
            visit(w, name);
            if (auto* editor = qobject_cast<RecordEditor*>(w)) {
                EXPECT_FALSE(editor->IsDirty()) << name.toStdString() << ": visiting its pages marked it changed";
            }
        }
    }

    ModalScript modals;
    QSet<QWidget*> visited;
    int windows = 0;
    int ruledViews = 0; // visible grids and lists checked against their column rule
    std::unique_ptr<SuiteRecords> records;
};
} // namespace

TEST_F(WindowFit, EveryWindowOnRecordsIsWholeReadableAndPaintedOnThisScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    RecordProperty("screen", QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
    ConnectHollimarScreens();
    for (int i = 0; i < 10; ++i)
        modals.steps.push_back([this](QDialog& dialog) {
            visited.insert(&dialog);
            visit(&dialog, dialog.objectName());
            return int(QDialog::Rejected);
        });
    auto* main = new frmHollimar;
    main->Setup();
    main->show();
    visitNewWindows(QStringLiteral("frmHollimar"));
    for (const QString& name : RegisteredScreens()) {
        OpenScreen(name, records->argumentsOf(name));
        visitNewWindows(name);
    }
    EXPECT_GT(windows, 25);
    EXPECT_GT(ruledViews, 10);
}
