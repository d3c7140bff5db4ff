#include "frmDBExplorer.h"

#include "HighlightedItem.h"
#include "HostedPanels.h"

#include "CommandButtons.h"
#include "DataBrowser.h"
#include "Database.h"
#include "Deletion.h"
#include "Globals.h"
#include "Preferences.h"
#include "Prompt.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "Shell.h"
#include "Twips.h"
#include "UnitMove.h"
#include "WindowPositions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QPainter>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <utility>

namespace {
constexpr int KeyRole = Qt::UserRole;
constexpr int PictureRole = Qt::UserRole + 1;
constexpr int HelpContextId = 2110;
constexpr int EdgeTwips = 400;

const QString kRoot = QStringLiteral("root");
const QString kUnclaimed = QStringLiteral("unclaimed");

frmDBExplorer::DragRunner g_dragRunner;
frmDBExplorer::PanelFactory g_panelFactory;

// A house for a building and a door for a unit, drawn here: the desktop's icon themes have
// folders and pages but nothing a landlord reads as a building.
QIcon drawnIcon(bool building)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    if (building) {
        p.setBrush(QColor(170, 70, 50));
        p.drawPolygon(QPolygon({QPoint(2, 15), QPoint(16, 3), QPoint(30, 15)}));
        p.setBrush(QColor(235, 215, 170));
        p.drawRect(6, 15, 20, 15);
        p.setBrush(QColor(110, 80, 50));
        p.drawRect(14, 21, 5, 9);
    } else {
        p.setBrush(QColor(200, 220, 240));
        p.drawRect(6, 3, 20, 27);
        p.setBrush(QColor(110, 80, 50));
        p.drawRect(12, 14, 8, 16);
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(10, 6, 12, 5);
    }
    return QIcon(pm);
}

QIcon pictureIcon(const QWidget* w, const QString& picture)
{
    QStyle* style = w->style();
    if (picture == QLatin1String("FOLDEROPEN"))
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    if (picture == QLatin1String("FOLDERCLOSED"))
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    if (picture == QLatin1String("BUILDING"))
        return drawnIcon(true);
    if (picture == QLatin1String("UNIT"))
        return drawnIcon(false);
    return style->standardIcon(QStyle::SP_FileIcon);
}

QString unitText(const DbValue& unit)
{
    if (unit.isNull())
        return QStringLiteral("Unit ");
    const QString text = unit.toString();
    return text.isEmpty() ? QStringLiteral("Unlabeled Unit") : QStringLiteral("Unit ") + text;
}

// The key with its second character (the confirmation mark) replaced.
QString markedKey(const QString& key, QChar mark)
{
    QString marked = key;
    if (marked.size() > 1)
        marked[1] = mark;
    return marked;
}

QString moveQuestion()
{
    return QStringLiteral(
        "You are about to move a unit from one building to a different one.\r\n"
        "\r\n"
        "This will also cause all items and transactions related to that unit to be moved\r\n"
        "to the new building. If a building no longer contains any units it will not be\r\n"
        "visible on the main Moravex screen, but it will still appear in reports and\r\n"
        "on the Database Explorer screen. See the help file for more information.\r\n"
        "\r\n"
        "Are you sure you want to continue?");
}

// Calls a slot of the linked-files panel by name, when it has one.
void callPanel(QWidget* panel, const char* slot)
{
    if (panel && panel->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(slot)) >= 0) {
        QByteArray name(slot);
        name.truncate(name.indexOf('('));
        QMetaObject::invokeMethod(panel, name.constData());
    }
}
} // namespace

