#include "AnalysisEditor.h"

#include "Broadcast.h"
#include "Clock.h"
#include "ControlTags.h"
#include "Twips.h"
#include "Database.h"
#include "FlagScope.h"
#include "Format.h"
#include "Prompt.h"
#include "Shell.h"
#include "ValidationMessage.h"
#include "WindowPositions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <utility>

AnalysisEditor::AnalysisEditor(const QString& windowName, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(windowName);
    setAttribute(Qt::WA_DeleteOnClose);
    SetTag(this, QString());
}

QPushButton* AnalysisEditor::cmdAction(int index) const
{
    return findChild<QPushButton*>(ArrayElementName(QStringLiteral("cmdAction"), index));
}

TaggedControls AnalysisEditor::CollectControls() const
{
    TaggedControls controls;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString tag = Tag(w);
        if (tag.isEmpty())
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            controls.append({tag, edit->text(), false, 0, edit});
        else if (auto* box = qobject_cast<QCheckBox*>(w))
            controls.append({tag, QString(), true, box->isChecked() ? 1 : 0, box});
    }
    return controls;
}

void AnalysisEditor::ApplyControls(const TaggedControls& controls)
{
    for (const TaggedControl& c : controls) {
        if (auto* edit = qobject_cast<QLineEdit*>(c.control)) {
            if (edit->text() != c.text)
                edit->setText(c.text);
        } else if (auto* box = qobject_cast<QCheckBox*>(c.control)) {
            box->setChecked(c.value == 1);
        }
    }
}

QLineEdit* AnalysisEditor::field(QWidget* parent, const QString& name, const QString& tag, int maxLength, bool locked)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    SetTag(edit, tag);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for an amount of a hundred million with its separators and decimals.
    edit->setMinimumWidth(TwipsToPixelsX(1400, parent));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (locked) {
        edit->setReadOnly(true);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, QColor(224, 224, 224));
        edit->setPalette(palette);
        edit->setFocusPolicy(Qt::ClickFocus);
    }
    return edit;
}

QPushButton* AnalysisEditor::command(int index, const QString& tag, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), index));
    SetTag(button, tag);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, tag] { perform(tag); });
    return button;
}

void AnalysisEditor::recalcOnLeave(QWidget* control)
{
    control->installEventFilter(this);
    // Only the user's edits: the figures a recalculation writes back are no edit.
    QPointer<QWidget> watched(control);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        connect(edit, &QLineEdit::textEdited, this, [this, watched] { m_pending = watched; });
    else if (auto* box = qobject_cast<QAbstractButton*>(control))
        connect(box, &QAbstractButton::clicked, this, [this, watched] { m_pending = watched; });
}

void AnalysisEditor::takePendingEdit()
{
    QPointer<QWidget> edited = std::exchange(m_pending, nullptr);
    if (!edited)
        return;
    ++m_leaves;
    onFieldLeft(edited);
}

void AnalysisEditor::perform(const QString& tag)
{
    if (tag != QLatin1String("CANCEL"))
        takePendingEdit();
    runCommand(tag);
}

void AnalysisEditor::performAction(void (AnalysisEditor::*action)())
{
    takePendingEdit();
    (this->*action)();
}

bool AnalysisEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched->isWidgetType()) {
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::ActiveWindowFocusReason: // another window, or a message box, was activated
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            break;
        default:
            leaveWhenReleased(static_cast<QWidget*>(watched), m_leaves);
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AnalysisEditor::leaveWhenReleased(QWidget* control, unsigned leaves)
{
    if (!isVisible())
        return; // the press closed the window (Close, Cancel)
    // A command clicked meanwhile already took the edit and worked the figures out.
    if (leaves != m_leaves)
        return;
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        if (m_pending == control)
            m_pending = nullptr;
        ++m_leaves;
        onFieldLeft(control);
        return;
    }
    QPointer<QWidget> left(control);
    QTimer::singleShot(20, this, [this, left, leaves] {
        if (left)
            leaveWhenReleased(left, leaves);
    });
}

bool AnalysisEditor::ValidateDescription(QLineEdit* description)
{
    QStringList problems;
    if (description->text().trimmed().isEmpty()) {
        problems << QStringLiteral("A description must be entered.");
        description->setFocus();
    }
    return ReportProblems(problems);
}

