#include "frmDocMgmt.h"

#include "HighlightedItem.h"
#include "Broadcast.h"
#include "ColumnRule.h"
#include "CommonDialogs.h"
#include "Configuration.h"
#include "ControlTags.h"
#include "Database.h"
#include "Deletion.h"
#include "DocMerge.h"
#include "FileIcons.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "Registry.h"
#include "Shell.h"
#include "Twips.h"
#include "WindowPositions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kShowPathKey = RegKey::Hollimar + QStringLiteral("\\Preferences");

struct Association {
    int index;
    const char* caption;
    const char* field;
};
// Top to bottom as the window shows them.
const Association kAssociations[] = {
    {0, "Accounts", "selAccount"}, {1, "Transactions", "selTransaction"}, {2, "Leases", "selLease"},
    {3, "Buidings", "selBuilding"}, {8, "Units", "selUnit"},          {4, "Tenants", "selTenant"},
    {7, "Mortgages", "selMortgage"}, {5, "Work Orders", "selWO"},
};

void reportFailure(const QString& what, QWidget* owner)
{
    ShowMessage(what + QStringLiteral("\n\n") + db_LastError(), QStringLiteral("Document Management"),
                PromptKind::Critical, owner);
}
} // namespace

frmDocMgmt::frmDocMgmt(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmDocMgmt"));
    setWindowTitle(QStringLiteral("Document Management"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_busy = true;

    m_tab1 = new QTabWidget(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    auto* fraDoc = new QWidget(m_tab1);
    fraDoc->setObjectName(QStringLiteral("fraDoc"));
    auto* fraOptions = new QWidget(m_tab1);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    m_tab1->addTab(fraDoc, QStringLiteral("Documents"));
    m_tab1->addTab(fraOptions, QStringLiteral("Options"));

    auto* doc = new QGridLayout(fraDoc);
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Associations for Selected Document:"), fraDoc));
    for (const Association& a : kAssociations) {
        auto* box = new QCheckBox(QLatin1String(a.caption), fraDoc);
        box->setObjectName(ArrayElementName(QStringLiteral("chk"), a.index));
        SetTag(box, QStringLiteral("*") + QLatin1String(a.field));
        connect(box, &QCheckBox::toggled, this, [this, box] { associationToggled(box); });
        boxes->addWidget(box);
        m_chk.append(box);
    }
    boxes->addStretch(1);
    m_chkShowPath = new QCheckBox(QStringLiteral("Show Full &Path"), fraDoc);
    m_chkShowPath->setObjectName(QStringLiteral("chkShowPath"));
    boxes->addWidget(m_chkShowPath);
    doc->addLayout(boxes, 0, 0, 2, 1);
    auto* listLabel = new QLabel(QStringLiteral("Document List: Drag and Drop Supported for Adding Documents"), fraDoc);
    listLabel->setWordWrap(true);
    doc->addWidget(listLabel, 0, 1);
    m_grd = new QTreeWidget(fraDoc);
    m_grd->setObjectName(QStringLiteral("grd"));
    m_grd->setHeaderHidden(true);
    m_grd->setRootIsDecorated(false);
    m_grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grd->setAcceptDrops(true);
    m_grd->viewport()->setAcceptDrops(true);
    m_grd->viewport()->installEventFilter(this);
    doc->addWidget(m_grd, 1, 1);
    doc->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [this, fraDoc](int index, const QString& caption, const QString& tag) {
        auto* b = new QPushButton(caption, fraDoc);
        b->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), index));
        SetTag(b, tag);
        connect(b, &QPushButton::clicked, this, [this, tag] { runCommand(tag); });
        return b;
    };
    m_cmdAdd = button(1, QStringLiteral("&Add"), QStringLiteral("ADD"));
    m_cmdEdit = button(2, QStringLiteral("&Edit"), QStringLiteral("EDIT"));
    m_cmdDelete = button(3, QStringLiteral("&Delete"), QStringLiteral("DELETE"));
    buttons->addWidget(m_cmdAdd);
    buttons->addWidget(m_cmdEdit);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdDelete);
    doc->addLayout(buttons, 2, 1);

    auto* options = new QVBoxLayout(fraOptions);
    auto wrapped = [fraOptions](const QString& text) {
        auto* label = new QLabel(text, fraOptions);
        label->setWordWrap(true);
        return label;
    };
    options->addWidget(wrapped(QStringLiteral(
        "When creating a new document, you can choose to have that document saved and automatically associated "
        "to the item it was based on by checking this option:")));
    m_chkAssociateDocs = new QCheckBox(QStringLiteral("Associate &New Documents"), fraOptions);
    m_chkAssociateDocs->setObjectName(QStringLiteral("chkAssociateDocs"));
    options->addWidget(m_chkAssociateDocs);
    options->addWidget(wrapped(
        QStringLiteral("If this option is chosen, enter the directory where these new documents will be stored:")));
    auto* folderRow = new QHBoxLayout;
    m_txtDocDirectory = new QLineEdit(fraOptions);
    m_txtDocDirectory->setObjectName(QStringLiteral("txtDocDirectory"));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), fraOptions);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    folderRow->addWidget(m_txtDocDirectory, 1);
    folderRow->addWidget(browse);
    options->addLayout(folderRow);
    options->addStretch(1);

    auto* fraCmd = new QWidget(this);
    fraCmd->setObjectName(QStringLiteral("fraCmd"));
    auto* cmdRow = new QHBoxLayout(fraCmd);
    auto* cmdClose = new QPushButton(QStringLiteral("&Close"), fraCmd);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    SetTag(cmdClose, QStringLiteral("CLOSE"));
    cmdRow->addStretch(1);
    cmdRow->addWidget(cmdClose);
    cmdRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tab1, 1);
    layout->addWidget(fraCmd);

    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_chkShowPath, &QCheckBox::toggled, this, [this](bool on) {
        if (m_busy)
            return;
        m_showPath = on;
        RegSetBool(kShowPathKey, QStringLiteral("DocMgmtShowPath"), on);
        LoadDocList();
    });
    connect(m_chkAssociateDocs, &QCheckBox::toggled, this, [this] { ShowDocAssociations(); });
    connect(browse, &QPushButton::clicked, this, [this] {
        clsCDL* cdl = CommonDialogs();
        cdl->SetTitle(QStringLiteral("Select Document Directory"));
        if (cdl->ShowFolder())
            m_txtDocDirectory->setText(cdl->Path());
    });
    // The highlighted template only is the one Delete and the association boxes act on.
    OnHighlightChanged(m_grd, this, [this](QTreeWidgetItem* item) {
        m_idDocSelected = item ? item->data(0, Qt::UserRole).toInt() : 0;
        ShowDocAssociations();
    });
    connect(m_grd, &QTreeWidget::itemDoubleClicked, this, [this] { editSelected(); });

    resize(TwipsToPixelsX(9000, this), TwipsToPixelsY(5400, this));
    SetLeastSize(this, 6000, 4830);
    RestoreFormPosition(this);
    m_tab1->setCurrentIndex(0);
    m_showPath = RegGetBool(kShowPathKey, QStringLiteral("DocMgmtShowPath"), false);
    m_chkShowPath->setChecked(m_showPath);
    m_txtDocDirectory->setText(ConfigurationRecord.DocDirectory);
    m_chkAssociateDocs->setChecked(ConfigurationRecord.AssociateDocs);
    LoadDocList();
    m_busy = false;
}