// The tree with the explorer's mouse, drag and key handling.
class ExplorerTree : public QTreeWidget {
public:
    ExplorerTree(frmDBExplorer* owner, QWidget* parent) : QTreeWidget(parent), m_owner(owner)
    {
        setObjectName(QStringLiteral("trv"));
        setHeaderHidden(true);
        setRootIsDecorated(true);
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DropOnly);
        setAutoScroll(false); // the explorer scrolls by its own timer
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_owner->treeMousePress(event->position().toPoint());
        QTreeWidget::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton)
            m_owner->treeMouseMove(event->position().toPoint(), event->buttons());
        else
            QTreeWidget::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_owner->treeMouseRelease();
        QTreeWidget::mouseReleaseEvent(event);
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasFormat(frmDBExplorer::UnitMimeType()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (m_owner->treeDragOver(event->position().toPoint()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragLeaveEvent(QDragLeaveEvent* event) override { event->accept(); }
    void dropEvent(QDropEvent* event) override
    {
        event->acceptProposedAction();
        m_owner->treeDrop();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Delete) {
            m_owner->treeDeleteKey();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

private:
    frmDBExplorer* m_owner;
};

frmDBExplorer::DragRunner frmDBExplorer::SetDragRunner(DragRunner runner)
{
    return std::exchange(g_dragRunner, std::move(runner));
}

frmDBExplorer::PanelFactory frmDBExplorer::SetLinkedFilesPanelFactory(PanelFactory factory)
{
    return std::exchange(g_panelFactory, std::move(factory));
}

QString frmDBExplorer::UnitMimeType()
{
    return QStringLiteral("application/x-moravex-unit");
}

frmDBExplorer::frmDBExplorer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmDBExplorer"));
    setWindowTitle(QStringLiteral("Moravex Database Explorer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(TwipsToPixelsX(2500, this), TwipsToPixelsY(2000, this));

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* topic = help->addAction(QStringLiteral("&Topic Help"));
    topic->setObjectName(QStringLiteral("mnuHelpTopic"));
    connect(topic, &QAction::triggered, this, [this] { HelpTopic(this, HelpContextId); });
    help->addSeparator();
    QAction* contents = help->addAction(QStringLiteral("&Contents"));
    contents->setObjectName(QStringLiteral("mnuHelpContents"));
    connect(contents, &QAction::triggered, this, [this] { HelpContents(this); });
    QAction* search = help->addAction(QStringLiteral("&Search"));
    search->setObjectName(QStringLiteral("mnuHelpSearch"));
    connect(search, &QAction::triggered, this, [this] { HelpSearch(this); });

    m_tab1 = new QTabWidget(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_fraTrv = new QWidget(m_tab1);
    m_fraTrv->setObjectName(QStringLiteral("fraTrv"));
    m_trv = new ExplorerTree(this, m_fraTrv);
    auto* treeLayout = new QVBoxLayout(m_fraTrv);
    treeLayout->addWidget(m_trv);
    if (g_panelFactory)
        m_ucFOB = g_panelFactory(m_tab1);
    else
        m_ucFOB = CreatePanel(QStringLiteral("FileObjects"), m_tab1);
    if (!m_ucFOB) {
        auto* placeholder =
            new QLabel(QStringLiteral("The linked files of the database are listed here."), m_tab1);
        placeholder->setAlignment(Qt::AlignCenter);
        m_ucFOB = placeholder;
    }
    m_ucFOB->setObjectName(QStringLiteral("ucFOB"));
    m_ucDB = new DataBrowser(m_tab1);
    m_tab1->addTab(m_fraTrv, QStringLiteral("Data Tree"));
    m_tab1->addTab(m_ucFOB, QStringLiteral("Files and Pictures"));
    m_tab1->addTab(m_ucDB, QStringLiteral("Data Manipulation"));
    // Wide enough that all three tabs show, none behind the scroll arrows.
    m_tab1->setMinimumWidth(m_tab1->tabBar()->sizeHint().width() + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    m_tab1->setTabEnabled(2, ExpertMode);
    m_tab1->setCurrentIndex(0);

    QHBoxLayout* commands = MakeCommandBar(
        this, {{"HELP", QStringLiteral("He&lp")}, {"CLOSE", QStringLiteral("&Close")}}, true,
        [this](const QString& tag) { RunCommand(tag); }, &m_cmdAction);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(m_tab1, 1);
    layout->addLayout(commands);

    m_tmr = new QTimer(this);
    m_tmr->setObjectName(QStringLiteral("tmr"));
    m_tmr->setInterval(200);
    connect(m_tmr, &QTimer::timeout, this, &frmDBExplorer::timerTick);

    // The key follows the highlighted node however it was chosen, so Delete never removes a
    // record other than the one the user sees selected.
    OnHighlightChanged(m_trv, this, [this](QTreeWidgetItem* node) {
        m_selectedKey = node ? NodeKey(node) : QString();
    });
    connect(m_trv, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        if (NodeKey(node) == kRoot)
            setPicture(node, QStringLiteral("FOLDEROPEN"));
    });
    connect(m_trv, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        if (NodeKey(node) == kRoot)
            setPicture(node, QStringLiteral("FOLDERCLOSED"));
    });

    // A building or unit opens in its editor.
    connect(m_trv, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* node) {
        if (const int kind = NodeKind(node); kind != OtherNode)
            OpenRecordEditor(kind == BuildingNode ? dbType::Building : dbType::Unit, NodeId(node));
    });

    RestoreFormPosition(this);
    ensureFolders();
    RefreshTree();
    m_ucDB->SetConnection(&DbConnection());
    m_ucFOB->setProperty("ShowAll", true);
    callPanel(m_ucFOB, "Refresh()");
}

frmDBExplorer::~frmDBExplorer() = default;

QTreeWidget* frmDBExplorer::Tree() const
{
    return m_trv;
}

QPushButton* frmDBExplorer::cmdAction(int index) const
{
    return m_cmdAction.value(index);
}

void frmDBExplorer::RunCommand(const QString& tag)
{
    if (tag == QLatin1String("CLOSE"))
        close();
    else if (tag == QLatin1String("HELP"))
        HelpTopic(this, HelpContextId);
}

void frmDBExplorer::NotifyUpdate(int type, int, int)
{
    // The tree is not rebuilt for changes made elsewhere; only the linked files follow.
    if (type == dbType::FileObject)
        callPanel(m_ucFOB, "Refresh()");
}

bool frmDBExplorer::IsAutoScrolling() const
{
    return m_tmr->isActive();
}

QString frmDBExplorer::NodeKey(const QTreeWidgetItem* node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

QString frmDBExplorer::NodePicture(const QTreeWidgetItem* node)
{
    return node ? node->data(0, PictureRole).toString() : QString();
}

int frmDBExplorer::NodeKind(const QTreeWidgetItem* node)
{
    const QString key = NodeKey(node);
    if (key.startsWith(QLatin1String("b+")) || key.startsWith(QLatin1String("b-")))
        return BuildingNode;
    if (key.startsWith(QLatin1String("u+")) || key.startsWith(QLatin1String("u-")))
        return UnitNode;
    return OtherNode;
}

int frmDBExplorer::NodeId(const QTreeWidgetItem* node)
{
    return NodeKey(node).mid(2).toInt();
}

QTreeWidgetItem* frmDBExplorer::FindNode(const QString& key) const
{
    for (QTreeWidgetItemIterator it(m_trv); *it; ++it) {
        if (NodeKey(*it) == key)
            return *it;
    }
    return nullptr;
}

void frmDBExplorer::setPicture(QTreeWidgetItem* node, const QString& picture)
{
    node->setData(0, PictureRole, picture);
    node->setIcon(0, pictureIcon(this, picture));
}

QTreeWidgetItem* frmDBExplorer::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                        const QString& picture)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_trv);
    node->setText(0, text);
    node->setData(0, KeyRole, key);
    setPicture(node, picture);
    return node;
}

void frmDBExplorer::ensureFolders()
{
    if (!NodeExists(kRoot)) {
        QTreeWidgetItem* root =
            addNode(nullptr, kRoot, QStringLiteral("Buildings"), QStringLiteral("FOLDEROPEN"));
        root->setExpanded(true);
    }
    if (!NodeExists(kUnclaimed))
        addNode(nullptr, kUnclaimed, QStringLiteral("Unclaimed"), QStringLiteral("FOLDERCLOSED"));
}

void frmDBExplorer::RefreshTree()
{
    for (QTreeWidgetItemIterator it(m_trv); *it; ++it) {
        if (NodeKind(*it) != OtherNode)
            (*it)->setData(0, KeyRole, markedKey(NodeKey(*it), QLatin1Char('-')));
    }
    LoadBuildings();
    LoadUnits();
    QStringList stale;
    for (QTreeWidgetItemIterator it(m_trv); *it; ++it) {
        const QString key = NodeKey(*it);
        if (key != kRoot && key.size() > 1 && key.at(1) == QLatin1Char('-'))
            stale << key;
    }
    for (const QString& key : stale)
        delete FindNode(key); // a building's units go with it
    m_trv->setCurrentItem(nullptr);
    m_selectedKey.clear();
}

void frmDBExplorer::LoadBuildings()
{
    RecordsetPtr rs =
        db_OpenRecordset(QStringLiteral("SELECT IdBuilding, Address FROM Building ORDER BY Address"));
    if (!rs || rs->RecordCount() == 0) {
        m_trv->clear();
        return;
    }
    ensureFolders();
    QTreeWidgetItem* root = FindNode(kRoot);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString id = QString::number(rs->field("IdBuilding").toInt());
        if (QTreeWidgetItem* node = FindNode(QStringLiteral("b-") + id)) {
            node->setData(0, KeyRole, QStringLiteral("b+") + id);
            continue;
        }
        const DbValue address = rs->field("Address").value();
        addNode(root, QStringLiteral("b+") + id,
                address.isNull() ? QStringLiteral("(No Address)") : address.toString(),
                QStringLiteral("BUILDING"));
    }
}

