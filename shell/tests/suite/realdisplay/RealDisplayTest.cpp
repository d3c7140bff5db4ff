// Every window of Hollimar on a real X server with a window manager, which frames windows and
// places them as the desktop does (run-on-x.sh starts both at the size this test is run at): a
// new window opens with its whole frame, title bar included, inside the available screen; one
// closed and opened again comes back with its frame where it was; every message box has its
// buttons on the screen; no visible combo box, label or summary line shows its text cut.
#include "ComboRoutines.h"
#include "DailyUpdate.h"
#include "DesktopServices.h"
#include "DialogScript.h"
#include "HollimarParts.h"
#include "LeaseScreens.h"
#include "LedgerScreens.h"
#include "ModalScript.h"
#include "MortgageScreens.h"
#include "ProcessRecorder.h"
#include "PromptScript.h"
#include "PropertyScreens.h"
#include "Registry.h"
#include "ScreenRegistry.h"
#include "SettingsScope.h"
#include "SuiteRecords.h"
#include "SuiteWindowTest.h"
#include "TabPages.h"
#include "TestDatabase.h"
#include "TestRows.h"
#include "WindowCloser.h"
#include "frmHollimar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSet>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {
std::string text(const QString& s)
{
    return s.toStdString();
}
std::string place(const QRect& r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

bool framed(const QWidget* w)
{
    return w->frameGeometry() != w->geometry();
}

// Waits until the window manager has framed the window and the window has stopped moving.
void settle(QWidget* w)
{
    if (!QTest::qWaitForWindowExposed(w, 10000))
        return;
    if (!QTest::qWaitFor([w] { return framed(w); }, 6000))
        return;
    QRect last = w->frameGeometry();
    for (int still = 0, tries = 0; still < 4 && tries < 60; ++tries) {
        QTest::qWait(25);
        still = w->frameGeometry() == last ? still + 1 : 0;
        last = w->frameGeometry();
    }
}

bool popupOrMenu(const QWidget* w)
{
    return (w->windowFlags() & Qt::Popup) == Qt::Popup || w->windowType() == Qt::ToolTip;
}

// The width a combo box has for the text of its entry, as the style draws it there.
int comboTextRoom(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    int room = field.width() - 2;
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    return room;
}

int widestLine(const QFontMetrics& metrics, QString s)
{
    s.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int widest = 0;
    for (const QString& line : s.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

class RealDisplay : public SuiteWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run by run-on-x.sh on an X server";
        SuiteWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        records = std::make_unique<SuiteRecords>();
        prompts.onPrompt = [this](const PromptRequest& request) { checkPromptBox(request); };
        for (int i = 0; i < 20; ++i)
            modals.steps.push_back([this](QDialog& dialog) {
                settle(&dialog);
                checkTexts(&dialog, dialog.objectName());
                return int(QDialog::Rejected);
            });
        ConnectHollimarScreens();
    }

    QRect available(const QWidget* w) const { return w->screen()->availableGeometry(); }

    // The question as the desktop asks it: its box shown, framed by the window manager, and
    // looked at before the scripted answer is given.
    void checkPromptBox(const PromptRequest& request)
    {
        QWidget* parent = qobject_cast<QWidget*>(request.owner);
        if (!parent)
            parent = QApplication::activeWindow();
        const std::unique_ptr<QMessageBox> box(MakePromptBox(request, parent));
        box->show();
        settle(box.get());
        ++boxes;
        const QRect avail = available(box.get());
        const std::string what = text(request.title + QStringLiteral(": ") + request.text.left(60));
        EXPECT_TRUE(avail.contains(box->frameGeometry()))
            << what << ": the box " << place(box->frameGeometry()) << " is not inside " << place(avail);
        for (QAbstractButton* button : box->buttons()) {
            const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(avail.contains(at)) << what << ": the button " << text(button->text()) << " at "
                                            << place(at) << " is not on the screen " << place(avail);
        }
        box->hide();
    }

    // No visible combo box, label or summary line of the window shows its text cut, unless the
    // window already takes the screen's whole width.
    void checkTexts(QWidget* w, const QString& where)
    {
        if (w->frameGeometry().width() >= available(w).width())
            return;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisible() || c->window() != w || !c->visibleRegion().boundingRect().isValid())
                continue;
            const std::string at = text(where + QStringLiteral(": ") + c->objectName());
            if (qobject_cast<QComboBox*>(c) || qobject_cast<QLabel*>(c)) {
                // Not pushed out of sight sideways by a page that scrolls.
                EXPECT_GE(c->visibleRegion().boundingRect().width(), c->width())
                    << at << " is cut at the side of its page (" << c->visibleRegion().boundingRect().width() << " of "
                    << c->width() << " px show)";
            }
            if (auto* combo = qobject_cast<QComboBox*>(c); combo && !combo->isEditable()) {
                // Any of its entries is what it shows once picked; a longer one shows whole in
                // the open list.
                for (int i = 0; i < combo->count(); ++i) {
                    if (combo->itemText(i).size() > MaxFittedChars)
                        continue;
                    const int needs = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
                    EXPECT_LE(needs, comboTextRoom(combo)) << at << " shows \"" << text(combo->itemText(i))
                                                           << "\" cut (" << combo->width() << " px wide)";
                }
            } else if (auto* label = qobject_cast<QLabel*>(c)) {
                const bool rich = label->textFormat() == Qt::RichText ||
                                  (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
                if (label->wordWrap() || rich || label->text().isEmpty() || label->inherits("QToolTip"))
                    continue;
                const int needs = widestLine(label->fontMetrics(), label->text());
                EXPECT_LE(needs, label->contentsRect().width() - 2 * label->margin())
                    << at << " shows \"" << text(label->text()) << "\" cut (" << label->width() << " px wide)";
            } else if (auto* tree = qobject_cast<QTreeWidget*>(c); tree && tree->objectName() == "lvwInfo") {
                const int margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
                for (int row = 0; row < tree->topLevelItemCount(); ++row) {
                    const QTreeWidgetItem* item = tree->topLevelItem(row);
                    for (int column = 0; column < tree->columnCount(); ++column) {
                        const QFontMetrics metrics(item->font(column));
                        const int needs = metrics.horizontalAdvance(item->text(column)) + margin;
                        const int room = tree->visualItemRect(item).isValid() ? tree->columnWidth(column) : needs;
                        EXPECT_LE(needs, room) << at << " shows the line \"" << text(item->text(column)) << "\" cut";
                    }
                }
            }
        }
    }

    // The window as it opens and every page of its tabs.
    void checkTextsOnEveryPage(QWidget* w, const QString& name)
    {
        checkTexts(w, name);
        ForEachTabPage(w, name, [&](const QString& page) { checkTexts(w, page); }, 10);
    }

    // Every window but the main one goes; the shared ones, which are only hidden, are hidden.
    static void closeAllBut(QWidget* main)
    {
        CloseTopLevelWindows([main](QWidget* c) { return c != main; });
        for (QWidget* c : QApplication::topLevelWidgets())
            if (c != main && c->isVisible() && !popupOrMenu(c))
                c->hide();
    }

    // Closes the window, moved first to the point when one is given, with every window but the
    // main one; the frame's corner as it was closed, or nullopt for a window that keeps no place.
    static std::optional<QPoint> moveAndClose(QWidget* w, QWidget* main, std::optional<QPoint> to)
    {
        if (to) {
            w->move(*to);
            settle(w);
        }
        const QPoint closedAt = w->frameGeometry().topLeft();
        const QString name = w->objectName();
        w->close();
        closeAllBut(main);
        if (RegGetString(RegKey::FormPosition, name, QString()).isEmpty())
            return std::nullopt;
        return closedAt;
    }

    QList<QWidget*> newWindows()
    {
        QApplication::processEvents();
        QList<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !popupOrMenu(w) && !seen.contains(w)) {
                seen.insert(w);
                found << w;
            }
        }
        return found;
    }

    // Opens the window of that name on the records; it as shown and settled, or null when no
    // window of that name shows.
    QWidget* openWindow(const QString& name)
    {
        OpenScreen(name, records->argumentsOf(name));
        newWindows();
        for (QWidget* c : QApplication::topLevelWidgets())
            if (c->objectName() == name && c->isVisible()) {
                settle(c);
                return c;
            }
        return nullptr;
    }

    void checkNewWindow(QWidget* w, const QString& name)
    {
        settle(w);
        ++windows;
        const QRect avail = available(w);
        EXPECT_TRUE(avail.contains(w->frameGeometry()))
            << text(name) << ": the frame " << place(w->frameGeometry()) << " of a new window is not inside the screen's "
            << place(avail) << " (frame margins " << w->geometry().top() - w->frameGeometry().top() << ")";
        checkTextsOnEveryPage(w, name);
    }

    std::unique_ptr<SuiteRecords> records;
    ModalScript modals;
    QSet<QWidget*> seen;
    int windows = 0;
    int boxes = 0;
};
} // namespace

