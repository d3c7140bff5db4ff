#include "FileObjects.h"

#include "HighlightedItem.h"
#include "ColumnRule.h"

#include "Broadcast.h"
#include "ControlTags.h"
#include "Database.h"
#include "Deletion.h"
#include "Descriptions.h"
#include "FileIcons.h"
#include "FileLinks.h"
#include "Format.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "Registry.h"
#include "Shell.h"
#include "Twips.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

namespace {
const QColor kBarColor(123, 162, 231);
const QColor kDragColor(128, 128, 128);

enum Column { Text = 0, Path = 1, IdCol = 2, TypeCol = 3, OwnerCol = 4 };

QTreeWidget* makeList(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setHeaderLabels(headers);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    return list;
}

void paintBar(QWidget* bar, const QColor& color)
{
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, color);
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}
} // namespace

FileObjects::FileObjects(QWidget* parent) : HostedPanel(parent)
{
    setObjectName(QStringLiteral("FileObjects"));
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_shp = new QWidget(this);
    m_shp->setObjectName(QStringLiteral("shp"));
    paintBar(m_shp, QColor(200, 214, 240));
    m_cmdAdd = button("cmdAdd", QStringLiteral("&Add"));
    m_cmdOpen = button("cmdOpen", QStringLiteral("&Open"));
    m_cmdDelete = button("cmdDelete", QStringLiteral("&Delete"));
    m_cmdVG = button("cmdVG", QStringLiteral("&Vistaglen"));
    m_lvwFile = makeList(this, "lvwFile", {"Description", "FilePath", "Id", "DbType", "IdOwner"});
    for (int c = Path; c <= OwnerCol; ++c)
        m_lvwFile->setColumnHidden(c, true);
    m_lvwProperties = makeList(this, "lvwProperties", {"Data", "Value"});
    ShareColumns(m_lvwFile, {1.0, 0, 0, 0, 0});
    ShareColumns(m_lvwProperties, {0.25, 0.75});
    m_imgFile = new QLabel(this);
    m_imgFile->setObjectName(QStringLiteral("imgFile"));
    m_imgFile->setAlignment(Qt::AlignCenter);
    m_imgFile->setPixmap(PicPreviewPlaceholder());
    m_imgFile->setMinimumSize(1, 1);
    m_picV = new QWidget(this);
    m_picV->setObjectName(QStringLiteral("picV"));
    m_picV->setCursor(Qt::SizeHorCursor);
    m_picH = new QWidget(this);
    m_picH->setObjectName(QStringLiteral("picH"));
    m_picH->setCursor(Qt::SizeVerCursor);
    for (QWidget* bar : {m_picV, m_picH}) {
        paintBar(bar, kBarColor);
        bar->installEventFilter(this);
    }
    m_lvwFile->viewport()->installEventFilter(this);
    m_lvwFile->installEventFilter(this);
    m_lvwFile->setAcceptDrops(true);
    m_lvwFile->viewport()->setAcceptDrops(true);
    m_cmdAdd->setEnabled(false);
    SetBackColor(m_backColor);
    setMinimumSize(TwipsToPixelsX(4200, this), TwipsToPixelsY(2400, this));

    connect(m_cmdAdd, &QPushButton::clicked, this, [this] {
        QString path;
        AttachFileObject(m_dbType, m_id, path, false);
    });
    connect(m_cmdOpen, &QPushButton::clicked, this, [this] { ShowFileObject(false); });
    connect(m_cmdDelete, &QPushButton::clicked, this, &FileObjects::deleteSelected);
    connect(m_cmdVG, &QPushButton::clicked, this, [this] {
        QString caption;
        RunPictureShow(m_dbType, m_id, caption);
    });
    connect(m_lvwFile, &QTreeWidget::itemClicked, this, [this] { ShowFileObject(true); });
    connect(m_lvwFile, &QTreeWidget::itemDoubleClicked, this, [this] { ShowFileObject(false); });
}