void frmDBExplorer::LoadUnits()
{
    RecordsetPtr rs =
        db_OpenRecordset(QStringLiteral("SELECT IdBuilding, IdUnit, Status, Unit FROM Unit ORDER BY Unit"));
    if (!rs)
        return;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString id = QString::number(rs->field("IdUnit").toInt());
        if (QTreeWidgetItem* node = FindNode(QStringLiteral("u-") + id)) {
            node->setData(0, KeyRole, QStringLiteral("u+") + id);
            continue;
        }
        QTreeWidgetItem* parent =
            FindNode(QStringLiteral("b+") + QString::number(rs->field("IdBuilding").toInt()));
        if (!parent) {
            // Units without any building still show, under "Unclaimed".
            ensureFolders();
            parent = FindNode(kUnclaimed);
        }
        addNode(parent, QStringLiteral("u+") + id, unitText(rs->field("Unit").value()),
                QStringLiteral("UNIT"));
    }
}

void frmDBExplorer::setDropHighlight(QTreeWidgetItem* node)
{
    if (m_dropHighlight == node)
        return;
    if (m_dropHighlight)
        m_dropHighlight->setBackground(0, QBrush());
    m_dropHighlight = node;
    if (node)
        node->setBackground(0, palette().brush(QPalette::Highlight));
}