TEST_F(RealDisplay, EveryNewWindowIsFramedInsideTheScreenAndShowsItsTextsWhole)
{
    auto* main = new frmHollimar;
    main->Setup();
    main->show();
    for (QWidget* w : newWindows())
        checkNewWindow(w, QStringLiteral("frmHollimar"));
    for (const QString& name : RegisteredScreens()) {
        OpenScreen(name, records->argumentsOf(name));
        for (QWidget* w : newWindows())
            checkNewWindow(w, name + QStringLiteral(" ") + w->objectName());
        closeAllBut(main);
    }
    EXPECT_GT(windows, 25);
}

TEST_F(RealDisplay, AWindowClosedAndOpenedAgainComesBackWithItsFrameWhereItWas)
{
    auto* main = new frmHollimar;
    main->Setup();
    main->show();
    settle(main);
    newWindows();
    int reopened = 0;
    for (const QString& name : RegisteredScreens()) {
        OpenScreen(name, records->argumentsOf(name));
        const QList<QWidget*> opened = newWindows();
        QWidget* w = nullptr;
        for (QWidget* candidate : opened)
            if (candidate->objectName() == name)
                w = candidate;
        if (!w) {
            closeAllBut(main);
            continue;
        }
        // As it opened, then where a user drags it: a little off the corner of the screen.
        for (const bool drag : {false, true}) {
            settle(w);
            const std::optional<QPoint> closedAt =
                moveAndClose(w, main, drag ? std::optional(available(w).topLeft() + QPoint(37, 23)) : std::nullopt);
            if (!closedAt)
                break;
            w = openWindow(name);
            ASSERT_TRUE(w) << text(name) << " did not open again";
            ++reopened;
            EXPECT_EQ(w->frameGeometry().topLeft(), *closedAt)
                << text(name) << (drag ? " dragged" : " as it opened") << ": closed with its frame at "
                << closedAt->x() << "," << closedAt->y() << ", opened again at " << place(w->frameGeometry());
        }
        closeAllBut(main);
    }
    EXPECT_GT(reopened, 15);
}