FileObjects::~FileObjects()
{
    // Written back whatever SaveSettings holds, so the next panel of this host kind starts with
    // the bars where the user left them.
    if (!m_settingsLoaded)
        return;
    const QString key = RegKey();
    RegSetBool(key, QStringLiteral("SaveSettings"), m_saveSettings);
    RegSetBool(key, QStringLiteral("ShowPath"), m_showPath);
    RegSetBool(key, QStringLiteral("ShowIcons"), m_showIcons);
    RegSetBool(key, QStringLiteral("AllowDandD"), m_allowDandD);
    RegSetBool(key, QStringLiteral("AllowDelete"), m_allowDelete);
    RegSetString(key, QStringLiteral("vSplit"), QString::number(m_vSplit));
    RegSetString(key, QStringLiteral("hSplit"), QString::number(m_hSplit));
}

QString FileObjects::RegKey() const
{
    const QString base = RegKey::Hollimar + QStringLiteral("\\FileObjects");
    const QString tag = Tag(this);
    return tag.isEmpty() ? base : base + QLatin1Char('\\') + tag;
}

void FileObjects::pickAltKeys()
{
    // The panel sits in a tab of its host beside the host's own commands; each of its buttons
    // takes the first letter of its caption that no menu title or other button of the window uses.
    QWidget* host = window();
    if (host == this)
        return;
    QString used;
    auto take = [&used](const QString& text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < text.size())
            used += text.at(at + 1).toLower();
    };
    for (QAbstractButton* b : host->findChildren<QAbstractButton*>())
        if (!isAncestorOf(b))
            take(b->text());
    if (auto* bar = host->findChild<QMenuBar*>())
        for (QAction* a : bar->actions())
            take(a->text());
    for (QPushButton* b : {m_cmdAdd, m_cmdOpen, m_cmdDelete, m_cmdVG}) {
        const QString plain = QString(b->text()).remove(QLatin1Char('&'));
        QString caption = plain;
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QChar c = plain.at(i).toLower();
            if (c.isLetter() && !used.contains(c)) {
                caption = plain.left(i) + QLatin1Char('&') + plain.mid(i);
                used += c;
                break;
            }
        }
        b->setText(caption);
    }
}

void FileObjects::loadSettings()
{
    if (m_settingsLoaded)
        return;
    m_settingsLoaded = true;
    pickAltKeys();
    const QString key = RegKey();
    m_saveSettings = RegGetBool(key, QStringLiteral("SaveSettings"), true);
    if (m_saveSettings) {
        m_showPath = RegGetBool(key, QStringLiteral("ShowPath"), false);
        m_showIcons = RegGetBool(key, QStringLiteral("ShowIcons"), true);
        m_allowDandD = RegGetBool(key, QStringLiteral("AllowDandD"), true);
        m_allowDelete = RegGetBool(key, QStringLiteral("AllowDelete"), true);
        m_vSplit = RegGetString(key, QStringLiteral("vSplit"), QStringLiteral("0.5")).trimmed().toDouble();
        m_hSplit = RegGetString(key, QStringLiteral("hSplit"), QStringLiteral("0.4")).trimmed().toDouble();
    }
    m_cmdDelete->setEnabled(m_allowDelete);
    layoutPanel();
}

void FileObjects::SetRecord(int dbType, int id)
{
    m_dbType = dbType;
    m_id = id;
}

void FileObjects::NotifyUpdate(int type, int, int)
{
    if (type == dbType::FileObject)
        Refresh();
}

void FileObjects::SetBackColor(const QColor& New_BackColor)
{
    m_backColor = New_BackColor;
    for (QWidget* w : {static_cast<QWidget*>(this), m_lvwFile->viewport()}) {
        QPalette palette = w->palette();
        palette.setColor(w == this ? QPalette::Window : QPalette::Base, New_BackColor);
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    }
}

void FileObjects::Refresh()
{
    loadSettings();
    if (m_showAll) {
        m_cmdAdd->setEnabled(false);
        m_cmdOpen->setEnabled(true);
        m_cmdDelete->setEnabled(m_allowDelete);
        m_dropOn = false;
    } else if (m_dbType == 0 || m_id == 0) {
        m_cmdAdd->setEnabled(false);
        m_cmdOpen->setEnabled(false);
        m_cmdDelete->setEnabled(false);
        m_dropOn = false;
        m_lvwFile->clear();
        m_lvwProperties->clear();
        return;
    } else {
        m_cmdAdd->setEnabled(true);
        m_cmdOpen->setEnabled(true);
        m_cmdDelete->setEnabled(m_allowDelete);
        m_dropOn = m_allowDandD;
    }
    UpdateFileList();
}