void frmDBExplorer::treeMousePress(const QPoint& pos)
{
    m_dragNode = m_trv->itemAt(pos);
    m_dragKind = OtherNode;
}

void frmDBExplorer::treeMouseMove(const QPoint&, Qt::MouseButtons buttons)
{
    if (!(buttons & Qt::LeftButton) || m_dragging)
        return;
    m_dragKind = NodeKind(m_dragNode);
    if (m_dragKind != UnitNode)
        return; // only units move
    m_trv->setCurrentItem(m_dragNode);
    auto* drag = new QDrag(m_trv);
    auto* data = new QMimeData;
    data->setData(UnitMimeType(), NodeKey(m_dragNode).toUtf8());
    drag->setMimeData(data);
    drag->setPixmap(pictureIcon(this, QStringLiteral("UNIT")).pixmap(32, 32));
    m_dragging = true;
    m_lastOver = nullptr;
    if (g_dragRunner)
        g_dragRunner(*drag);
    else
        drag->exec(Qt::MoveAction);
    delete drag;
    // A drag that ended off the tree leaves nothing behind.
    endDrag();
}

void frmDBExplorer::treeMouseRelease()
{
    m_tmr->stop();
}

bool frmDBExplorer::treeDragOver(const QPoint& pos)
{
    QTreeWidgetItem* node = m_trv->itemAt(pos);
    if (node != m_lastOver) {
        m_lastOver = node;
        setDropHighlight(m_dragKind == UnitNode && NodeKind(node) == BuildingNode ? node : nullptr);
    }
    m_lastPos = pos;
    const int edge = TwipsToPixelsY(EdgeTwips, this);
    const int height = m_trv->viewport()->height();
    if (pos.y() < edge)
        m_scrollDirection = -1;
    else if (pos.y() > height - edge)
        m_scrollDirection = 1;
    else
        m_scrollDirection = 0;
    if (m_scrollDirection == 0)
        m_tmr->stop();
    else if (!m_tmr->isActive())
        m_tmr->start();
    return m_dropHighlight != nullptr;
}

