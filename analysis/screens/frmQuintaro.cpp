#include "frmQuintaro.h"

#include "HighlightedItem.h"
#include "AboutBox.h"
#include "ColumnRule.h"
#include "CommonDialogs.h"
#include "Configuration.h"
#include "ControlTags.h"
#include "Database.h"
#include "Deletion.h"
#include "MakerPages.h"
#include "RecordTypes.h"
#include "ScreenRegistry.h"
#include "Shell.h"
#include "Twips.h"
#include "WindowPositions.h"
#include "mQuintaro.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
std::function<void()>& onClosed()
{
    static std::function<void()> ended;
    return ended;
}

// List rows sort by their texts without regard to case.
class ListRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

constexpr int KeyRole = Qt::UserRole;
} // namespace

void frmQuintaro::SetOnClosed(std::function<void()> ended)
{
    onClosed() = std::move(ended);
}

frmQuintaro::frmQuintaro(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmQuintaro"));
    setWindowTitle(QStringLiteral("Quintaro - ") + ConfigurationRecord.CompanyName);
    buildMenus();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* shpLvw = new QFrame(central);
    shpLvw->setObjectName(QStringLiteral("shpLvw"));
    shpLvw->setFrameShape(QFrame::Box);
    auto* frameLayout = new QVBoxLayout(shpLvw);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    m_lvw = new QTreeWidget(shpLvw);
    m_lvw->setObjectName(QStringLiteral("lvw"));
    m_lvw->setRootIsDecorated(false);
    m_lvw->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvw->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvw->setHeaderLabels({QStringLiteral("Description"), QStringLiteral("Type"), QStringLiteral("Date Created")});
    m_lvw->header()->setSortIndicatorShown(true);
    m_lvw->header()->setSortIndicator(0, Qt::AscendingOrder);
    m_lvw->header()->setSectionsClickable(true);
    frameLayout->addWidget(m_lvw);
    layout->addWidget(shpLvw, 1);

    auto* fraCmd = new QFrame(central);
    fraCmd->setObjectName(QStringLiteral("fraCmd"));
    auto* buttons = new QHBoxLayout(fraCmd);
    buttons->setContentsMargins(0, 0, 0, 0);
    // "He&lp": the Help menu has Alt+H and Edit Alt+E.
    const char* const captions[] = {"He&lp", "&New", "&Edit", "&Delete"};
    const char* const tags[] = {"HELP", "NEW", "EDIT", "DELETE"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]), fraCmd);
        button->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), i));
        SetTag(button, QString::fromLatin1(tags[i]));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, button] { runCommand(Tag(button)); });
        buttons->addWidget(button);
        if (i == 0)
            buttons->addStretch(1);
    }
    layout->addWidget(fraCmd);
    setCentralWidget(central);

    connect(m_lvw, &QTreeWidget::itemClicked, this, [this] { listClicked(); });
    connect(m_lvw, &QTreeWidget::itemDoubleClicked, this, [this] {
        listClicked();
        EditSelected();
    });
    SetLeastSize(this, 5600, 3000);
    resize(TwipsToPixelsX(7200, this), TwipsToPixelsY(5000, this));
    RestoreFormPosition(this);
    UpdateList();
}