int FileObjects::GetSelectedIndex() const
{
    QTreeWidgetItem* current = HighlightedItem(m_lvwFile);
    if (!current)
        return 1;
    return m_lvwFile->indexOfTopLevelItem(current) + 1;
}

void FileObjects::UpdateFileList()
{
    const int remembered = GetSelectedIndex();
    m_lvwFile->setSortingEnabled(false);
    m_lvwFile->clear();
    RecordsetPtr rs = m_showAll ? db_OpenRecordset(QStringLiteral("SELECT * FROM FileObject"), {}, true)
                                : db_OpenRecordset(QStringLiteral("SELECT * FROM FileObject WHERE (DBType = ?) AND (IdOwner = ?)"),
                                                   {m_dbType, m_id}, true);
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        const QString path = rs->field("FilePath").toString();
        auto* item = new QTreeWidgetItem(m_lvwFile);
        item->setText(Text, m_showPath ? path : rs->field("Description").toString());
        item->setText(Path, path);
        item->setText(IdCol, QString::number(rs->field("IdFileObject").toInt()));
        item->setText(TypeCol, QString::number(rs->field("dbType").toInt()));
        item->setText(OwnerCol, QString::number(rs->field("IdOwner").toInt()));
        if (m_showIcons)
            item->setIcon(Text, LoadFileIcon(path));
    }
    db_CloseRecordset(rs);
    const int count = m_lvwFile->topLevelItemCount();
    if (count == 0) {
        // The last link went: nothing is shown, nor left for Delete to act on.
        ShowFileObject(true);
        return;
    }
    m_lvwFile->sortItems(Text, Qt::AscendingOrder);
    if (remembered <= count) {
        QTreeWidgetItem* item = m_lvwFile->topLevelItem(remembered - 1);
        m_lvwFile->setCurrentItem(item);
        m_lvwFile->scrollToItem(item);
    }
    ShowFileObject(true);
}

void FileObjects::AddProperty(int position, const QString& name, const QString& value)
{
    auto* row = new QTreeWidgetItem({name, value});
    m_lvwProperties->insertTopLevelItem(qMin(position - 1, m_lvwProperties->topLevelItemCount()), row);
}

