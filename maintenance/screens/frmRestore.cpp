#include "frmRestore.h"

#include "ArchiveRestore.h"
#include "BaRReading.h"
#include "CommonDialogs.h"
#include "ControlTags.h"
#include "Format.h"
#include "Globals.h"
#include "Prompt.h"
#include "RestoreScreen.h"
#include "Shell.h"
#include "TreeHelpers.h"
#include "Twips.h"
#include "WindowPositions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace RestoreText {
const QString NoArchiveTitle = QStringLiteral("Select Archive");
const QString NoArchive = QStringLiteral("An archive file has not been selected.");
const QString NoFilesTitle = QStringLiteral("No Files");
const QString NoFilesInArchive = QStringLiteral("No files found in currently selected archive file.");
const QString NoFilesSelected = QStringLiteral("No files were selected for restore.");
const QString ConfirmTitle = QStringLiteral("Restore Initiated");
const QString SummaryTitle = QStringLiteral("Restore Completed");
const QString InfoTitle = QStringLiteral("Archived File Information");
} // namespace RestoreText

namespace {
// The images of the tree and the list.
enum Image { DatabaseImage = 1, FolderClosed = 2, FolderOpen = 3, UnknownFile = 4 };
// The confirmation names this many targets, then how many more there are.
constexpr int ListedTargets = 20;
const QString CrLf = QStringLiteral("\r\n");

QRadioButton* option(const QString& name, int index, const QString& caption, QWidget* parent,
                     QButtonGroup* group)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(ArrayElementName(name, index));
    group->addButton(b, index);
    return b;
}
} // namespace

frmRestore* NewRestoreScreen()
{
    auto* screen = new frmRestore;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->Setup();
    return screen;
}

frmRestore::frmRestore(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(QStringLiteral("Moravex Database Restore"));
    QStyle* s = style();
    m_iml.add(s->standardIcon(QStyle::SP_DriveHDIcon), QStringLiteral("DATABASE"));
    m_iml.add(s->standardIcon(QStyle::SP_DirClosedIcon), QStringLiteral("FOLDER_CLOSED"));
    m_iml.add(s->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("FOLDER_OPEN"));
    m_iml.add(s->standardIcon(QStyle::SP_FileIcon));
    buildControls();
    // One tab's frame at a time: the other must not count in the size the window opens at.
    tab1_Click(0);
    SetLeastSize(this, 7500, 7500);
    resize(TwipsToPixelsX(9000, this), TwipsToPixelsY(7500, this));
    RestoreFormPosition(this);
}

QPushButton* frmRestore::actionButton(int index, const QString& caption, const QString& tag, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), index));
    SetTag(b, tag);
    connect(b, &QPushButton::clicked, this, &frmRestore::cmdAction_Click);
    m_cmdAction << b;
    return b;
}

void frmRestore::buildControls()
{
    m_tab1 = new QTabBar(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tab1->addTab(QStringLiteral("Data"));
    m_tab1->addTab(QStringLiteral("Options"));
    m_tab1->setExpanding(false);
    connect(m_tab1, &QTabBar::tabBarClicked, this, &frmRestore::tab1_Click);

    m_fraData = buildDataFrame();
    m_fraOptions = buildOptionsFrame();

    auto* fraCmd = new QFrame(this);
    fraCmd->setObjectName(QStringLiteral("fraCmd"));
    auto* cmd = new QHBoxLayout(fraCmd);
    cmd->setContentsMargins(0, 0, 0, 0);
    cmd->addWidget(actionButton(0, QStringLiteral("&Help"), QStringLiteral("HELP"), fraCmd));
    cmd->addWidget(actionButton(1, QStringLiteral("&Cancel"), QStringLiteral("CANCEL"), fraCmd));
    cmd->addStretch(1);
    auto* lblStart = new QLabel(QStringLiteral("Step 3: Initiate the Restore >"), fraCmd);
    lblStart->setObjectName(QStringLiteral("lblStart"));
    cmd->addWidget(lblStart);
    cmd->addWidget(actionButton(3, QStringLiteral("&Start Restore"), QStringLiteral("RESTORE"), fraCmd));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tab1);
    layout->addWidget(m_fraData, 1);
    layout->addWidget(m_fraOptions, 1);
    layout->addWidget(fraCmd);
}

