#include "frmUserSelectPics.h"

#include "ControlTags.h"
#include "Globals.h"
#include "Registry.h"
#include "Shell.h"
#include "ShowGeometry.h"
#include "ShowLook.h"
#include "ShowSettings.h"
#include "Twips.h"
#include "WindowPositions.h"
#include "frmVistaglen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int HelpContextId = 6040;
const QStringList PicturePatterns = {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                     QStringLiteral("*.gif"), QStringLiteral("*.emf"), QStringLiteral("*.ico")};
constexpr int PathRole = Qt::UserRole;

// The folder as the lists show it: absolute, without a trailing "/" except at the root.
QString cleanFolder(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QFrame* band(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    SetBackground(frame, ToQColor(ShowColor::LightGrey));
    return frame;
}
} // namespace

frmUserSelectPics::frmUserSelectPics(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUserSelectPics"));
    setWindowTitle(QStringLiteral("Moravex - Vistaglen"));
    SetLeastSize(this, 7545, 3810);

    QFrame* fraTop = band(this, "fraTop");
    auto* lblTitle = new QLabel(QStringLiteral("Select Pictures for Vistaglen"), fraTop);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    auto* topLayout = new QHBoxLayout(fraTop);
    topLayout->addWidget(lblTitle);

    drvSel = new QComboBox(this);
    drvSel->setObjectName(QStringLiteral("drvSel"));
    dirSel = new QListWidget(this);
    dirSel->setObjectName(QStringLiteral("dirSel"));
    filSel = new QListWidget(this);
    filSel->setObjectName(QStringLiteral("filSel"));
    filSel->setToolTip(QStringLiteral("Double click to add file to Vistaglen"));
    lstSelected = new QListWidget(this);
    lstSelected->setObjectName(QStringLiteral("lstSelected"));
    lstSelected->setToolTip(QStringLiteral("Double click to remove file"));

    connect(drvSel, &QComboBox::activated, this, [this](int index) {
        if (!SetFolder(drvSel->itemData(index, PathRole).toString()))
            fillVolumes(); // a volume that is not ready: keep the folder shown
    });
    connect(dirSel, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SetFolder(item->data(PathRole).toString()); });
    connect(filSel, &QListWidget::itemDoubleClicked, this, [this] { Add_Selected_FileItem(); });
    connect(lstSelected, &QListWidget::itemDoubleClicked, this, [this] { Remove_Selected_FileItem(); });

    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    const struct {
        int index;
        const char* tag;
        const char* tip;
        QStyle::StandardPixmap icon;
    } arrowButtons[] = {
        {0, "ADD_ALL", "Click to add all files", QStyle::SP_MediaSeekForward},
        {1, "ADD_ONE", "Click to add selected file", QStyle::SP_ArrowRight},
        {2, "REMOVE_ONE", "Click to remove selected file", QStyle::SP_ArrowLeft},
        {3, "REMOVE_ALL", "Click to remove all files", QStyle::SP_MediaSeekBackward},
    };
    auto commandButton = [this](QWidget* parent, int index, const char* tag) {
        auto* button = new QPushButton(parent);
        button->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), index));
        SetTag(button, QLatin1String(tag));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, button] { cmdAction_Click(Tag(button)); });
        return button;
    };
    for (const auto& a : arrowButtons) {
        QPushButton* button = commandButton(this, a.index, a.tag);
        button->setToolTip(QLatin1String(a.tip));
        button->setIcon(style()->standardIcon(a.icon));
        button->setFixedSize(TwipsToPixelsX(255, this) + 8, TwipsToPixelsY(255, this) + 8);
        arrows->addWidget(button);
    }
    arrows->addStretch(2);

    auto* folders = new QVBoxLayout;
    folders->addWidget(drvSel);
    folders->addWidget(dirSel, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(folders, 2);
    lists->addWidget(filSel, 3);
    lists->addLayout(arrows);
    lists->addWidget(lstSelected, 5);

    QFrame* fraBottom = band(this, "fraBottom");
    chkRecallDirectory = new QCheckBox(QStringLiteral("Remember Directory"), fraBottom);
    chkRecallDirectory->setObjectName(QStringLiteral("chkRecallDirectory"));
    auto* bottomLayout = new QHBoxLayout(fraBottom);
    const struct {
        int index;
        const char* tag;
        const char* caption;
    } bottomButtons[] = {{4, "CANCEL", "&Cancel"}, {5, "HELP", "&Help"}, {7, "OK", "&OK"}};
    for (const auto& b : bottomButtons) {
        QPushButton* button = commandButton(fraBottom, b.index, b.tag);
        button->setText(QLatin1String(b.caption));
        button->setMinimumSize(TwipsToPixelsX(1095, this), TwipsToPixelsY(375, this));
        bottomLayout->addWidget(button);
        if (b.index == 5) {
            bottomLayout->addSpacing(12);
            bottomLayout->addWidget(chkRecallDirectory);
            bottomLayout->addStretch(1);
        }
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fraTop);
    auto* middle = new QVBoxLayout;
    middle->setContentsMargins(4, 4, 4, 4);
    middle->addLayout(lists);
    layout->addLayout(middle, 1);
    layout->addWidget(fraBottom);

    resize(std::max(minimumWidth(), 760), std::max(minimumHeight(), 420));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    RestoreFormPosition(this);
}

