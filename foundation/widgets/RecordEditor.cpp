#include "RecordEditor.h"

#include <algorithm>

#include "AltKeys.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "Database.h"
#include "DatePicker.h"
#include "FieldBinding.h"
#include "FlagScope.h"
#include "KeyFilter.h"
#include "Preferences.h"
#include "Prompt.h"
#include "RowSave.h"
#include "Shell.h"
#include "Twips.h"
#include "ScrollingPages.h"
#include "ValidationMessage.h"
#include "WindowPositions.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <utility>

namespace {
RecordReportHooks& reportHooks()
{
    static RecordReportHooks hooks;
    return hooks;
}
const QString kWhoa = QStringLiteral("Whoa!");
} // namespace

RecordEditor::RecordEditor(const Shape& shape, QWidget* parent) : QWidget(parent, Qt::Window), m_shape(shape)
{
    setObjectName(shape.windowName);
    setAttribute(Qt::WA_DeleteOnClose);
    SetTag(this, QString());
}

RecordEditor::~RecordEditor() = default;

RecordReportHooks RecordEditor::SetReportHooks(RecordReportHooks hooks)
{
    return std::exchange(reportHooks(), std::move(hooks));
}

const RecordReportHooks& RecordEditor::ReportHooks()
{
    return reportHooks();
}

int RecordEditor::ReportFormCode(int recordType)
{
    // Record type to the form code of the definitions' FORM lines.
    switch (recordType) {
    case 1: return 1;  // account
    case 28: return 2; // building
    case 2: return 3;  // lease
    case 12: return 4; // mileage
    case 3: return 5;  // mortgage
    case 5: return 6;  // tenant
    case 10: return 7; // transaction
    case 29: return 8; // unit
    case 6: return 9;  // work order
    default: return 0;
    }
}

void InstallRecordReportItems(QWidget* screen, QMenu* file, QMenu* reports, int formCode,
                              std::function<int()> recordId)
{
    // Hidden first items of the two arrays the builders load after.
    QAction* receipt = new QAction(file);
    receipt->setObjectName(QStringLiteral("mnuReceiptItem_0"));
    receipt->setVisible(false);
    file->insertAction(file->actions().value(1), receipt);
    QAction* report = reports->addAction(QString());
    report->setObjectName(QStringLiteral("mnuReportItem_0"));
    report->setVisible(false);

    const RecordReportHooks& hooks = reportHooks();
    if (QAction* all = screen->findChild<QAction*>(QStringLiteral("mnuAllReports")); all && hooks.openReportList) {
        all->setEnabled(true);
        QObject::connect(all, &QAction::triggered, screen, [] {
            if (reportHooks().openReportList)
                reportHooks().openReportList();
        });
    }
    // Every item the builders fill carries its catalogue number as Tag and runs for the record.
    const auto run = [recordId](QAction* action) {
        const QString name = action->objectName();
        if (name != QLatin1String("mnuPrint") && !name.startsWith(QLatin1String("mnuReportItem_")) &&
            !name.startsWith(QLatin1String("mnuReceiptItem_")))
            return;
        const int index = action->property("Tag").toInt();
        if (index > 0 && reportHooks().runReportFor)
            reportHooks().runReportFor(recordId(), index);
    };
    QObject::connect(file, &QMenu::triggered, screen, run);
    QObject::connect(reports, &QMenu::triggered, screen, run);

    if (formCode == 0 || formCode == 2 || !hooks.runReportFor)
        return;
    if (hooks.buildReportMenu)
        hooks.buildReportMenu(screen, formCode);
    // Only the payment screens print receipts: those of the transaction form.
    if (formCode == 7 && hooks.buildReceiptMenu)
        hooks.buildReceiptMenu(screen, formCode);
}

void RecordEditor::buildReportItems(QMenu* file, QMenu* reports)
{
    InstallRecordReportItems(this, file, reports, ReportFormCode(m_shape.recordType), [this] { return m_recordId; });
}

void RecordEditor::Setup(int recordId, int parentId)
{
    FlagScope loading(m_loading);
    m_recordId = recordId;
    m_parentId = parentId;
    m_dirty = false;
    // A window opened again shows another record: nothing of the last one may stay in a control
    // whose new value is Null.
    if (!m_opened)
        firstOpen();
    else
        ClearBoundControls(this);
    NewRecord();
    if (m_recordId != 0)
        LoadRecord();
    RefreshState();
    show();
    raise();
    activateWindow();
}

void RecordEditor::SetDesignHeight(int twips)
{
    m_designHeightTwips = twips;
    SetDesignSize(this, 0, twips);
}