frmDocMgmt::~frmDocMgmt() = default;

void frmDocMgmt::LoadDocList()
{
    const bool wasBusy = std::exchange(m_busy, true);
    m_grd->clear();
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Doc ORDER BY Description"));
    if (rs && rs->RecordCount() > 0) {
        m_grd->setColumnCount(m_showPath ? 2 : 1);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString path = rs->field("FilePath").toString();
            auto* row = new QTreeWidgetItem(m_grd);
            row->setData(0, Qt::UserRole, rs->field("IdDoc").toInt());
            row->setIcon(0, LoadFileIcon(path));
            row->setText(0, m_showPath ? path : rs->field("Description").toString());
            // The spare column beside a full path shows the description.
            if (m_showPath)
                row->setText(1, rs->field("Description").toString());
        }
    } else {
        m_grd->setColumnCount(1);
        auto* row = new QTreeWidgetItem(m_grd, {QStringLiteral("No Files Found.")});
        row->setData(0, Qt::UserRole, 0);
    }
    Grid_SetColWidth();
    m_grd->setCurrentItem(nullptr);
    m_grd->clearSelection();
    m_idDocSelected = 0;
    m_busy = wasBusy;
    ShowDocAssociations();
}

// The icon sits in the description's cell, which takes the whole width; a full path leaves the
// description beside it the rest.
void frmDocMgmt::Grid_SetColWidth()
{
    if (m_grd->columnCount() == 1)
        ShareColumns(m_grd, {1.0});
    else
        ShareColumns(m_grd, {0.6, 0.4});
}

void frmDocMgmt::ShowDocAssociations()
{
    const bool wasBusy = std::exchange(m_busy, true);
    bool found = false;
    if (m_idDocSelected != 0) {
        RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Doc WHERE IdDoc = ?"), {m_idDocSelected});
        found = rs && !rs->IsEOF();
        for (QCheckBox* box : m_chk)
            box->setChecked(found && rs->field(Tag(box).mid(1)).toBool());
    }
    m_cmdEdit->setEnabled(found);
    m_cmdDelete->setEnabled(found);
    for (QCheckBox* box : m_chk) {
        box->setEnabled(found);
        if (!found)
            box->setChecked(false);
    }
    m_txtDocDirectory->setEnabled(m_chkAssociateDocs->isChecked());
    m_busy = wasBusy;
}