QFrame* frmRestore::buildDataFrame()
{
    auto* fraData = new QFrame(this);
    fraData->setObjectName(QStringLiteral("fraData"));

    auto* fraData1 = new QGroupBox(QStringLiteral("Step 1: Select the archive to restore from"), fraData);
    fraData1->setObjectName(QStringLiteral("fraData1"));
    auto* locations = new QButtonGroup(fraData1);
    m_optLocation[0] =
        option(QStringLiteral("optLocation"), 0, QStringLiteral("Automated Backups "), fraData1, locations);
    m_optLocation[1] =
        option(QStringLiteral("optLocation"), 1, QStringLiteral("Other directory"), fraData1, locations);
    connect(locations, &QButtonGroup::idClicked, this, &frmRestore::optLocation_Click);
    m_cmdSelDir = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString(), fraData1);
    m_cmdSelDir->setObjectName(QStringLiteral("cmdSelDir"));
    m_cmdSelDir->setToolTip(QStringLiteral("Choose the folder of the archives"));
    SetTag(m_cmdSelDir, QStringLiteral("ARCHIVEPATH"));
    connect(m_cmdSelDir, &QPushButton::clicked, this, &frmRestore::cmdSelDir_Click);
    m_lblPath = new QLabel(fraData1);
    m_lblPath->setObjectName(QStringLiteral("lblPath"));
    m_lblPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* shpArchives = new QFrame(fraData1);
    shpArchives->setObjectName(QStringLiteral("shpArchives"));
    shpArchives->setFrameShape(QFrame::Box);
    m_lstArchives = new QTreeWidget(shpArchives);
    m_lstArchives->setObjectName(QStringLiteral("lstArchives"));
    m_lstArchives->setColumnCount(1);
    m_lstArchives->setHeaderHidden(true);
    m_lstArchives->setRootIsDecorated(false);
    m_lstArchives->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_lstArchives, &QTreeWidget::itemClicked, this, &frmRestore::lstArchives_Click);
    auto* shpLayout = new QVBoxLayout(shpArchives);
    shpLayout->setContentsMargins(2, 2, 2, 2);
    shpLayout->addWidget(m_lstArchives);
    m_lblArchive = new QLabel(fraData1);
    m_lblArchive->setObjectName(QStringLiteral("lblArchive"));

    auto* choice = new QVBoxLayout;
    choice->addWidget(m_optLocation[0]);
    auto* other = new QHBoxLayout;
    other->addWidget(m_optLocation[1]);
    other->addWidget(m_cmdSelDir);
    other->addStretch(1);
    choice->addLayout(other);
    choice->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addLayout(choice);
    row->addWidget(shpArchives, 1);
    auto* data1 = new QVBoxLayout(fraData1);
    data1->addWidget(m_lblPath);
    data1->addLayout(row, 1);
    data1->addWidget(m_lblArchive);

    auto* fraData2 = new QGroupBox(QStringLiteral("Step 2: Select the files to restore"), fraData);
    fraData2->setObjectName(QStringLiteral("fraData2"));
    auto* shpFiles = new QFrame(fraData2);
    shpFiles->setObjectName(QStringLiteral("shpFiles"));
    shpFiles->setFrameShape(QFrame::Box);
    m_trvFiles = new QTreeWidget(shpFiles);
    m_trvFiles->setObjectName(QStringLiteral("trvFiles"));
    m_trvFiles->setColumnCount(1);
    m_trvFiles->setHeaderHidden(true);
    m_trvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_trvFiles, &QTreeWidget::itemChanged, this, &frmRestore::trvFiles_NodeCheck);
    connect(m_trvFiles, &QTreeWidget::itemDoubleClicked, this, &frmRestore::trvFiles_DblClick);
    // A folder shows the open image while expanded.
    auto folderImage = [this](QTreeWidgetItem* node, int image) {
        if (node->data(0, TagRole).toString().isEmpty())
            node->setIcon(0, m_iml.icon(image));
    };
    connect(m_trvFiles, &QTreeWidget::itemExpanded, this,
            [folderImage](QTreeWidgetItem* node) { folderImage(node, FolderOpen); });
    connect(m_trvFiles, &QTreeWidget::itemCollapsed, this,
            [folderImage](QTreeWidgetItem* node) { folderImage(node, FolderClosed); });
    auto* filesLayout = new QVBoxLayout(shpFiles);
    filesLayout->setContentsMargins(2, 2, 2, 2);
    filesLayout->addWidget(m_trvFiles);
    auto* treeButtons = new QHBoxLayout;
    treeButtons->addWidget(
        actionButton(4, QStringLiteral("Expand Tree"), QStringLiteral("EXPAND_TREE"), fraData2));
    treeButtons->addWidget(
        actionButton(5, QStringLiteral("Collapse Tree"), QStringLiteral("CLOSE_TREE"), fraData2));
    treeButtons->addStretch(1);
    treeButtons->addWidget(
        actionButton(6, QStringLiteral("Select All"), QStringLiteral("SELECT_TREE"), fraData2));
    treeButtons->addWidget(
        actionButton(7, QStringLiteral("Unselect All"), QStringLiteral("UNSELECT_TREE"), fraData2));
    auto* data2 = new QVBoxLayout(fraData2);
    data2->addWidget(shpFiles, 1);
    data2->addLayout(treeButtons);

    auto* layout = new QVBoxLayout(fraData);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fraData1, 3);
    layout->addWidget(fraData2, 7);
    return fraData;
}