void RecordEditor::firstOpen()
{
    m_opened = true;
    // The height is the screen's own, and its least; only place, width and state come from the
    // store.
    // Within the screen, frame included; pages too tall for it scroll rather than squeeze.
    const QSize room = AvailableRoom(this);
    ScrollTallPages(this, room);
    const int designHeight =
        m_designHeightTwips > 0 ? std::min(TwipsToPixelsY(m_designHeightTwips, this), room.height()) : 0;
    if (designHeight > 0) {
        setMinimumHeight(std::min(designHeight, maximumHeight()));
        // Tall enough for the controls, within the screen as long as none is squeezed.
        const int controls = std::max(minimumSizeHint().height(), std::min(sizeHint().height(), room.height()));
        resize(width(), std::max(designHeight, controls));
    }
    const int height = this->height();
    RestoreFormPosition(this);
    if (designHeight > 0)
        resize(width(), height);
    watchControls();
    InstallKeyFilters(this);
    // The standard commands give way to what the screen and its menus chose.
    QList<QAbstractButton*> standard;
    for (int i = 0; i < 4; ++i)
        if (QPushButton* b = cmdAction(i))
            standard << b;
    MoveClashingAltKeys(this, standard);
    for (const auto& combo : m_pickLists) {
        if (combo)
            LoadPickList(combo);
    }
}

void RecordEditor::watchControls()
{
    const auto widgets = findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString tag = Tag(w);
        if (tag.size() < 2 || BoundFieldName(tag).isEmpty())
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            connect(edit, &QLineEdit::textChanged, this, &RecordEditor::SetDirty);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            connect(plain, &QPlainTextEdit::textChanged, this, &RecordEditor::SetDirty);
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            connect(rich, &QTextEdit::textChanged, this, &RecordEditor::SetDirty);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            connect(combo, &QComboBox::currentIndexChanged, this, &RecordEditor::SetDirty);
            if (combo->isEditable())
                connect(combo, &QComboBox::editTextChanged, this, &RecordEditor::SetDirty);
        } else if (auto* picker = qobject_cast<DatePicker*>(w)) {
            connect(picker, &DatePicker::CurrentDateChanged, this, &RecordEditor::SetDirty);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            connect(button, &QAbstractButton::toggled, this, &RecordEditor::SetDirty);
        }
    }
}

void RecordEditor::NotifyUpdate(int dbType, int Action, int Id)
{
    ++m_quiet;
    OnNotifyUpdate(dbType, Action, Id);
    --m_quiet;
}

void RecordEditor::OnNotifyUpdate(int, int, int) {}

void RecordEditor::setCaptions(const QString& caption, const QString& title)
{
    setWindowTitle(caption);
    if (auto* label = findChild<QLabel*>(QStringLiteral("lblTitle")))
        label->setText(title);
}

void RecordEditor::NewRecord()
{
    setCaptions(QStringLiteral("Adding New ") + m_shape.kindName,
                QStringLiteral("New %1 (Press Apply to Save)").arg(m_shape.kindName));
    SetTag(this, QString());
}

QString RecordEditor::Description(const Recordset&) const
{
    return QString();
}

void RecordEditor::LoadRecord()
{
    FlagScope loading(m_loading);
    BeforeLoad();
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                            .arg(db_QuoteName(m_shape.table), db_QuoteName(m_shape.keyField));
    RecordsetPtr rs = db_OpenRecordset(sql, {m_recordId});
    if (!rs) {
        reportDatabaseFailure(db_LastError(), true);
        return;
    }
    if (rs->IsEOF()) {
        m_recordId = 0;
        return;
    }
    const QStringList problems = RecordToForm(this, *rs);
    for (const QString& problem : problems)
        qWarning("%s: %s", qPrintable(objectName()), qPrintable(problem));
    AfterLoad(*rs);
    const QString description = Description(*rs);
    setCaptions(m_shape.kindName + QStringLiteral(": ") + description,
                QStringLiteral("Editing %1: %2").arg(m_shape.kindName, description));
    SetTag(this, QString::number(m_recordId));
    db_CloseRecordset(rs);
}

void RecordEditor::RefreshState()
{
    // Reports run for a stored record only.
    for (QAction* action : findChildren<QAction*>()) {
        const QString name = action->objectName();
        if ((name == QLatin1String("mnuPrint") || name.startsWith(QLatin1String("mnuReportItem_")) ||
             name.startsWith(QLatin1String("mnuReceiptItem_"))) &&
            action->property("Tag").toInt() > 0)
            action->setEnabled(m_recordId != 0);
    }
    if (QPushButton* apply = cmdAction(2); apply && Tag(apply) == QLatin1String("APPLY"))
        apply->setEnabled(m_dirty);
    if (m_applyAction)
        m_applyAction->setEnabled(m_dirty);
}