TEST_F(RealDisplay, TheDailyUpdateOfABookThatCannotBeBroughtUpToDateShowsItsButtons)
{
    for (int i = 0; i < 27; ++i) {
        const int tenant = insertRow("Tenant", "IdTenant",
                                     {{"LastName", QStringLiteral("Vandermeulen-Okonkwo %1").arg(i)},
                                      {"FirstName", "Alexandrina"}, {"Status", "Current"}});
        insertRow("Lease", "IdLease",
                  {{"IdUnit", records->unit}, {"IdTenant", tenant}, {"Status", "Contracted"}, {"RentStatus", "OK"},
                   {"TermType", "Month(s)"}, {"Term", 12}, {"Rent", 900.0}, {"DateActive", "01/01/2024"},
                   {"DateNextDue", "next spring"}});
    }
    RunDailyUpdate();
    ASSERT_FALSE(prompts.requests.isEmpty());
    EXPECT_EQ(prompts.requests.last().title, DailyUpdateTitle);
    EXPECT_GT(boxes, 0);
}

TEST_F(RealDisplay, AWindowClosedMaximisedIsRestoredWithItsFrameOnTheScreenOrWhereItWas)
{
    auto* main = new frmHollimar;
    main->Setup();
    main->show();
    settle(main);
    newWindows();
    const auto closeMaximisedAndOpen = [&](QWidget* w, const QString& name) -> QWidget* {
        w->showMaximized();
        settle(w);
        w->close();
        closeAllBut(main);
        if (RegGetDword(RegKey::FormState, name, 0) == 0)
            return nullptr; // a window that does not keep its state
        w = openWindow(name);
        EXPECT_TRUE(w && w->isMaximized()) << text(name) << " did not open maximised again";
        if (w) {
            w->showNormal();
            settle(w);
        }
        return w;
    };
    int restored = 0;
    for (const QString& name : RegisteredScreens()) {
        QWidget* w = openWindow(name);
        if (!w || w->minimumSize() == w->maximumSize()) { // one that cannot be maximised
            closeAllBut(main);
            continue;
        }
        // Nothing stored: it was placed as a new window.
        if (!(w = closeMaximisedAndOpen(w, name)))
            continue;
        const QRect avail = available(w);
        EXPECT_TRUE(avail.contains(w->frameGeometry()))
            << text(name) << ": restored with its frame at " << place(w->frameGeometry()) << ", not inside "
            << place(avail);
        // A place stored at the screen's corner, where a frame placed as its inside loses its title bar.
        const std::optional<QPoint> normal = moveAndClose(w, main, avail.topLeft());
        if (!normal)
            continue;
        if (!(w = openWindow(name)) || !(w = closeMaximisedAndOpen(w, name)))
            continue;
        ++restored;
        EXPECT_EQ(w->frameGeometry().topLeft(), *normal)
            << text(name) << ": closed normal with its frame at " << normal->x() << "," << normal->y()
            << ", restored at " << place(w->frameGeometry());
        closeAllBut(main);
    }
    EXPECT_GT(restored, 15);
}