QFrame* frmRestore::buildOptionsFrame()
{
    auto* fraOptions = new QFrame(this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));

    auto* fraOptions1 = new QGroupBox(QStringLiteral("When restoring main database"), fraOptions);
    fraOptions1->setObjectName(QStringLiteral("fraOptions1"));
    m_chkLinkDB = new QCheckBox(QStringLiteral("Link the active database to the restored file"), fraOptions1);
    m_chkLinkDB->setObjectName(QStringLiteral("chkLinkDB"));
    (new QVBoxLayout(fraOptions1))->addWidget(m_chkLinkDB);

    auto* fraOptions2 = new QGroupBox(QStringLiteral("If a file already exists"), fraOptions);
    fraOptions2->setObjectName(QStringLiteral("fraOptions2"));
    auto* overwrite = new QButtonGroup(fraOptions2);
    const char* modes[] = {"Skip restoring the file", "Overwrite the existing file",
                           "Rename the restored file"};
    auto* options2 = new QVBoxLayout(fraOptions2);
    for (int i = 0; i < 3; ++i) {
        m_optOverwrite[i] =
            option(QStringLiteral("optOverwrite"), i, QString::fromLatin1(modes[i]), fraOptions2, overwrite);
        options2->addWidget(m_optOverwrite[i]);
    }
    connect(overwrite, &QButtonGroup::idClicked, this, [this](int i) { m_overwrite = i; });

    auto* fraOptions3 = new QGroupBox(QStringLiteral("Restore files to"), fraOptions);
    fraOptions3->setObjectName(QStringLiteral("fraOptions3"));
    auto* places = new QButtonGroup(fraOptions3);
    m_optAltPath[0] =
        option(QStringLiteral("optAltPath"), 0, QStringLiteral("Original location"), fraOptions3, places);
    m_optAltPath[1] =
        option(QStringLiteral("optAltPath"), 1, QStringLiteral("New location"), fraOptions3, places);
    connect(places, &QButtonGroup::idClicked, this, &frmRestore::optAltPath_Click);
    m_txtAltPath = new QLineEdit(fraOptions3);
    m_txtAltPath->setObjectName(QStringLiteral("txtAltPath"));
    connect(m_txtAltPath, &QLineEdit::textChanged, this, [this](const QString& text) { m_altPath = text; });
    m_cmdAltPath = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString(), fraOptions3);
    m_cmdAltPath->setObjectName(QStringLiteral("cmdAltPath"));
    m_cmdAltPath->setToolTip(QStringLiteral("Choose the folder the files are restored to"));
    connect(m_cmdAltPath, &QPushButton::clicked, this, &frmRestore::cmdAltPath_Click);
    auto* options3 = new QVBoxLayout(fraOptions3);
    options3->addWidget(m_optAltPath[0]);
    options3->addWidget(m_optAltPath[1]);
    auto* pathRow = new QHBoxLayout;
    pathRow->addSpacing(TwipsToPixelsX(300, this));
    pathRow->addWidget(m_txtAltPath, 1);
    pathRow->addWidget(m_cmdAltPath);
    options3->addLayout(pathRow);

    auto* layout = new QVBoxLayout(fraOptions);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fraOptions1);
    layout->addWidget(fraOptions2);
    layout->addWidget(fraOptions3);
    layout->addStretch(1);
    return fraOptions;
}

