// Every window the suite builds, of all five programs, checked together: no two visible commands of
// one window or of one menu level share an Alt key, and a window that declares a design size opens,
// with nothing stored, at least at it (as far as the screen allows).
#include "AltKeyCheck.h"
#include "AboutBox.h"
#include "CordexinStartup.h"
#include "DialogScript.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "HollimarParts.h"
#include "LeaseScreens.h"
#include "LedgerScreens.h"
#include "MortgageScreens.h"
#include "ProcessRecorder.h"
#include "PromptScript.h"
#include "PropertyScreens.h"
#include "ScreenRegistry.h"
#include "SettingsScope.h"
#include "SuiteWindowTest.h"
#include "TestDatabase.h"
#include "WindowCloser.h"
#include "WindowPositions.h"
#include "frmCalc.h"
#include "frmConfigureVG.h"
#include "frmDiscNote.h"
#include "frmHollimar.h"
#include "frmLeaseHold.h"
#include "frmQuintaro.h"
#include "frmReportViewer.h"
#include "frmRestore.h"
#include "frmUserSelectPics.h"
#include "frmVistaglen.h"
#include "frmWizNew.h"
#include "frmWizOptions.h"
#include "frmWizUpgrade.h"
#include "mQuintaro.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QPointer>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace {
class EveryWindow : public SuiteWindowTest {
protected:
    void SetUp() override
    {
        SuiteWindowTest::SetUp();
        prompts.yesWhenOut = false;
    }

    // Checks every window shown now that was not checked before.
    void checkShownWindows(const QString& openedBy)
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || qobject_cast<QMenu*>(w) || (w->windowFlags() & Qt::Popup) == Qt::Popup ||
                checked.contains(w))
                continue;
            checked.insert(w);
            ++windows;
            checkDesignSize(w, openedBy);
            const QStringList clashes = AltKeyClashes(w);
            EXPECT_TRUE(clashes.isEmpty()) << openedBy.toStdString() << ":\n  "
                                           << clashes.join(QStringLiteral("\n  ")).toStdString() << "\n  of "
                                           << WindowLevelCaptions(w).join(QStringLiteral(", ")).toStdString();
        }
    }
    // Nothing is stored in this test's own settings, so every window opens as a new one.
    void checkDesignSize(const QWidget* w, const QString& openedBy)
    {
        const QSize design = DesignSize(w);
        if (design.width() <= 0 && design.height() <= 0)
            return;
        ++designed;
        const QSize least = design.boundedTo(w->screen()->availableGeometry().size());
        EXPECT_GE(w->width(), least.width()) << openedBy.toStdString() << " " << w->objectName().toStdString();
        EXPECT_GE(w->height(), least.height()) << openedBy.toStdString() << " " << w->objectName().toStdString();
    }
    template <class Window> void checkBuilt(const QString& name, QWidget* parent = nullptr)
    {
        auto* w = new Window(parent);
        w->show();
        checkShownWindows(name);
    }

    QSet<QWidget*> checked;
    int windows = 0;
    int designed = 0;
};
} // namespace

TEST_F(EveryWindow, NoTwoCommandsShareAnAltKeyAndEachOpensAtItsDesignSize)
{
    // Hollimar: the main window, then every screen it opens by name.
    ConnectHollimarScreens();
    auto* main = new frmHollimar;
    main->Setup();
    main->show();
    checkShownWindows(QStringLiteral("frmHollimar"));
    const QStringList screens = RegisteredScreens();
    ASSERT_GT(screens.size(), 20);
    for (const QString& name : screens) {
        OpenScreen(name);
        checkShownWindows(name);
    }
    checkBuilt<AboutBox>(QStringLiteral("AboutBox"), main);
    checkBuilt<frmReportViewer>(QStringLiteral("frmReportViewer"));
    CloseTopLevelWindows();
    ClearScreens();

    // Quintaro.
    ConnectQuintaroParts();
    checkBuilt<frmQuintaro>(QStringLiteral("frmQuintaro"));
    OpenAnalysisEditor(71, 0);
    checkShownWindows(QStringLiteral("cash-flow analysis"));
    OpenAnalysisEditor(73, 0);
    checkShownWindows(QStringLiteral("note purchase analysis"));
    CloseTopLevelWindows();

    // Cordexin.
    checkBuilt<frmWizNew>(QStringLiteral("frmWizNew"));
    checkBuilt<frmWizUpgrade>(QStringLiteral("frmWizUpgrade"));
    checkBuilt<frmWizOptions>(QStringLiteral("frmWizOptions"));
    checkBuilt<frmRestore>(QStringLiteral("frmRestore"));
    CloseTopLevelWindows();

    // Vistaglen.
    auto* show = new frmVistaglen;
    show->show();
    checkShownWindows(QStringLiteral("frmVistaglen"));
    frmConfigureVG::Setup(show);
    checkShownWindows(QStringLiteral("frmConfigureVG"));
    checkBuilt<frmUserSelectPics>(QStringLiteral("frmUserSelectPics"));
    CloseTopLevelWindows();

    // Ferrimot.
    checkBuilt<frmCalc>(QStringLiteral("frmCalc"));
    EXPECT_GT(windows, 30);
    EXPECT_GT(designed, 20);
}

TEST_F(EveryWindow, TheConsolesPrintResultsShowsTheReportViewer)
{
    ConnectHollimarParts();
    const bool expert = ExpertMode;
    ExpertMode = true; // typed statements run only for the expert user
    QObject* opened = nullptr;
    ASSERT_TRUE(OpenScreen(QStringLiteral("frmDBExplorer"), {}, &opened));
    auto* explorer = qobject_cast<QWidget*>(opened);
    ASSERT_TRUE(explorer);
    auto* tabs = explorer->findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);
    tabs->setCurrentIndex(2); // the console
    auto* sql = explorer->findChild<QPlainTextEdit*>(QStringLiteral("txtSQL"));
    ASSERT_TRUE(sql);
    const QString longText(300, QLatin1Char('x'));
    sql->setPlainText(QStringLiteral("SELECT NextId, '%1' AS LongText FROM Configuration").arg(longText));
    QPushButton* execute = nullptr;
    QPushButton* print = nullptr;
    for (QPushButton* b : explorer->findChildren<QPushButton*>()) {
        if (b->property("Tag").toString() == QLatin1String("EXECUTE"))
            execute = b;
        else if (b->property("Tag").toString() == QLatin1String("PRINT"))
            print = b;
    }
    ASSERT_TRUE(execute && print);
    QTest::mouseClick(execute, Qt::LeftButton);
    ASSERT_TRUE(print->isEnabled()) << explorer->findChild<QLabel*>(QStringLiteral("lblResult"))->text().toStdString();
    // Columns fit their header and first rows, up to a maximum.
    auto* grid = explorer->findChild<FlexGrid*>(QStringLiteral("grd"));
    ASSERT_TRUE(grid);
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(QStringLiteral("NextId")));
    EXPECT_LT(grid->columnWidth(0), grid->columnWidth(1));
    EXPECT_LT(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(longText));
    QTest::mouseClick(print, Qt::LeftButton);
    QWidget* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmReportViewer") && w->isVisible())
            viewer = w;
    }
    EXPECT_TRUE(viewer) << "the scratch report opens in the report viewer";
    ExpertMode = expert;
}