void FileObjects::ShowFileObject(bool bPreview)
{
    QTreeWidgetItem* item = HighlightedItem(m_lvwFile);
    m_lvwProperties->clear();
    if (!item) {
        lSelectedId = 0;
        m_imgFile->setPixmap(PicPreviewPlaceholder());
        return;
    }
    const QString path = item->text(Path);
    lSelectedId = item->text(IdCol).toInt();
    const int type = item->text(TypeCol).toInt();
    const int owner = item->text(OwnerCol).toInt();
    if (!DOS_FileExists(path)) {
        AddProperty(1, QStringLiteral("File Exists"), QStringLiteral("No"));
        m_imgFile->setPixmap(PicPreviewPlaceholder());
        return;
    }
    const QFileInfo info(path);
    AddProperty(1, QStringLiteral("File Exists"), QStringLiteral("Yes"));
    AddProperty(2, QStringLiteral("Full Path"), path);
    AddProperty(3, QStringLiteral("Database Type"), recordTypeName(type));
    AddProperty(4, QStringLiteral("Database Item"), db_GetDescription(type, owner));
    AddProperty(5, QStringLiteral("File Size"), FormatInteger(info.size(), QStringLiteral("#,###")));
    AddProperty(6, QStringLiteral("Read Only"), yesNo(!info.isWritable()));
    AddProperty(7, QStringLiteral("Hidden"), yesNo(info.isHidden()));
    if (bPreview) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull()) {
            m_imgFile->setPixmap(PicPreviewPlaceholder());
            return;
        }
        m_imgFile->setPixmap(QPixmap::fromImage(
            image.scaled(m_imgFile->size().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        QString error;
        DOS_ShellOpen(path, error);
    }
}

void FileObjects::deleteSelected()
{
    if (lSelectedId == 0)
        return;
    db_DeleteRecord(dbType::FileObject, lSelectedId, true, false);
}

void FileObjects::DropFiles(const QStringList& paths)
{
    if (m_id == 0)
        return;
    for (QString path : paths)
        AttachFileObject(m_dbType, m_id, path, false);
    BroadcastNotifyUpdate(dbType::FileObject, 1, 0);
}

void FileObjects::showEvent(QShowEvent* event)
{
    loadSettings();
    HostedPanel::showEvent(event);
}

void FileObjects::resizeEvent(QResizeEvent* event)
{
    HostedPanel::resizeEvent(event);
    layoutPanel();
}

void FileObjects::layoutPanel()
{
    const int W = PixelsToTwipsX(width(), this);
    const int H = PixelsToTwipsY(height(), this);
    // Buttons get at least the size their captions need.
    auto place = [this](QWidget* w, int left, int top, int width, int height) {
        QSize size(TwipsToPixelsX(qMax(0, width), this), TwipsToPixelsY(qMax(0, height), this));
        if (qobject_cast<QAbstractButton*>(w))
            size = size.expandedTo(w->minimumSizeHint());
        w->setGeometry(TwipsToPixelsX(left, this), TwipsToPixelsY(top, this), size.width(), size.height());
    };
    const int v = int(m_vSplit * W);
    const int h = int(m_hSplit * H);
    place(m_shp, 1, 1, W, 435);
    place(m_picV, v, 1, 20, H);
    place(m_picH, v, h, W - v, 20);
    place(m_lvwFile, 120, 540, v - 240, H - 660);
    place(m_cmdAdd, 120, 60, 675, 315);
    place(m_cmdOpen, 810, 60, 675, 315);
    place(m_cmdDelete, 1500, 60, 795, 315);
    place(m_cmdVG, W - 1200, 60, 1095, 315);
    // Buttons wider than designed push the next one along; the last keeps to the right edge.
    const int gap = TwipsToPixelsX(15, this);
    m_cmdOpen->move(std::max(m_cmdOpen->x(), m_cmdAdd->geometry().right() + gap), m_cmdOpen->y());
    m_cmdDelete->move(std::max(m_cmdDelete->x(), m_cmdOpen->geometry().right() + gap), m_cmdDelete->y());
    m_cmdVG->move(std::max(m_cmdDelete->geometry().right() + gap,
                           std::min(m_cmdVG->x(), width() - m_cmdVG->width() - TwipsToPixelsX(105, this))),
                  m_cmdVG->y());
    place(m_lvwProperties, v + 60, 480, W - v - 120, h - 540);
    place(m_imgFile, v + 60, h + 60, W - v - 120, H - h - 120);
}

bool FileObjects::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picV || watched == m_picH) {
        auto* bar = static_cast<QWidget*>(watched);
        const bool vertical = bar == m_picV;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            paintBar(bar, kDragColor);
            bar->raise();
            return true;
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton))
                return false;
            const QPoint at = bar->mapToParent(mouse->position().toPoint());
            const double fraction = vertical ? double(at.x()) / qMax(1, width()) : double(at.y()) / qMax(1, height());
            (vertical ? m_vSplit : m_hSplit) = qBound(0.25, fraction, 0.75);
            if (vertical)
                bar->move(int(m_vSplit * width()), bar->y());
            else
                bar->move(bar->x(), int(m_hSplit * height()));
            return true;
        }
        case QEvent::MouseButtonRelease:
            paintBar(bar, kBarColor);
            layoutPanel();
            return true;
        default:
            return false;
        }
    }
    if (watched == m_lvwFile && event->type() == QEvent::KeyRelease) {
        ShowFileObject(true);
        return false;
    }
    if (watched == m_lvwFile->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (m_dropOn && drag->mimeData()->hasUrls())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            QStringList paths;
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile())
                    paths << url.toLocalFile();
            if (m_dropOn && !paths.isEmpty()) {
                drop->acceptProposedAction();
                DropFiles(paths);
            }
            return true;
        }
    }
    return HostedPanel::eventFilter(watched, event);
}