void frmRestore::Setup()
{
    m_backupDir = BaR_GetBackupPath();
    m_otherDir = AppPath.endsWith(u'/') && AppPath.size() > 1 ? AppPath.chopped(1) : AppPath;
    m_listDir = m_backupDir;
    m_entries.clear();
    m_selected.clear();
    m_optLocation[0]->setChecked(true);
    m_optOverwrite[0]->setChecked(true);
    m_overwrite = RestoreMode::Skip;
    m_optAltPath[0]->setChecked(true);
    m_lblArchive->setText(QStringLiteral("No archive file selected"));
    m_txtAltPath->clear();
    optAltPath_Click(0);
    optLocation_Click(0);
    m_tab1->setCurrentIndex(0);
    tab1_Click(0);
    show();
}

void frmRestore::tab1_Click(int index)
{
    const QString caption = m_tab1->tabText(index);
    if (caption == QLatin1String("Data")) {
        m_fraOptions->hide();
        m_fraData->show();
    } else if (caption == QLatin1String("Options")) {
        m_fraData->hide();
        m_fraOptions->show();
    }
}

void frmRestore::optLocation_Click(int index)
{
    m_listDir = index == 1 ? m_otherDir : m_backupDir;
    m_cmdSelDir->setEnabled(index == 1);
    m_lblPath->setText(QStringLiteral("Path: ") + m_listDir);
    ListArchives();
}

void frmRestore::cmdSelDir_Click()
{
    clsCDL& dialogs = *CommonDialogs();
    dialogs.SetTitle(QStringLiteral("Select the directory where the Moravex backups are located:"));
    if (!dialogs.ShowFolder())
        return;
    m_otherDir = dialogs.Path();
    m_listDir = m_otherDir;
    m_lblPath->setText(QStringLiteral("Path: ") + m_listDir);
    ListArchives();
}