void frmQuintaro::buildMenus()
{
    auto item = [this](QMenu* menu, const char* name, const QString& caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QString::fromLatin1(name)); };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    item(file, "mnuPrintSetup", QStringLiteral("Printer &Setup"), [this] { CommonDialogs()->ShowPrinter(this); });
    separator(file, "mnuFileSep1");
    item(file, "mnuExit", QStringLiteral("E&xit"), [this] { close(); });

    QMenu* analysis = menuBar()->addMenu(QStringLiteral("&Analysis"));
    analysis->setObjectName(QStringLiteral("mnuAnalysis"));
    m_mnuNew = analysis->addMenu(QStringLiteral("&New"));
    m_mnuNew->setObjectName(QStringLiteral("mnuNew"));
    item(m_mnuNew, "mnuNewCFA", QStringLiteral("&Cash Flow Analysis"), [] { OpenAnalysisEditor(dbType::Analysis, 0); });
    item(m_mnuNew, "mnuNewDiscNote", QStringLiteral("&Note Purchase Analysis"),
         [] { OpenAnalysisEditor(dbType::DiscNote, 0); });
    m_mnuEdit = item(analysis, "mnuEdit", QStringLiteral("&Edit"), [this] { EditSelected(); });
    m_mnuDelete = item(analysis, "mnuDelete", QStringLiteral("&Delete"), [this] { DeleteSelected(); });

    QMenu* config = menuBar()->addMenu(QStringLiteral("&Configuration"));
    config->setObjectName(QStringLiteral("mnuConfig"));
    item(config, "mnuPreferences", QStringLiteral("&Preferences"), [] { OpenScreen(QStringLiteral("frmPreferences")); });
    item(config, "mnuGlobalConfig", QStringLiteral("&Global Configuration"), [] { OpenScreen(QStringLiteral("frmConfig")); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    item(help, "mnuHelpAbout", QStringLiteral("&About"), [this] { AboutBox::ShowModal(this); });
    item(help, "mnuSysInfo", QStringLiteral("System &Information"), [] { ShowSystemInfo(); });
    separator(help, "mnuHelpSep1");
    item(help, "mnuHelpGettingStarted", QStringLiteral("&Getting Started"), [this] { HelpTopic(this, 100); });
    item(help, "mnuHelpContents", QStringLiteral("Help &Contents"), [this] { HelpContents(this); });
    item(help, "mnuHelpSearch", QStringLiteral("Help &Search"), [this] { HelpSearch(this); });
    separator(help, "mnuHelpSep2");
    item(help, "mnuHelpDownloads", QStringLiteral("Moravex &Downloads"), [] { OpenUrl(DownloadsPageUrl()); });
    item(help, "mnuHelpUserForum", QStringLiteral("Moravex &Forum"), [] { OpenUrl(ForumPageUrl()); });
}

QPushButton* frmQuintaro::cmdAction(int index) const
{
    return findChild<QPushButton*>(ArrayElementName(QStringLiteral("cmdAction"), index));
}

void frmQuintaro::UpdateList()
{
    const QString sql = QStringLiteral(
        "SELECT IdAnalysis AS [ID], Description, DateCreated, '1' AS [Icon], 'p' AS [Prefix], 'CFA' AS [ItemType] "
        "FROM Analysis "
        "UNION "
        "SELECT IdDiscNote AS [ID], Description, DateCreated, '2' AS [Icon], 'n' AS [Prefix], 'Note' AS [ItemType] "
        "FROM DiscNote ");
    RecordsetPtr rs = db_OpenRecordset(sql);
    m_lvw->setSortingEnabled(false);
    m_lvw->clear();
    ShareColumns(m_lvw, {0.6, 0.15, 0.25});
    QCoreApplication::processEvents();
    const QIcon icons[] = {style()->standardIcon(QStyle::SP_DirHomeIcon), style()->standardIcon(QStyle::SP_FileIcon)};
    if (rs && rs->RecordCount() > 0) {
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            auto* row = new ListRow(m_lvw);
            row->setData(0, KeyRole, rs->field(QStringLiteral("Prefix")).toString() + rs->field(QStringLiteral("ID")).toString());
            row->setText(0, rs->field(QStringLiteral("Description")).toString());
            const int icon = rs->field(QStringLiteral("Icon")).toString().toInt();
            if (icon == 1 || icon == 2)
                row->setIcon(0, icons[icon - 1]);
            row->setText(1, rs->field(QStringLiteral("ItemType")).toString());
            if (!rs->field(QStringLiteral("DateCreated")).isNull())
                row->setText(2, rs->field(QStringLiteral("DateCreated")).toString());
        }
        m_lvw->setSortingEnabled(true);
        m_lvw->sortItems(m_lvw->header()->sortIndicatorSection(), m_lvw->header()->sortIndicatorOrder());
        m_lvw->setCurrentItem(m_lvw->topLevelItem(0));
    }
    m_selectedKind = 0;
    m_selectedId = 0;
    EnableEditCommands();
}

QString frmQuintaro::GetSelectedKey() const
{
    const QTreeWidgetItem* row = HighlightedItem(m_lvw);
    return row ? row->data(0, KeyRole).toString() : QString();
}

void frmQuintaro::listClicked()
{
    const QString key = GetSelectedKey();
    if (key.isEmpty()) {
        m_selectedKind = 0;
        m_selectedId = 0;
    } else {
        m_selectedId = key.mid(1).toInt();
        if (key.at(0) == QLatin1Char('p'))
            m_selectedKind = dbType::Analysis;
        else if (key.at(0) == QLatin1Char('n'))
            m_selectedKind = dbType::DiscNote;
    }
    EnableEditCommands();
}

void frmQuintaro::EnableEditCommands()
{
    const bool enabled = m_selectedKind != 0 && m_selectedId != 0;
    cmdAction(2)->setEnabled(enabled);
    cmdAction(3)->setEnabled(enabled);
    m_mnuEdit->setEnabled(enabled);
    m_mnuDelete->setEnabled(enabled);
}

void frmQuintaro::EditSelected()
{
    if (m_selectedId != 0)
        OpenAnalysisEditor(m_selectedKind, m_selectedId);
}

void frmQuintaro::DeleteSelected()
{
    if (m_selectedId != 0)
        db_DeleteRecord(m_selectedKind, m_selectedId, true, false);
}

void frmQuintaro::runCommand(const QString& tag)
{
    if (tag == QLatin1String("HELP"))
        HelpContents(this);
    else if (tag == QLatin1String("NEW"))
        m_mnuNew->popup(QCursor::pos());
    else if (tag == QLatin1String("EDIT"))
        EditSelected();
    else if (tag == QLatin1String("DELETE"))
        DeleteSelected();
}

void frmQuintaro::NotifyUpdate(int type, int, int)
{
    if (type == dbType::Analysis || type == dbType::DiscNote)
        UpdateList();
    else if (type == dbType::Configuration)
        setWindowTitle(QStringLiteral("Quintaro - ") + ConfigurationRecord.CompanyName);
}

void frmQuintaro::closeEvent(QCloseEvent* event)
{
    SaveFormPosition(this);
    event->accept();
    // The editors still open close with the program, without their questions.
    if (onClosed())
        onClosed()();
}
