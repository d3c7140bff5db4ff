#pragma once
// The database explorer: the buildings with their units as a tree (a unit is moved to another
// building by dragging it there; Delete removes the selected building or unit with its
// dependants), the linked files of the whole database, and, for the expert user, the SQL console.
#include "ScreenBase.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class DataBrowser;
class QDrag;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class ExplorerTree;

class frmDBExplorer : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit frmDBExplorer(QWidget* parent = nullptr);
    ~frmDBExplorer() override;

    void NotifyUpdate(int dbType, int Action, int Id) override;

    QTreeWidget* Tree() const;
    DataBrowser* Console() const { return m_ucDB; }
    QWidget* LinkedFiles() const { return m_ucFOB; }
    QTabWidget* Tabs() const { return m_tab1; }
    // The command buttons: 0 HELP, 1 CLOSE.
    QPushButton* cmdAction(int index) const;
    void RunCommand(const QString& tag);

    // The node of a key ("root", "unclaimed", "b+<id>", "u+<id>"); nullptr when there is none.
    QTreeWidgetItem* FindNode(const QString& key) const;
    static QString NodeKey(const QTreeWidgetItem* node);
    // The picture key a node shows ("FOLDEROPEN", "FOLDERCLOSED", "BUILDING", "UNIT").
    static QString NodePicture(const QTreeWidgetItem* node);
    // The node a dragged unit would now be dropped on; nullptr when a drop would do nothing.
    QTreeWidgetItem* DropHighlight() const { return m_dropHighlight; }
    bool IsAutoScrolling() const;
    QString SelectedKey() const { return m_selectedKey; }

    // Runs a drag once it has begun; the desktop's drag loop unless replaced (tests play the user's
    // moves and the drop there).
    using DragRunner = std::function<void(QDrag& drag)>;
    static DragRunner SetDragRunner(DragRunner runner);
    // Makes the panel of the "Files and Pictures" tab. The panel is told ShowAll = True and its
    // Refresh slot is called when the window opens and after every change of linked files.
    using PanelFactory = std::function<QWidget*(QWidget* parent)>;
    static PanelFactory SetLinkedFilesPanelFactory(PanelFactory factory);

    // The mime type a dragged unit travels under.
    static QString UnitMimeType();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class ExplorerTree;
    enum NodeKindValue { OtherNode = 0, BuildingNode = 1, UnitNode = 2 };

    void RefreshTree();
    void LoadBuildings();
    void LoadUnits();
    void ensureFolders();
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                             const QString& picture);
    void setPicture(QTreeWidgetItem* node, const QString& picture);
    bool NodeExists(const QString& key) const { return FindNode(key) != nullptr; }
    static int NodeKind(const QTreeWidgetItem* node);
    static int NodeId(const QTreeWidgetItem* node);
    void setDropHighlight(QTreeWidgetItem* node);

    // Tree events.
    void treeMousePress(const QPoint& pos);
    void treeMouseMove(const QPoint& pos, Qt::MouseButtons buttons);
    void treeMouseRelease();
    bool treeDragOver(const QPoint& pos);
    void treeDrop();
    void treeDeleteKey();
    void timerTick();
    void endDrag();

    ExplorerTree* m_trv = nullptr;
    QWidget* m_fraTrv = nullptr;
    QWidget* m_ucFOB = nullptr;
    DataBrowser* m_ucDB = nullptr;
    QTabWidget* m_tab1 = nullptr;
    QTimer* m_tmr = nullptr;
    QList<QPushButton*> m_cmdAction;

    QTreeWidgetItem* m_dragNode = nullptr;
    int m_dragKind = OtherNode;
    QTreeWidgetItem* m_lastOver = nullptr;
    QTreeWidgetItem* m_dropHighlight = nullptr;
    QPoint m_lastPos;
    int m_scrollDirection = 0;
    bool m_dragging = false;
    QString m_selectedKey;
};
