// The database explorer on a new database: the tree it builds, units dragged between buildings
// (with the drag played as the desktop would deliver it), deletion from the tree, its tabs.
#include "ScreenTestSupport.h"

#include "DataBrowser.h"
#include "ScreenRegistry.h"
#include "ShellScreens.h"
#include "frmConfig.h"
#include "frmDBExplorer.h"
#include "frmPreferences.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QStyle>
#include <QImage>
#include <QTreeWidget>

namespace {
// Stands in for the linked-files panel: counts its refreshes.
class FakeFilesPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ShowAll MEMBER showAll)
public:
    using QWidget::QWidget;
    bool showAll = false;
    int refreshes = 0;
public slots:
    void Refresh() { ++refreshes; }
};

class DbExplorerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Transaction tx; // one write to the disk for the whole fixture
        oak = InsertRow("Building", "IdBuilding", {{"Address", "12 Oak St"}});
        elm = InsertRow("Building", "IdBuilding", {{"Address", "5 Elm Ave"}});
        pine = InsertRow("Building", "IdBuilding", {{"Address", "9 Pine Rd"}});
        oak1a = InsertRow("Unit", "IdUnit", {{"IdBuilding", oak}, {"Unit", "1A"}});
        oak1b = InsertRow("Unit", "IdUnit", {{"IdBuilding", oak}, {"Unit", "1B"}});
        elmOnly = InsertRow("Unit", "IdUnit", {{"IdBuilding", elm}, {"Unit", "Only"}});
        lost = InsertRow("Unit", "IdUnit", {{"IdBuilding", 987654}, {"Unit", "Lost"}});
        event1a = InsertRow("AutoEvent", "IdAutoEvent", {{"IdBuilding", oak}, {"IdUnit", oak1a}});
        trans1a = InsertRow("Transactions", "IdTransaction", {{"IdBuilding", oak}, {"IdUnit", oak1a}});
        trans1b = InsertRow("Transactions", "IdTransaction", {{"IdBuilding", oak}, {"IdUnit", oak1b}});
        transLost = InsertRow("Transactions", "IdTransaction", {{"IdBuilding", 987654}, {"IdUnit", lost}});
        ASSERT_TRUE(tx.commit());
    }

    frmDBExplorer* open()
    {
        auto* w = new frmDBExplorer;
        w->resize(500, 700);
        w->show();
        w->Tree()->expandAll();
        QCoreApplication::processEvents();
        return w;
    }
    static QString key(const char* kind, int id) { return QString("%1+%2").arg(kind).arg(id); }
    static QTreeWidgetItem* node(frmDBExplorer* w, const QString& key)
    {
        QTreeWidgetItem* found = w->FindNode(key);
        EXPECT_NE(found, nullptr) << key.toStdString();
        return found;
    }
    static QStringList childTexts(QTreeWidgetItem* parent)
    {
        QStringList texts;
        for (int i = 0; parent && i < parent->childCount(); ++i)
            texts << parent->child(i)->text(0);
        return texts;
    }
    static int buildingOf(int idUnit)
    {
        return value("SELECT IdBuilding FROM Unit WHERE IdUnit = ?", {idUnit}).toInt();
    }

    // Presses on one node, moves with the button held and, when a drag begins, delivers its
    // moves and the drop on the other node. Returns whether a drag began.
    bool drag(frmDBExplorer* w, QTreeWidgetItem* from, QTreeWidgetItem* to,
              const std::function<void(QWidget* viewport, const QMimeData*)>& during = {})
    {
        QTreeWidget* tree = w->Tree();
        QWidget* viewport = tree->viewport();
        const QPoint start = tree->visualItemRect(from).center();
        const QPoint end = tree->visualItemRect(to).center();
        bool began = false;
        const auto previous = frmDBExplorer::SetDragRunner([&](QDrag& d) {
            began = true;
            QDragEnterEvent enter(start, Qt::MoveAction, d.mimeData(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &enter);
            if (during)
                during(viewport, d.mimeData());
            QDragMoveEvent move(end, Qt::MoveAction, d.mimeData(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &move);
            QDropEvent drop(QPointF(end), Qt::MoveAction, d.mimeData(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &drop);
        });
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        const QPoint moved = start + QPoint(QApplication::startDragDistance() + 2, 0);
        QMouseEvent held(QEvent::MouseMove, QPointF(moved), QPointF(viewport->mapToGlobal(moved)),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &held);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
        frmDBExplorer::SetDragRunner(previous);
        return began;
    }

    int oak = 0, elm = 0, pine = 0;
    int oak1a = 0, oak1b = 0, elmOnly = 0, lost = 0;
    int event1a = 0, trans1a = 0, trans1b = 0, transLost = 0;
};

TEST_F(DbExplorerTest, TheTreeListsBuildingsWithTheirUnitsAndUnclaimedUnits)
{
    InsertRow("Unit", "IdUnit", {{"IdBuilding", pine}, {"Unit", DbValue()}});
    InsertRow("Unit", "IdUnit", {{"IdBuilding", pine}, {"Unit", ""}});
    auto* w = new frmDBExplorer;
    EXPECT_EQ(w->windowTitle(), "Moravex Database Explorer");
    QTreeWidget* tree = w->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QTreeWidgetItem* unclaimed = tree->topLevelItem(1);
    EXPECT_EQ(frmDBExplorer::NodeKey(root), "root");
    EXPECT_EQ(root->text(0), "Buildings");
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(frmDBExplorer::NodePicture(root), "FOLDEROPEN");
    EXPECT_EQ(frmDBExplorer::NodeKey(unclaimed), "unclaimed");
    EXPECT_EQ(unclaimed->text(0), "Unclaimed");
    EXPECT_FALSE(unclaimed->isExpanded());
    EXPECT_EQ(frmDBExplorer::NodePicture(unclaimed), "FOLDERCLOSED");

    EXPECT_EQ(childTexts(root), (QStringList{"12 Oak St", "5 Elm Ave", "9 Pine Rd"}));
    EXPECT_EQ(frmDBExplorer::NodeKey(root->child(0)), key("b", oak));
    EXPECT_EQ(frmDBExplorer::NodePicture(root->child(0)), "BUILDING");
    EXPECT_EQ(childTexts(root->child(0)), (QStringList{"Unit 1A", "Unit 1B"}));
    EXPECT_EQ(frmDBExplorer::NodeKey(root->child(0)->child(1)), key("u", oak1b));
    EXPECT_EQ(frmDBExplorer::NodePicture(root->child(0)->child(1)), "UNIT");
    // Buildings and units show pictures of their own, not the folder and page of a file tree.
    const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    const QImage building = image(root->child(0)->icon(0));
    const QImage unit = image(root->child(0)->child(1)->icon(0));
    EXPECT_NE(building, unit);
    for (const QStyle::StandardPixmap folderOrPage :
         {QStyle::SP_DirHomeIcon, QStyle::SP_DirClosedIcon, QStyle::SP_FileIcon}) {
        EXPECT_NE(building, image(w->style()->standardIcon(folderOrPage)));
        EXPECT_NE(unit, image(w->style()->standardIcon(folderOrPage)));
    }
    EXPECT_EQ(childTexts(root->child(2)), (QStringList{"Unit ", "Unlabeled Unit"}));
    EXPECT_EQ(childTexts(unclaimed), QStringList{"Unit Lost"});

    root->setExpanded(false);
    EXPECT_EQ(frmDBExplorer::NodePicture(root), "FOLDERCLOSED");
    root->setExpanded(true);
    EXPECT_EQ(frmDBExplorer::NodePicture(root), "FOLDEROPEN");
    delete w;
}

TEST_F(DbExplorerTest, WithoutBuildingsTheTreeIsEmptyButUnitsStillShow)
{
    exec("DELETE FROM Building");
    exec("DELETE FROM Unit");
    auto* empty = new frmDBExplorer;
    EXPECT_EQ(empty->Tree()->topLevelItemCount(), 0);
    delete empty;

    InsertRow("Unit", "IdUnit", {{"IdBuilding", oak}, {"Unit", "Orphan"}});
    auto* w = new frmDBExplorer;
    ASSERT_EQ(w->Tree()->topLevelItemCount(), 2);
    EXPECT_EQ(w->Tree()->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(childTexts(w->FindNode("unclaimed")), QStringList{"Unit Orphan"});
    delete w;
}

TEST_F(DbExplorerTest, AUnitDraggedToAnotherBuildingMovesWithItsEventsAndTransactions)
{
    frmDBExplorer* w = open();
    NoticeRecorder log;
    prompts.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(drag(w, node(w, key("u", oak1a)), node(w, key("b", elm))));

    ASSERT_EQ(prompts.requests.size(), 1);
    const PromptRequest& question = prompts.requests[0];
    EXPECT_EQ(question.title, "Verify Move");
    EXPECT_EQ(question.kind, PromptKind::Information);
    EXPECT_EQ(question.buttons, PromptButtons::YesNo);
    EXPECT_TRUE(question.text.startsWith(
        "You are about to move a unit from one building to a different one.\r\n\r\n"));
    EXPECT_TRUE(question.text.endsWith("\r\n\r\nAre you sure you want to continue?"));

    EXPECT_EQ(buildingOf(oak1a), elm);
    EXPECT_EQ(value("SELECT IdBuilding FROM AutoEvent WHERE IdAutoEvent = ?", {event1a}).toInt(), elm);
    EXPECT_EQ(value("SELECT IdBuilding FROM Transactions WHERE IdTransaction = ?", {trans1a}).toInt(), elm);
    EXPECT_EQ(value("SELECT IdBuilding FROM Transactions WHERE IdTransaction = ?", {trans1b}).toInt(), oak);
    EXPECT_EQ(buildingOf(oak1b), oak);
    // The building that now has two units is a multi-unit building; the one left is not changed.
    EXPECT_TRUE(value("SELECT Multi FROM Building WHERE IdBuilding = ?", {elm}).toBool());
    EXPECT_FALSE(value("SELECT Multi FROM Building WHERE IdBuilding = ?", {oak}).toBool());
    EXPECT_EQ(log.notices, (QList<Notice>{{29, 1, 0}, {19, 1, 0}, {10, 1, 0}}));
    EXPECT_EQ(w->FindNode(key("u", oak1a))->parent(), w->FindNode(key("b", elm)));
    EXPECT_EQ(childTexts(w->FindNode(key("b", oak))), QStringList{"Unit 1B"});
    EXPECT_EQ(w->DropHighlight(), nullptr);
}

TEST_F(DbExplorerTest, AnUnclaimedUnitDraggedOntoABuildingIsClaimedAtOnceWhenMovesAreNotConfirmed)
{
    ConfirmMoves = false;
    exec("UPDATE Building SET Multi = 1 WHERE IdBuilding = ?", {oak});
    frmDBExplorer* w = open();
    NoticeRecorder log;
    ASSERT_TRUE(drag(w, node(w, key("u", lost)), node(w, key("b", pine))));
    EXPECT_TRUE(prompts.requests.isEmpty());
    EXPECT_EQ(buildingOf(lost), pine);
    EXPECT_EQ(value("SELECT IdBuilding FROM Transactions WHERE IdTransaction = ?", {transLost}).toInt(),
              pine);
    // One unit is not several.
    EXPECT_FALSE(value("SELECT Multi FROM Building WHERE IdBuilding = ?", {pine}).toBool());
    EXPECT_EQ(log.notices.size(), 3);
    EXPECT_EQ(w->FindNode(key("u", lost))->parent(), w->FindNode(key("b", pine)));
    EXPECT_EQ(w->FindNode("unclaimed")->childCount(), 0);
}

TEST_F(DbExplorerTest, AnsweringNoMovesNothing)
{
    frmDBExplorer* w = open();
    NoticeRecorder log;
    prompts.answers = {PromptAnswer::No};
    ASSERT_TRUE(drag(w, node(w, key("u", oak1a)), node(w, key("b", elm))));
    EXPECT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(buildingOf(oak1a), oak);
    EXPECT_TRUE(log.notices.isEmpty());
    EXPECT_EQ(w->FindNode(key("u", oak1a))->parent(), w->FindNode(key("b", oak)));
}

TEST_F(DbExplorerTest, AFailedMoveIsUndoneWholeAndSaysSo)
{
    ConfirmMoves = false;
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON Transactions BEGIN SELECT RAISE(ABORT, 'injected failure'); "
         "END");
    frmDBExplorer* w = open();
    NoticeRecorder log;
    ASSERT_TRUE(drag(w, node(w, key("u", oak1a)), node(w, key("b", elm))));

    // The unit and its automatic event were written before the transactions failed; all is undone.
    EXPECT_EQ(buildingOf(oak1a), oak);
    EXPECT_EQ(value("SELECT IdBuilding FROM AutoEvent WHERE IdAutoEvent = ?", {event1a}).toInt(), oak);
    EXPECT_EQ(value("SELECT IdBuilding FROM Transactions WHERE IdTransaction = ?", {trans1a}).toInt(), oak);
    EXPECT_FALSE(value("SELECT Multi FROM Building WHERE IdBuilding = ?", {elm}).toBool());
    EXPECT_TRUE(log.notices.isEmpty());
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(prompts.requests[0].kind, PromptKind::Critical);
    EXPECT_TRUE(prompts.requests[0].text.contains("could not be moved"));
    EXPECT_TRUE(prompts.requests[0].text.contains("injected failure"));
    EXPECT_EQ(w->FindNode(key("u", oak1a))->parent(), w->FindNode(key("b", oak)));
    EXPECT_FALSE(db_InTransaction());
}

TEST_F(DbExplorerTest, DropsAnywhereButOnAnotherBuildingDoNothing)
{
    ConfirmMoves = false;
    frmDBExplorer* w = open();
    NoticeRecorder log;
    const QString targets[] = {"root", "unclaimed", key("u", elmOnly), key("b", oak) /* its own building */};
    for (const QString& target : targets) {
        ASSERT_TRUE(drag(w, node(w, key("u", oak1a)), node(w, target))) << target.toStdString();
        EXPECT_EQ(buildingOf(oak1a), oak) << target.toStdString();
    }
    EXPECT_TRUE(log.notices.isEmpty());
    EXPECT_TRUE(prompts.requests.isEmpty());
}

TEST_F(DbExplorerTest, OnlyUnitsCanBeDragged)
{
    ConfirmMoves = false;
    frmDBExplorer* w = open();
    for (const QString& from : {key("b", oak), QString("root"), QString("unclaimed")})
        EXPECT_FALSE(drag(w, node(w, from), node(w, key("b", elm)))) << from.toStdString();
    EXPECT_EQ(buildingOf(elmOnly), elm);
    EXPECT_EQ(w->FindNode(key("b", oak))->parent(), w->FindNode("root"));
}

TEST_F(DbExplorerTest, DraggingNearTheTopOrBottomScrollsTheTree)
{
    {
        Transaction tx;
        for (int i = 0; i < 60; ++i)
            InsertRow("Unit", "IdUnit",
                      {{"IdBuilding", pine}, {"Unit", QString("P%1").arg(i, 2, 10, QChar('0'))}});
        ASSERT_TRUE(tx.commit());
    }
    ConfirmMoves = false;
    frmDBExplorer* w = open();
    QTreeWidget* tree = w->Tree();
    bool nearBottom = false, nearTop = false, inMiddle = true;
    int scrolled = -1;
    drag(w, node(w, key("u", oak1a)), node(w, "root"), [&](QWidget* viewport, const QMimeData* data) {
        const int h = viewport->height();
        QDragMoveEvent bottom(QPoint(20, h - 3), Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &bottom);
        nearBottom = w->IsAutoScrolling();
        const int before = tree->verticalScrollBar()->value();
        QTest::qWait(450); // two ticks of the drag timer
        scrolled = tree->verticalScrollBar()->value() - before;
        QDragMoveEvent middle(QPoint(20, h / 2), Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &middle);
        inMiddle = w->IsAutoScrolling();
        QDragMoveEvent top(QPoint(20, 2), Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &top);
        nearTop = w->IsAutoScrolling();
    });
    EXPECT_TRUE(nearBottom);
    EXPECT_GT(scrolled, 0);
    EXPECT_FALSE(inMiddle);
    EXPECT_TRUE(nearTop);
    EXPECT_FALSE(w->IsAutoScrolling()); // the drop stops it
}

TEST_F(DbExplorerTest, DeleteRemovesTheSelectedBuildingOrUnitButNeverAFolder)
{
    frmDBExplorer* w = open();
    QTreeWidget* tree = w->Tree();
    for (const char* folder : {"root", "unclaimed"}) {
        tree->setCurrentItem(w->FindNode(folder));
        QTest::keyClick(tree, Qt::Key_Delete);
    }
    EXPECT_TRUE(prompts.requests.isEmpty());
    EXPECT_EQ(tree->topLevelItemCount(), 2);

    tree->setCurrentItem(w->FindNode(key("u", oak1b)));
    EXPECT_EQ(w->SelectedKey(), key("u", oak1b));
    prompts.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_FALSE(prompts.requests.isEmpty());
    EXPECT_EQ(value("SELECT Count(*) FROM Unit WHERE IdUnit = ?", {oak1b}).toInt(), 0);
    EXPECT_EQ(w->FindNode(key("u", oak1b)), nullptr);
    EXPECT_EQ(childTexts(w->FindNode(key("b", oak))), QStringList{"Unit 1A"});
    EXPECT_EQ(w->SelectedKey(), "");

    // Answering No keeps the building.
    prompts.requests.clear();
    tree->setCurrentItem(w->FindNode(key("b", pine)));
    prompts.answers = {PromptAnswer::No};
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(prompts.requests.size(), 1);
    EXPECT_NE(w->FindNode(key("b", pine)), nullptr);
    EXPECT_EQ(value("SELECT Count(*) FROM Building WHERE IdBuilding = ?", {pine}).toInt(), 1);
}

// A node the user clicked and unhighlighted again by a Ctrl+click is no longer chosen: Delete
// removes nothing, though the node keeps the focus frame.
TEST_F(DbExplorerTest, DeleteRemovesNothingOnceTheHighlightIsGone)
{
    frmDBExplorer* w = open();
    QTreeWidget* tree = w->Tree();
    QTreeWidgetItem* building = node(w, key("b", pine));
    const QPoint at = tree->visualItemRect(building).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(building->isSelected());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_TRUE(tree->selectedItems().isEmpty());
    ConfirmDelete = false;
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(value("SELECT Count(*) FROM Building WHERE IdBuilding = ?", {pine}).toInt(), 1);
    EXPECT_NE(w->FindNode(key("b", pine)), nullptr);
}

TEST_F(DbExplorerTest, TheConsoleTabNeedsExpertMode)
{
    ExpertMode = false;
    auto* plain = new frmDBExplorer;
    EXPECT_EQ(plain->Tabs()->tabText(2), "Data Manipulation");
    EXPECT_FALSE(plain->Tabs()->isTabEnabled(2));
    EXPECT_TRUE(plain->Tabs()->isTabEnabled(1));
    delete plain;

    ExpertMode = true;
    frmDBExplorer* w = open();
    EXPECT_TRUE(w->Tabs()->isTabEnabled(2));
    w->Tabs()->setCurrentIndex(2);
    EXPECT_TRUE(w->Console()->isVisible());
    EXPECT_TRUE(w->Console()->IsConnected());
    EXPECT_EQ(w->Console()->GetConnection(), &DbConnection());
}

TEST_F(DbExplorerTest, TheLinkedFilesPanelListsEverythingAndFollowsFileChanges)
{
    FakeFilesPanel* panel = nullptr;
    const auto previous = frmDBExplorer::SetLinkedFilesPanelFactory([&](QWidget* parent) {
        panel = new FakeFilesPanel(parent);
        return panel;
    });
    frmDBExplorer* w = open();
    frmDBExplorer::SetLinkedFilesPanelFactory(previous);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(w->LinkedFiles(), panel);
    EXPECT_TRUE(panel->showAll);
    EXPECT_EQ(panel->refreshes, 1);
    BroadcastNotifyUpdate(26, 1, 0);
    EXPECT_EQ(panel->refreshes, 2);
    // Changes of buildings and units elsewhere do not rebuild the tree.
    exec("UPDATE Building SET Address = 'Renamed' WHERE IdBuilding = ?", {oak});
    BroadcastNotifyUpdate(28, 1, 0);
    EXPECT_EQ(panel->refreshes, 2);
    EXPECT_EQ(w->FindNode(key("b", oak))->text(0), "12 Oak St");
}

TEST_F(DbExplorerTest, TheMainWindowCommandsOpenOneWindowEach)
{
    RegisterShellScreens();
    for (const char* name : {"frmConfig", "frmPreferences", "frmDBExplorer"}) {
        QObject* first = nullptr;
        QObject* second = nullptr;
        ASSERT_TRUE(OpenScreen(name, {}, &first)) << name;
        ASSERT_TRUE(OpenScreen(name, {}, &second)) << name;
        ASSERT_NE(first, nullptr) << name;
        EXPECT_EQ(first, second) << name;
        EXPECT_EQ(first->objectName(), name);
        EXPECT_TRUE(qobject_cast<QWidget*>(first)->isVisible()) << name;
    }
    ClearScreens();
}
} // namespace

#include "DbExplorerTest.moc"

TEST_F(DbExplorerTest, AFirstOpeningShowsAllThreeTabsCentredOverTheOwner)
{
    QWidget owner;
    owner.setGeometry(50, 40, 1000, 800);
    owner.show();
    auto* w = new frmDBExplorer(&owner);
    w->show();
    QCoreApplication::processEvents();
    QTabBar* tabs = w->Tabs()->tabBar();
    EXPECT_GE(tabs->width(), tabs->sizeHint().width()) << "no tab hides behind the scroll arrows";
    EXPECT_GE(w->width(), w->sizeHint().width());
    EXPECT_LE((w->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 20)
        << "centred, give or take the growth of the first layout";
    delete w;
}