void frmDocMgmt::associationToggled(QCheckBox* box)
{
    if (m_busy || m_idDocSelected == 0)
        return;
    const QString field = Tag(box).mid(1);
    // The field name comes from the box's own fixed Tag, never from outside.
    if (!db_Execute(QStringLiteral("UPDATE Doc SET %1 = ? WHERE IdDoc = ?").arg(field),
                    {box->isChecked(), m_idDocSelected}))
        reportFailure(QStringLiteral("The association could not be saved."), this);
}

bool frmDocMgmt::AddDoc(const QString& sFullPath)
{
    if (sFullPath.size() > 255) {
        ShowMessage(QStringLiteral("The path for this file is too long.\r\n\r\n"
                                   "The maximum path length supported for an object is 255 characters.\r\n"
                                   "You will need to shorten your path or filename for this item to add\r\n"
                                   "it to the database.\r\n\r\nPress OK to continue."),
                    QStringLiteral("Try Again"), PromptKind::Information, this);
        return false;
    }
    const int id = db_NextId();
    if (id == 0 || !db_Execute(QStringLiteral("INSERT INTO Doc (IdDoc, Description, FilePath) VALUES (?, ?, ?)"),
                               {id, DOS_GetBaseName(sFullPath, false).left(50), sFullPath})) {
        reportFailure(QStringLiteral("The template could not be added."), this);
        return false;
    }
    BroadcastNotifyUpdate(dbType::Document, 1, 0);
    return true;
}

void frmDocMgmt::DropFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        AddDoc(path);
}

void frmDocMgmt::ChooseRow(int row)
{
    m_grd->setCurrentItem(m_grd->topLevelItem(row));
}

void frmDocMgmt::NotifyUpdate(int type, int, int)
{
    if (m_busy)
        return;
    if (type == dbType::Document) {
        LoadDocList();
    } else if (type == dbType::Configuration) {
        m_txtDocDirectory->setText(ConfigurationRecord.DocDirectory);
        m_chkAssociateDocs->setChecked(ConfigurationRecord.AssociateDocs);
    }
}

void frmDocMgmt::editSelected()
{
    if (m_idDocSelected == 0)
        return;
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT FilePath FROM Doc WHERE IdDoc = ?"), {m_idDocSelected});
    if (rs && !rs->IsEOF()) {
        QString error;
        DOS_ShellOpen(rs->field("FilePath").toString(), error);
    }
}

void frmDocMgmt::runCommand(const QString& tag)
{
    if (tag == QLatin1String("ADD")) {
        clsCDL* cdl = CommonDialogs();
        cdl->SetTitle(QStringLiteral("Select File"));
        cdl->SetFilter(QStringLiteral("Rich Text File (*.rtf)|*.rtf|Text File (*.txt)|*.txt|All Files (*.*)|*.*"));
        if (cdl->ShowOpen() && !cdl->FileName().isEmpty())
            AddDoc(cdl->FileName());
    } else if (tag == QLatin1String("EDIT")) {
        editSelected();
    } else if (tag == QLatin1String("DELETE")) {
        if (m_idDocSelected != 0)
            db_DeleteRecord(dbType::Document, m_idDocSelected, true, false);
    }
}

void frmDocMgmt::closeEvent(QCloseEvent* event)
{
    const QString folder = DocFolderFor(m_txtDocDirectory->text());
    // Kept copies go where the box says: a folder they cannot be written to is not taken.
    if (m_chkAssociateDocs->isChecked() && !DocFolderIsWritable(folder)) {
        ShowMessage(QStringLiteral("New documents cannot be stored in the folder \"%1\": it cannot be created or "
                                   "written to.\r\n\r\nChoose another folder, or leave the box empty to store them "
                                   "in the program's Docs folder.")
                        .arg(folder),
                    QStringLiteral("Document Management"), PromptKind::Warning, this);
        m_tab1->setCurrentIndex(1);
        m_txtDocDirectory->setFocus();
        event->ignore();
        return;
    }
    m_busy = true;
    SaveFormPosition(this);
    if (!db_Execute(QStringLiteral("UPDATE Configuration SET AssociateDocs = ?, DocDirectory = ?"),
                    {m_chkAssociateDocs->isChecked(), folder}))
        reportFailure(QStringLiteral("The document options could not be saved."), this);
    BroadcastNotifyUpdate(dbType::Configuration, 1, 0);
    BroadcastNotifyUpdate(dbType::Document, 1, 0);
    event->accept();
}


bool frmDocMgmt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grd->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData()->hasUrls())
                drag->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            QStringList paths;
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile())
                    paths << url.toLocalFile();
            drop->acceptProposedAction();
            DropFiles(paths);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