void frmRestore::ListArchives()
{
    m_lstArchives->clear();
    m_archives.clear();
    // A folder that is missing or cannot be read lists nothing.
    const QFileInfoList files =
        QDir(DOS_AddBackslash(m_listDir))
            .entryInfoList({QStringLiteral("Moravex.*.mvb")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        m_archives << file.absoluteFilePath();
        auto* line = new QTreeWidgetItem(m_lstArchives);
        // A damaged archive a backup run set aside says so: only its whole entries restore.
        line->setText(0, QStringLiteral("Database backed up: ") + BaR_FileDateText(file.lastModified()) +
                             (BaR_IsSetAsideArchive(file.fileName()) ? QStringLiteral(" (damaged)")
                                                                      : QString()));
        line->setIcon(0, m_iml.icon(DatabaseImage));
        line->setToolTip(0, file.absoluteFilePath());
    }
}

void frmRestore::lstArchives_Click(QTreeWidgetItem* item)
{
    if (item && !m_running)
        ChooseArchive(m_lstArchives->indexOfTopLevelItem(item));
}

void frmRestore::ChooseArchive(int k)
{
    if (k < 0 || k >= m_archives.size() || m_archives.at(k) == m_archive)
        return;
    m_archive = m_archives.at(k);
    m_lblArchive->setText(QStringLiteral("Archive: ") + m_archive);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (BaR_ListEntries(m_archive, m_entries, &m_lastDamaged) == 0) {
        m_entries.clear();
        m_lastDamaged = false;
    }
    m_selected = QList<bool>(m_entries.size(), false);
    QApplication::restoreOverrideCursor();
    m_cascading = true;
    m_trvFiles->clear();
    for (int i = 0; i < m_entries.size(); ++i)
        Tree_AddPath(m_entries.at(i).SourcePath.trimmed(), i + 1);
    m_cascading = false;
}

void frmRestore::Tree_AddPath(const QString& FilePath, int iPosition)
{
    const QString path = FilePath.trimmed();
    const ArchivedPath parts = SplitArchivedPath(path);
    QTreeWidgetItem* parent = nullptr;
    QString key;
    QString fileName = parts.fileName;
    if (parts.isValid()) {
        // Keys are the paths themselves: on this system two names that differ in case are two files.
        key = parts.isLocal() ? parts.root : parts.root + u'/';
        parent = Tree_FindNode(m_trvFiles, key, Qt::CaseSensitive);
        if (!parent) {
            parent = new QTreeWidgetItem(m_trvFiles, {parts.root});
            parent->setData(0, TreeKeyRole, key);
            parent->setCheckState(0, Qt::Unchecked);
            parent->setIcon(0, m_iml.icon(FolderClosed));
            parent->setExpanded(true);
        }
        for (const QString& folder : parts.folders) {
            key += folder + u'/';
            QTreeWidgetItem* node = Tree_FindNode(m_trvFiles, key, Qt::CaseSensitive);
            if (!node) {
                node = new QTreeWidgetItem(parent, {folder});
                node->setData(0, TreeKeyRole, key);
                node->setCheckState(0, Qt::Unchecked);
                node->setIcon(0, m_iml.icon(FolderClosed));
            }
            parent = node;
        }
        key += fileName;
    } else {
        // A path that cannot be restored is still shown, at the top, so that ticking it tells why.
        key = fileName = path;
    }
    if (Tree_FindNode(m_trvFiles, key, Qt::CaseSensitive))
        return;
    const QString upper = fileName.toUpper();
    const int image = (upper == QLatin1String("MORAVEX.MDB") || upper == QLatin1String("VERSION"))
                          ? int(DatabaseImage)
                          : GetExtensionIcon(DOS_GetExtension(fileName), m_iml, UnknownFile);
    auto* node =
        parent ? new QTreeWidgetItem(parent, {fileName}) : new QTreeWidgetItem(m_trvFiles, {fileName});
    node->setData(0, TreeKeyRole, key);
    node->setData(0, TagRole, QString::number(iPosition));
    node->setCheckState(0, Qt::Unchecked);
    node->setIcon(0, m_iml.icon(image));
    if (m_lastDamaged && iPosition == m_entries.size())
        node->setToolTip(0, QStringLiteral("The archive ends inside this file: it cannot be restored."));
}

void frmRestore::trvFiles_NodeCheck(QTreeWidgetItem* node, int column)
{
    if (m_cascading || column != 0)
        return;
    m_cascading = true;
    // Only a new tick spreads: swapping a folder's icon on expand fires this signal too.
    if (!Tree_TakeCheckChange(node)) {
        m_cascading = false;
        return;
    }
    Tree_CheckSubtree(node, node->checkState(0));
    m_cascading = false;
}

void frmRestore::trvFiles_DblClick(QTreeWidgetItem* node)
{
    const QString tag = node ? node->data(0, TagRole).toString() : QString();
    if (!tag.isEmpty())
        ShowInfo(tag.toInt());
}

void frmRestore::ShowInfo(int Index)
{
    if (Index < 1 || Index > m_entries.size())
        return;
    const BaRFileHeader& entry = m_entries.at(Index - 1);
    const QStringList lines = {QStringLiteral("Selected File Details:"),
                               QString(),
                               QStringLiteral("Path : ") + entry.SourcePath.trimmed(),
                               QStringLiteral("Size  : ") +
                                   Format(entry.FileLength, QStringLiteral("#,###")) +
                                   QStringLiteral(" bytes"),
                               QStringLiteral("Date : ") + entry.FileDate,
                               QStringLiteral("Type : ") + BaR_KindName(entry.FileType),
                               QString(),
                               QStringLiteral("Press OK to Continue")};
    ShowMessage(lines.join(CrLf), RestoreText::InfoTitle, PromptKind::Information, this);
}

void frmRestore::optAltPath_Click(int index)
{
    m_altPath = index == 1 ? m_txtAltPath->text().trimmed() : QString();
    m_txtAltPath->setEnabled(index == 1);
    m_cmdAltPath->setEnabled(index == 1);
}

void frmRestore::cmdAltPath_Click()
{
    clsCDL& dialogs = *CommonDialogs();
    dialogs.SetTitle(QStringLiteral("Select a directory where the restores will be redirected to:"));
    if (!dialogs.ShowFolder())
        return;
    m_txtAltPath->setText(dialogs.Path());
    m_altPath = dialogs.Path();
}

void frmRestore::cmdAction_Click()
{
    const QString tag = Tag(sender());
    if (tag == QLatin1String("EXPAND_TREE"))
        Tree_ExpandAll(m_trvFiles, true);
    else if (tag == QLatin1String("CLOSE_TREE"))
        Tree_ExpandAll(m_trvFiles, false);
    else if (tag == QLatin1String("SELECT_TREE") || tag == QLatin1String("UNSELECT_TREE")) {
        m_cascading = true;
        Tree_CheckAll(m_trvFiles, tag == QLatin1String("SELECT_TREE"));
        m_cascading = false;
    } else if (tag == QLatin1String("HELP"))
        HelpTopic(this, HelpContextId);
    else if (tag == QLatin1String("CANCEL"))
        close();
    else if (tag == QLatin1String("RESTORE"))
        StartRestore();
}

int frmRestore::CountSelected()
{
    m_selected = QList<bool>(m_entries.size(), false);
    int n = 0;
    Tree_ForEach(m_trvFiles, [&](QTreeWidgetItem* node) {
        const QString tag = node->data(0, TagRole).toString();
        if (tag.isEmpty())
            return;
        const int i = tag.toInt();
        if (i < 1 || i > m_entries.size())
            return;
        m_selected[i - 1] = node->checkState(0) == Qt::Checked;
        if (m_selected[i - 1])
            ++n;
    });
    return n;
}

QString frmRestore::ConfirmationText(int n) const
{
    QStringList lines = {
        QStringLiteral("Starting restore from ") + m_archive,
        QString(),
        QStringLiteral("Total files in found in archive : ") + QString::number(m_entries.size()),
        QStringLiteral("Total files attempting to restore : ") + QString::number(n),
        QString(),
        m_linkDb ? QStringLiteral("If database is restored it will be linked as the active database.")
                 : QStringLiteral("If database is restored it will NOT be linked as the active database."),
        m_overwrite == RestoreMode::Skip ? QStringLiteral("Existing files will be skipped.")
        : m_overwrite == RestoreMode::Rename
            ? QStringLiteral("Restored files will be renamed if file already exists.")
            : QStringLiteral("Existing files will be overwrittten."),
        m_altPath.trimmed().isEmpty() ? QStringLiteral("Files will be restored to original location.")
                                      : QStringLiteral("Restore will be redirected to ") + m_altPath};
    // Every path comes from the archive: the user sees where each one would be written first.
    lines << QString() << QStringLiteral("Files to restore:");
    int listed = 0;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!m_selected.value(i))
            continue;
        if (listed++ == ListedTargets) {
            lines << QStringLiteral("... and %1 more").arg(n - ListedTargets);
            break;
        }
        const QString stored = m_entries.at(i).SourcePath.trimmed();
        const RestoreTarget target = ResolveRestoreTarget(stored, m_altPath);
        lines << (target.path.isEmpty() ? stored + QStringLiteral(" (not restored: ") + target.refusal + u')'
                                        : target.path);
    }
    lines << QString() << QStringLiteral("Do you wish to proceed with this restore?");
    return lines.join(CrLf);
}

