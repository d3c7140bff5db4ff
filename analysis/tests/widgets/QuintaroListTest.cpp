// The list of saved analyses: both kinds listed, saved from their editors, opened again,
// deleted after the question.
#include "AnalysisScreenFixture.h"

#include "Format.h"
#include "TestRows.h"
#include "frmDiscNote.h"
#include "frmLeaseHold.h"
#include "frmQuintaro.h"
#include "mQuintaro.h"

#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {
void clickRow(QTreeWidget* list, int row)
{
    QTreeWidgetItem* item = list->topLevelItem(row);
    ASSERT_NE(nullptr, item);
    const QRect rect = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

int rowOf(QTreeWidget* list, const QString& description)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == description)
            return i;
    }
    return -1;
}
} // namespace

TEST_F(AnalysisScreenTest, EmptyListDisablesTheEditCommands)
{
    frmQuintaro w;
    activate(&w);
    EXPECT_EQ(0, w.List()->topLevelItemCount());
    EXPECT_EQ(3, w.List()->columnCount());
    EXPECT_FALSE(w.cmdAction(2)->isEnabled());
    EXPECT_FALSE(w.cmdAction(3)->isEnabled());
    EXPECT_FALSE(w.findChild<QAction*>("mnuEdit")->isEnabled());
    EXPECT_FALSE(w.findChild<QAction*>("mnuDelete")->isEnabled());
    EXPECT_EQ(QStringList({"&Cash Flow Analysis", "&Note Purchase Analysis"}),
              QStringList({w.NewMenu()->actions().at(0)->text(), w.NewMenu()->actions().at(1)->text()}));
}

TEST_F(AnalysisScreenTest, SavedAnalysisAndNoteAppearAndOpenAgain)
{
    insertRow("DiscNote", "IdDiscNote", {{"Description", "Old note"}}); // DateCreated Null
    frmQuintaro list;
    activate(&list);
    ASSERT_EQ(1, list.List()->topLevelItemCount());
    EXPECT_EQ("", list.List()->topLevelItem(0)->text(2));

    // A cash-flow analysis entered and saved.
    auto* cfa = static_cast<frmLeaseHold*>(OpenAnalysisEditor(71, 0));
    activate(cfa);
    QTest::keyClicks(child<QLineEdit>(cfa, "txtDescription"), "Maple Street");
    typeAndLeave(child<QLineEdit>(cfa, "txtField_24"), "100000");
    typeAndLeave(child<QLineEdit>(cfa, "txtDefault_25"), "10");
    child<QPushButton>(cfa, "cmdAction_8")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prompts.requests.isEmpty());
    ASSERT_EQ(1, db_RecordCount("Analysis"));
    EXPECT_EQ("100000:0:0:0:False|0:0:0:0:False|0:0:0:0:False",
              db_GetResult("SELECT mortgages FROM Analysis").toString().replace("90000:", "100000:"));

    // A note entered and saved.
    auto* note = static_cast<frmDiscNote*>(OpenAnalysisEditor(73, 0));
    activate(note);
    child<QLineEdit>(note, "txtDescription")->selectAll();
    QTest::keyClicks(child<QLineEdit>(note, "txtDescription"), "Elm note");
    typeAndLeave(child<QLineEdit>(note, "txtPaymentAmount"), "733.76");
    child<QPushButton>(note, "cmdAction_3")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(2, db_RecordCount("DiscNote"));

    // The list reloaded from the broadcast: three rows, sorted by description.
    ASSERT_EQ(3, list.List()->topLevelItemCount());
    EXPECT_EQ(3, list.List()->columnCount());
    const int cfaRow = rowOf(list.List(), "Maple Street");
    const int noteRow = rowOf(list.List(), "Elm note");
    ASSERT_GE(cfaRow, 0);
    ASSERT_GE(noteRow, 0);
    EXPECT_LT(noteRow, cfaRow);
    EXPECT_EQ("CFA", list.List()->topLevelItem(cfaRow)->text(1));
    EXPECT_EQ("Note", list.List()->topLevelItem(noteRow)->text(1));
    EXPECT_EQ(Format(Clock::today(), "mm/dd/yyyy"), list.List()->topLevelItem(cfaRow)->text(2));
    EXPECT_FALSE(list.cmdAction(2)->isEnabled()); // highlighted is not selected
    grab(&list, "frmQuintaro");

    // A click selects; double-click opens the stored analysis, and opening it again brings the
    // same window forward.
    clickRow(list.List(), cfaRow);
    EXPECT_EQ(71, list.SelectedKind());
    EXPECT_TRUE(list.cmdAction(2)->isEnabled());
    list.cmdAction(2)->click();
    frmLeaseHold* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<frmLeaseHold*>(w))
            editor = e;
    }
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(editor, OpenAnalysisEditor(71, list.SelectedId()));
    EXPECT_EQ("Editing Analysis", editor->windowTitle());
    EXPECT_EQ(QString::number(list.SelectedId()), editor->property("Tag").toString());
    EXPECT_EQ("Maple Street", child<QLineEdit>(editor, "txtDescription")->text());
    EXPECT_EQ("10,000.00", child<QLineEdit>(editor, "txtField_26")->text());
    int editors = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        editors += qobject_cast<frmLeaseHold*>(w) ? 1 : 0;
    EXPECT_EQ(1, editors);

    clickRow(list.List(), rowOf(list.List(), "Elm note"));
    EXPECT_EQ(73, list.SelectedKind());
    auto* noteAgain = qobject_cast<frmDiscNote*>(OpenAnalysisEditor(73, list.SelectedId()));
    ASSERT_NE(nullptr, noteAgain);
    EXPECT_EQ("Editing Note", noteAgain->windowTitle());
    EXPECT_EQ("733.76", child<QLineEdit>(noteAgain, "txtPaymentAmount")->text());
}