void RecordEditor::SetDirty()
{
    if (m_loading || m_quiet > 0)
        return;
    m_dirty = true;
    if (QPushButton* apply = cmdAction(2); apply && Tag(apply) == QLatin1String("APPLY"))
        apply->setEnabled(true);
    if (m_applyAction)
        m_applyAction->setEnabled(true);
}

void RecordEditor::ShowStoredValues(const std::function<void()>& show)
{
    ++m_quiet;
    show();
    --m_quiet;
}

bool RecordEditor::ValidateRecord()
{
    QStringList errors;
    CheckRecord(errors);
    errors += CheckFormFields(this);
    return ReportProblems(errors);
}

bool RecordEditor::WriteOwnFields(Recordset&, bool)
{
    return true;
}

QString RecordEditor::SaveFailedText() const
{
    return QStringLiteral("The database refused the change; nothing was saved.");
}

bool RecordEditor::reportDatabaseFailure(const QString& detail, bool reading)
{
    QString text = reading ? QStringLiteral("The record could not be read from the database.") : SaveFailedText();
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    Prompt({PromptKind::Critical, PromptButtons::Ok, kWhoa, text, PromptAnswer::Ok, this});
    return false;
}

bool RecordEditor::SaveRecord()
{
    if (!ValidateRecord())
        return false;
    Transaction tx;
    // Messages wait for the user: the transaction ends first, so nothing stays locked meanwhile.
    const auto refused = [&tx, this](const QString& detail) {
        tx.rollback();
        return reportDatabaseFailure(detail);
    };
    // A row deleted elsewhere is written again under the same id.
    RowForSave target = db_OpenRowForSave(m_shape.table, m_shape.keyField, m_recordId, MissingRow::KeepId);
    if (!target.rs)
        return refused(target.error);
    RecordsetPtr rs = std::move(target.rs);
    const int id = target.id;
    const bool isNew = m_recordId == 0;
    const QStringList problems = FormToRecord(this, *rs);
    if (!problems.isEmpty()) {
        rs->CancelUpdate();
        tx.rollback();
        return ReportProblems(problems);
    }
    if (!WriteOwnFields(*rs, isNew)) {
        rs->CancelUpdate();
        return false;
    }
    if (!rs->Update()) {
        const QString error = rs->lastError();
        rs->CancelUpdate();
        return refused(error);
    }
    // Held by the broadcast until the transaction commits, dropped if it rolls back.
    BroadcastNotifyUpdate(m_shape.recordType, 1, 0);
    if (!tx.commit())
        return refused(db_LastError());
    m_recordId = id;
    m_dirty = false;
    db_CloseRecordset(rs);
    return true;
}

QPushButton* RecordEditor::cmdAction(int index) const
{
    if (index < 0 || index >= int(m_commands.size()))
        return nullptr;
    return m_commands[index];
}

void RecordEditor::RunCommand(const QString& tag)
{
    if (tag == QLatin1String("APPLY")) {
        FlagScope loading(m_loading);
        if (SaveRecord()) {
            LoadRecord();
            RefreshState();
        }
    } else if (tag == QLatin1String("CLOSE")) {
        if (SaveRecord())
            close();
    } else if (tag == QLatin1String("CANCEL")) {
        close();
    } else if (tag == QLatin1String("HELP")) {
        ShowHelp();
    } else {
        OnCommand(tag);
    }
}

bool RecordEditor::OnCommand(const QString&)
{
    return false;
}

void RecordEditor::ShowHelp()
{
    HelpTopic(this, m_helpContextId);
}

void RecordEditor::onCommandClicked()
{
    if (auto* button = qobject_cast<QPushButton*>(sender()))
        RunCommand(Tag(button));
}

QPushButton* RecordEditor::AddCommand(int index, const QString& tag, const QString& caption)
{
    if (index < 0)
        return nullptr;
    if (index >= int(m_commands.size()))
        m_commands.resize(index + 1);
    auto* button = new QPushButton(caption, this);
    button->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), index));
    SetTag(button, tag);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &RecordEditor::onCommandClicked);
    delete m_commands[index];
    m_commands[index] = button;
    return button;
}