void frmRestore::StartRestore()
{
    if (m_running)
        return;
    if (m_archive.isEmpty()) {
        ShowMessage(RestoreText::NoArchive, RestoreText::NoArchiveTitle, PromptKind::Information, this);
        return;
    }
    if (m_entries.isEmpty()) {
        ShowMessage(RestoreText::NoFilesInArchive, RestoreText::NoFilesTitle, PromptKind::Information, this);
        return;
    }
    m_linkDb = m_chkLinkDB->isChecked();
    const int n = CountSelected();
    if (n == 0) {
        ShowMessage(RestoreText::NoFilesSelected, RestoreText::NoFilesTitle, PromptKind::Information, this);
        return;
    }
    if (!AskYesNo(ConfirmationText(n), RestoreText::ConfirmTitle, true, this))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int r = Init_Restore(m_overwrite, m_altPath, m_linkDb);
    QApplication::restoreOverrideCursor();
    const float p = float(r) / float(n) * 100.0f;
    QStringList lines = {QStringLiteral("Restore completed from ") + m_archive,
                         QString(),
                         QStringLiteral("Files in found in archive : ") + QString::number(m_entries.size()),
                         QStringLiteral("Files attempted for restore : ") + QString::number(n),
                         QStringLiteral("Files successfully restored : ") + QString::number(r),
                         QStringLiteral("Percent Successful: ") + Format(double(p), QStringLiteral("0")) +
                             u'%',
                         QString()};
    if (!m_problems.isEmpty())
        lines << QStringLiteral("Not restored:") << m_problems << QString();
    lines << QStringLiteral("Press OK to continue.");
    ShowMessage(lines.join(CrLf), RestoreText::SummaryTitle, PromptKind::Information, this);
}

int frmRestore::Init_Restore(int Overwrite_Option, const QString& AltPath, bool LinkDB)
{
    setRunning(true);
    m_problems.clear();
    const int restored =
        RestoreArchiveEntries(m_archive, m_entries, m_selected, Overwrite_Option, AltPath, LinkDB,
                              &m_problems, [] { QCoreApplication::processEvents(); });
    setRunning(false);
    return restored;
}

void frmRestore::setRunning(bool running)
{
    // The restore yields once per entry: no command may start a second one, choose another
    // archive or close the screen under it.
    m_running = running;
    for (QPushButton* b : m_cmdAction)
        b->setEnabled(!running || Tag(b) == QLatin1String("HELP"));
    m_lstArchives->setEnabled(!running);
    m_trvFiles->setEnabled(!running);
    m_fraOptions->setEnabled(!running);
    for (QRadioButton* b : m_optLocation)
        b->setEnabled(!running);
    m_cmdSelDir->setEnabled(!running && m_optLocation[1]->isChecked());
}

void frmRestore::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    SaveFormPosition(this);
    QWidget::closeEvent(event);
}