void frmDBExplorer::timerTick()
{
    QScrollBar* bar = m_trv->verticalScrollBar();
    bar->triggerAction(m_scrollDirection > 0 ? QAbstractSlider::SliderSingleStepAdd
                                             : QAbstractSlider::SliderSingleStepSub);
    // The tree moved under the mouse: the node there now is the one a drop would land on.
    m_lastOver = m_trv->itemAt(m_lastPos);
    setDropHighlight(m_dragKind == UnitNode && NodeKind(m_lastOver) == BuildingNode ? m_lastOver : nullptr);
}

void frmDBExplorer::endDrag()
{
    setDropHighlight(nullptr);
    m_dragNode = nullptr;
    m_dragKind = OtherNode;
    m_lastOver = nullptr;
    m_dragging = false;
    m_tmr->stop();
}

void frmDBExplorer::treeDrop()
{
    QTreeWidgetItem* target = m_dropHighlight;
    QTreeWidgetItem* unit = m_dragNode;
    // Dropping a unit on the building it is in moves nothing.
    if (target && unit && NodeKind(unit) == UnitNode && unit->parent() != target) {
        const bool go = !ConfirmMoves ||
                        Prompt({PromptKind::Information, PromptButtons::YesNo, QStringLiteral("Verify Move"),
                                moveQuestion(), PromptAnswer::No, this}) == PromptAnswer::Yes;
        QString error;
        if (go && MoveUnitToBuilding(NodeId(unit), NodeId(target), error)) {
            if (QTreeWidgetItem* from = unit->parent())
                from->removeChild(unit);
            target->addChild(unit);
            target->setExpanded(true);
        } else if (go) {
            Prompt({PromptKind::Critical, PromptButtons::Ok, QStringLiteral("Verify Move"),
                    QStringLiteral("The unit could not be moved; it stays where it was.\r\n\r\n") + error,
                    PromptAnswer::Ok, this});
        }
    }
    endDrag();
}

void frmDBExplorer::treeDeleteKey()
{
    if (m_selectedKey.isEmpty())
        return;
    QTreeWidgetItem* node = FindNode(m_selectedKey);
    const int kind = NodeKind(node);
    if (kind == OtherNode)
        return; // the two folders cannot be deleted
    const int type = kind == BuildingNode ? dbType::Building : dbType::Unit;
    if (db_DeleteRecord(type, NodeId(node), true, false)) {
        m_selectedKey.clear();
        RefreshTree();
    }
}

void frmDBExplorer::closeEvent(QCloseEvent* event)
{
    SaveFormPosition(this);
    event->accept();
}