QWidget* RecordEditor::CreateCommandBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("fraCmd"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    // Where a screen's own commands or the menus take these letters, the window's first opening
    // moves the underline (MoveClashingAltKeys).
    layout->addWidget(AddCommand(0, QStringLiteral("HELP"), QStringLiteral("&Help")));
    layout->addStretch(1);
    layout->addWidget(AddCommand(1, QStringLiteral("CANCEL"), QStringLiteral("&Cancel")));
    layout->addWidget(AddCommand(2, QStringLiteral("APPLY"), QStringLiteral("&Apply")));
    layout->addWidget(AddCommand(3, QStringLiteral("CLOSE"), QStringLiteral("C&lose")));
    return bar;
}

namespace {
DocumentsMenuBuilder& documentsMenuBuilder()
{
    static DocumentsMenuBuilder builder;
    return builder;
}
} // namespace

DocumentsMenuBuilder SetDocumentsMenuBuilder(DocumentsMenuBuilder builder)
{
    return std::exchange(documentsMenuBuilder(), std::move(builder));
}

void BuildDocumentsMenuFor(QWidget* screen, int dbType, std::function<int()> recordId)
{
    if (documentsMenuBuilder())
        documentsMenuBuilder()(screen, dbType, std::move(recordId));
}

void RecordEditor::BuildDocumentsMenu(int dbType)
{
    BuildDocumentsMenuFor(this, dbType, [this] { return RecordId(); });
}

QMenuBar* RecordEditor::BuildStandardMenus()
{
    if (m_menuBar)
        return m_menuBar;
    m_menuBar = new QMenuBar(this);
    auto menu = [this](const char* name, const QString& caption) {
        QMenu* m = m_menuBar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    auto item = [this](QMenu* m, const char* name, const QString& caption, const QString& command) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (command.isEmpty())
            a->setEnabled(false);
        else
            connect(a, &QAction::triggered, this, [this, command] { RunCommand(command); });
        return a;
    };
    auto separator = [](QMenu* m, const char* name) {
        m->addSeparator()->setObjectName(QLatin1String(name));
    };

    QMenu* file = menu("mnuFile", QStringLiteral("&File"));
    item(file, "mnuPrint", QStringLiteral("&Print Record"), QString());
    separator(file, "mnuPrintSep");
    item(file, "mnuCancel", QStringLiteral("&Cancel"), QStringLiteral("CANCEL"));
    item(file, "mnuClose", QStringLiteral("C&lose"), QStringLiteral("CLOSE"));

    m_actionsMenu = menu("mnuActions", QStringLiteral("&Actions"));
    m_applyAction =
        item(m_actionsMenu, "mnuApply", QStringLiteral("&Apply Changes"), QStringLiteral("APPLY"));

    QMenu* documents = menu("mnuDocuments", QStringLiteral("&Documents"));
    item(documents, "mnuDocMgmt", QStringLiteral("&Document Management"), QString());
    separator(documents, "mnuDocSep1");

    QMenu* reports = menu("mnuReports", QStringLiteral("&Reports"));
    item(reports, "mnuAllReports", QStringLiteral("View &All Reports"), QString());
    separator(reports, "mnuReportSep");

    buildReportItems(file, reports);

    QMenu* help = menu("mnuHelp", QStringLiteral("&Help"));
    item(help, "mnuHelpTopic", QStringLiteral("&Topic Help"), QStringLiteral("HELP"));
    separator(help, "mnuHelpSep");
    QAction* contents = item(help, "mnuHelpContents", QStringLiteral("&Contents"), QString());
    contents->setEnabled(true);
    connect(contents, &QAction::triggered, this, [this] { HelpContents(this); });
    QAction* search = item(help, "mnuHelpSearch", QStringLiteral("&Search"), QString());
    search->setEnabled(true);
    connect(search, &QAction::triggered, this, [this] { HelpSearch(this); });
    return m_menuBar;
}

void RecordEditor::SetBody(QWidget* body)
{
    auto* layout = new QVBoxLayout(this);
    if (m_menuBar)
        layout->setMenuBar(m_menuBar);
    if (body)
        layout->addWidget(body, 1);
    layout->addWidget(CreateCommandBar());
}

void RecordEditor::AddPickListCombo(QComboBox* combo)
{
    if (combo)
        m_pickLists.emplace_back(combo);
}

void RecordEditor::closeEvent(QCloseEvent* event)
{
    if (m_dirty && (ConfirmCancel || m_alwaysConfirmClose)) {
        const PromptAnswer answer =
            Prompt({PromptKind::Question, PromptButtons::YesNo, kWhoa,
                    QStringLiteral("Close without saving changes?"), PromptAnswer::No});
        if (answer != PromptAnswer::Yes) {
            event->ignore();
            return;
        }
    }
    for (const auto& combo : m_pickLists) {
        if (combo)
            SavePickList(combo);
    }
    OnClosing();
    SaveFormPosition(this);
    event->accept();
}