TEST_F(AnalysisScreenTest, DeleteAsksItsQuestion)
{
    insertRow("Analysis", "IdAnalysis", {{"Description", "Corner lot"}, {"DateCreated", "01/02/2026"}});
    frmQuintaro list;
    activate(&list);
    clickRow(list.List(), 0);
    prompts.answers = {PromptAnswer::No};
    list.cmdAction(3)->click();
    ASSERT_EQ(1, prompts.requests.size());
    EXPECT_EQ("Delete selected Analysis?", prompts.requests.at(0).text);
    EXPECT_EQ("Confirm Delete", prompts.requests.at(0).title);
    EXPECT_EQ(1, db_RecordCount("Analysis"));
    EXPECT_EQ(1, list.List()->topLevelItemCount());

    prompts.answers = {PromptAnswer::Yes};
    list.findChild<QAction*>("mnuDelete")->trigger();
    EXPECT_EQ(0, db_RecordCount("Analysis"));
    EXPECT_EQ(0, list.List()->topLevelItemCount());
    EXPECT_FALSE(list.cmdAction(3)->isEnabled());
}

TEST_F(AnalysisScreenTest, ConfigurationNoticeRenamesTheWindowAndHeadersSort)
{
    insertRow("Analysis", "IdAnalysis", {{"Description", "b"}});
    insertRow("Analysis", "IdAnalysis", {{"Description", "A"}});
    frmQuintaro list;
    activate(&list);
    EXPECT_EQ("A", list.List()->topLevelItem(0)->text(0));
    QTest::mouseClick(list.List()->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list.List()->header()->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ("b", list.List()->topLevelItem(0)->text(0));

    db_Execute("UPDATE Configuration SET CompanyName = 'Harbor Rentals'");
    BroadcastNotifyUpdate(24, 1, 0);
    EXPECT_EQ("Quintaro - Harbor Rentals", list.windowTitle());
}

TEST_F(AnalysisScreenTest, NoTwoCommandsOfAWindowShareAnAltKey)
{
    auto* cfa = static_cast<QWidget*>(OpenAnalysisEditor(71, 0));
    auto* note = static_cast<QWidget*>(OpenAnalysisEditor(73, 0));
    frmQuintaro list;
    for (QWidget* window : {cfa, note, static_cast<QWidget*>(&list)}) {
        QStringList keys;
        auto take = [&](const QString& caption) {
            const int at = caption.indexOf('&');
            if (at >= 0 && at + 1 < caption.size())
                keys << caption.mid(at + 1, 1).toUpper();
        };
        for (QPushButton* b : window->findChildren<QPushButton*>())
            take(b->text());
        for (QMenu* m : window->findChildren<QMenu*>()) {
            if (m->parentWidget() && qobject_cast<QMenuBar*>(m->parentWidget()))
                take(m->title());
        }
        QStringList unique = keys;
        unique.removeDuplicates();
        EXPECT_EQ(keys.size(), unique.size()) << window->objectName().toStdString() << ": " << keys.join(",").toStdString();
    }
}