frmUserSelectPics* frmUserSelectPics::Setup()
{
    auto* window = new frmUserSelectPics;
    window->setAttribute(Qt::WA_DeleteOnClose);
    const bool recall = RegGetBool(VgKey::Selection, QStringLiteral("RecallDirectory"), true);
    window->chkRecallDirectory->setChecked(recall);
    QString folder = recall ? RegGetString(VgKey::Selection, QStringLiteral("LastDirectory"), QString()) : QString();
    // A remembered folder that has gone (an unmounted volume) opens the program's folder instead.
    if (folder.isEmpty() || !window->SetFolder(folder))
        window->SetFolder(AppPath);
    window->show();
    return window;
}

bool frmUserSelectPics::SetFolder(const QString& folder)
{
    if (!DOS_FolderExists(folder) || !QFileInfo(folder).isReadable())
        return false;
    m_folder = cleanFolder(folder);
    fillVolumes();
    fillFolders();
    fillFiles();
    return true;
}

void frmUserSelectPics::fillVolumes()
{
    const QSignalBlocker blocker(drvSel);
    drvSel->clear();
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots.append(volume.rootPath());
    roots.removeDuplicates();
    roots.sort();
    int current = -1, longest = -1;
    for (const QString& root : roots) {
        drvSel->addItem(root);
        drvSel->setItemData(drvSel->count() - 1, root, PathRole);
        const QString prefix = AddBackslash(root);
        if ((AddBackslash(m_folder).startsWith(prefix)) && prefix.size() > longest) {
            longest = int(prefix.size());
            current = drvSel->count() - 1;
        }
    }
    drvSel->setCurrentIndex(current);
}

void frmUserSelectPics::fillFolders()
{
    dirSel->clear();
    // The folder's ancestors from the root down, the folder itself open, then its subfolders.
    QStringList chain;
    for (QDir dir(m_folder);; ) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& path : chain) {
        const QString name = depth == 0 ? path : QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, dirSel);
        item->setData(PathRole, path);
        item->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        ++depth;
    }
    dirSel->setCurrentRow(int(chain.size()) - 1);
    const QStringList subfolders =
        QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, dirSel);
        item->setData(PathRole, AddBackslash(m_folder) + name);
        item->setIcon(style()->standardIcon(QStyle::SP_DirClosedIcon));
    }
}

void frmUserSelectPics::fillFiles()
{
    filSel->clear();
    // Name patterns match without regard to case, as picture files arrive as "IMG_0001.JPG" too.
    filSel->addItems(QDir(m_folder).entryList(PicturePatterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

bool frmUserSelectPics::FileItem_Exists(const QString& TestPath) const
{
    for (int i = 0; i < lstSelected->count(); ++i)
        if (lstSelected->item(i)->text() == TestPath)
            return true;
    return false;
}

void frmUserSelectPics::addPath(const QString& path)
{
    if (lstSelected->count() < MaxThumbs && !FileItem_Exists(path))
        lstSelected->addItem(path);
}

void frmUserSelectPics::Add_Selected_FileItem()
{
    const QListWidgetItem* item = filSel->currentItem();
    if (!item || !item->isSelected())
        return;
    addPath(AddBackslash(m_folder) + item->text());
}

void frmUserSelectPics::Remove_Selected_FileItem()
{
    QListWidgetItem* item = lstSelected->currentItem();
    if (item && item->isSelected())
        delete lstSelected->takeItem(lstSelected->row(item));
}

void frmUserSelectPics::cmdAction_Click(const QString& tag)
{
    if (tag == QLatin1String("CANCEL")) {
        close();
    } else if (tag == QLatin1String("HELP")) {
        HelpTopic(this, HelpContextId);
    } else if (tag == QLatin1String("OK")) {
        handOver();
    } else if (tag == QLatin1String("ADD_ALL")) {
        for (int i = 0; i < filSel->count(); ++i)
            addPath(AddBackslash(m_folder) + filSel->item(i)->text());
    } else if (tag == QLatin1String("ADD_ONE")) {
        Add_Selected_FileItem();
    } else if (tag == QLatin1String("REMOVE_ALL")) {
        lstSelected->clear();
    } else if (tag == QLatin1String("REMOVE_ONE")) {
        Remove_Selected_FileItem();
    }
}

void frmUserSelectPics::handOver()
{
    hide();
    PictureList.clear();
    for (int i = 0; i < lstSelected->count(); ++i) {
        const QString path = lstSelected->item(i)->text();
        PictureList.append({DOS_GetBaseName(path, false), path});
    }
    if (PictureCount() > 0) {
        QCoreApplication::processEvents();
        frmVistaglen::OpenShow();
    }
    close();
}

void frmUserSelectPics::closeEvent(QCloseEvent* event)
{
    RegSetBool(VgKey::Selection, QStringLiteral("RecallDirectory"), chkRecallDirectory->isChecked());
    RegSetString(VgKey::Selection, QStringLiteral("LastDirectory"), m_folder);
    SaveFormPosition(this);
    event->accept();
}