void AnalysisEditor::ShowCalculationError()
{
    static bool showing = false;
    if (showing)
        return;
    FlagScope shown(showing);
    ShowMessage(QStringLiteral("Error during calculations, data displayed is invalid.\r\n\r\n"
                               "Please re-check your entries or press F1 for more information\r\n"
                               "on data entry limits."),
                QStringLiteral("Calculation Error"), PromptKind::Information, this);
}

void AnalysisEditor::ShowLoadedInputs(TaggedControls loaded)
{
    for (TaggedControl& c : loaded)
        if (auto* edit = qobject_cast<QLineEdit*>(c.control); edit && edit->isReadOnly())
            c.text.clear();
    ApplyControls(loaded);
}

void AnalysisEditor::SetRecordId(int id)
{
    m_id = id;
    SetTag(this, id == 0 ? QString() : QString::number(id));
}

void AnalysisEditor::CloseSaved()
{
    m_closingSaved = true;
    close();
}

void AnalysisEditor::closeEvent(QCloseEvent* event)
{
    if (m_changed && !m_closingSaved) {
        PromptRequest question;
        question.kind = PromptKind::Question;
        question.buttons = PromptButtons::YesNo;
        question.title = QStringLiteral("Whoa!");
        question.text = QStringLiteral("Close without saving changes?");
        question.defaultAnswer = PromptAnswer::No;
        question.owner = this;
        if (Prompt(question) != PromptAnswer::Yes) {
            SaveFormPosition(this);
            event->ignore();
            return;
        }
    }
    m_closingSaved = false;
    SaveFormPosition(this);
    event->accept();
}

bool AnalysisEditor::SaveRow(QLineEdit* description, const QString& table, const QString& keyField, int recordType,
                             const std::function<bool(Recordset&)>& write)
{
    if (!ValidateDescription(description))
        return false;
    const QString today = Format(Clock::today(), QStringLiteral("mm/dd/yyyy"));
    RecordsetPtr rs;
    int id = m_id;
    if (id != 0) {
        rs = db_OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyField), {id});
        if (rs && rs->IsEOF())
            id = 0;
    }
    auto failed = [this](const QString& why) {
        ShowMessage(QStringLiteral("The analysis could not be saved:\r\n%1").arg(why), QStringLiteral("Save Error"),
                    PromptKind::Warning, this);
        return false;
    };
    if (id == 0) {
        rs = db_OpenForAppend(table);
        if (!rs || !rs->AddNew())
            return failed(db_LastError());
        id = db_NextId();
        rs->setField(keyField, id);
        rs->setField(QStringLiteral("DateCreated"), today);
    }
    if (!rs)
        return failed(db_LastError());
    rs->setField(QStringLiteral("DateLastModified"), today);
    if (!write(*rs) || !rs->Update()) {
        const QString why = rs->lastError();
        rs->CancelUpdate();
        return failed(why);
    }
    rs->Close();
    SetRecordId(id);
    ClearChanged();
    BroadcastNotifyUpdate(recordType, 1, 0);
    CloseSaved();
    return true;
}

QMenuBar* AnalysisEditor::BuildMenus(int helpContextId)
{
    auto* bar = new QMenuBar(this);
    auto item = [this](QMenu* menu, const char* name, const QString& caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    item(file, "mnuPrint", QStringLiteral("&Print Analysis"), [this] { perform(QStringLiteral("PRINT")); });
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSep1"));
    item(file, "mnuCancel", QStringLiteral("&Cancel"), [this] { perform(QStringLiteral("CANCEL")); });
    item(file, "mnuClose", QStringLiteral("C&lose"), [this] { perform(QStringLiteral("CLOSE")); });
    QMenu* actions = bar->addMenu(QStringLiteral("&Actions"));
    actions->setObjectName(QStringLiteral("mnuActions"));
    item(actions, "mnuSaveDefaults", QStringLiteral("&Save Defaults"),
         [this] { performAction(&AnalysisEditor::saveDefaults); });
    item(actions, "mnuRestoreDefaults", QStringLiteral("&Restore Defaults"),
         [this] { performAction(&AnalysisEditor::restoreDefaults); });
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    item(help, "mnuHelpTopic", QStringLiteral("&Topic Help"), [this, helpContextId] { HelpTopic(this, helpContextId); });
    help->addSeparator()->setObjectName(QStringLiteral("mnuHelpSep"));
    item(help, "mnuHelpContents", QStringLiteral("&Contents"), [this] { HelpContents(this); });
    item(help, "mnuHelpSearch", QStringLiteral("&Search"), [this] { HelpSearch(this); });
    return bar;
}
