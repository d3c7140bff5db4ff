#pragma once
// The one editor base under every record screen: opened on a record id by Setup (0 for a new
// record), it shows the row in its tagged controls, notices edits, validates listing every problem
// at once, saves in one transaction and tells every open screen, dispatches its command buttons
// (the cmdAction array) on their Tags, asks before dropping unsaved edits, and keeps its place
// and size by its window name. A screen supplies its table, its checks, its caption text and
// whatever it writes itself; the steps below are the names every screen uses.
//
//   class RoomEditor : public RecordEditor {
//   public:
//       RoomEditor() : RecordEditor({"frmRoom", dbType::Room, "Room", "IdRoom", "Room"}) { ...build... }
//   protected:
//       void CheckRecord(QStringList& errors) override { if (...) errors << "A room type must be specified.";
//       } QString Description(const Recordset& rs) const override { return rs["RoomType"].toString(); }
//   };
//   (new RoomEditor)->Setup(idRoom, idUnit);
//
// The window's Tag holds the record id as text while a stored record is shown, "" while new.
// Screens are non-modal and are deleted when they close.
#include "ScreenBase.h"

#include <QPointer>
#include <functional>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QPushButton;
class Recordset;

// How the editors reach the reports, installed by the programs that print them: the builders
// fill a screen's report and receipt menus for its form code, the starter runs a catalogue entry
// for one record, and the report list opens. Without them the report items stay disabled.
struct RecordReportHooks {
    std::function<void(QWidget* form, int formCode)> buildReportMenu;
    std::function<void(QWidget* form, int formCode)> buildReceiptMenu;
    std::function<void(int id, int reportIndex)> runReportFor;
    std::function<void()> openReportList;
};

// How record screens get their documents menus: the document part of the program registers it,
// so every editor names the menu without linking that part.
using DocumentsMenuBuilder = std::function<void(QWidget* screen, int dbType, std::function<int()> recordId)>;
DocumentsMenuBuilder SetDocumentsMenuBuilder(DocumentsMenuBuilder builder);
// Fills the screen's mnuDocuments menu with the templates of the kind of record through the
// registered builder; nothing until one is registered.
void BuildDocumentsMenuFor(QWidget* screen, int dbType, std::function<int()> recordId);

// The report items of a screen's File and Reports menus as every record screen has them: the
// hidden first items of the receipt array (after mnuPrint) and of the report array, "View All
// Reports" (mnuAllReports) opening the report list, and the items the installed builders fill
// for the form code (receipts for the transaction form only), each run for the record recordId
// names when chosen.
void InstallRecordReportItems(QWidget* screen, QMenu* file, QMenu* reports, int formCode,
                              std::function<int()> recordId);

class RecordEditor : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    // Installs the hooks and returns the previous ones.
    static RecordReportHooks SetReportHooks(RecordReportHooks hooks);
    static const RecordReportHooks& ReportHooks();
    // The report form code of a record type: the screen whose reports its editor lists (0 none).
    static int ReportFormCode(int recordType);

    struct Shape {
        QString windowName; // object name, and the name its position is stored under ("frmRoom")
        int recordType = 0; // sent with every save notice
        QString table;      // "Room"
        QString keyField;   // "IdRoom"
        QString kindName;   // "Room": "Adding New Room", "Room: ..."
    };

    explicit RecordEditor(const Shape& shape, QWidget* parent = nullptr);
    ~RecordEditor() override;

    // Opens the window on a record (0: a new record), with an optional parent id, and shows it.
    // Calling it again on an open window resets and reloads it.
    virtual void Setup(int recordId = 0, int parentId = 0);
    // Change notice. Refills done while reacting never mark the screen dirty.
    void NotifyUpdate(int dbType, int Action, int Id) final;

    bool IsDirty() const { return m_dirty; }
    bool IsLoading() const { return m_loading; }
    int RecordId() const { return m_recordId; }
    int ParentId() const { return m_parentId; }
    const Shape& shape() const { return m_shape; }

    // The command button of the array at that index (nullptr when there is none).
    QPushButton* cmdAction(int index) const;
    // Runs the command a Tag names: APPLY, CLOSE, CANCEL, HELP, else OnCommand; an unknown Tag
    // does nothing.
    void RunCommand(const QString& tag);

protected:
    // The steps of every editor.
    // Prepares a new record: caption "Adding New <kind>", title "New <kind> (Press Apply to
    // Save)", Tag "". Screens fill their combos and defaults, then call the base.
    virtual void NewRecord();
    // Shows the stored row; when it is gone the window stays on the new record (id 0).
    virtual void LoadRecord();
    // What depends on the record and on IsDirty; the base enables Apply exactly while dirty.
    virtual void RefreshState();
    // Runs every check and lists all problems at once; False when any failed.
    virtual bool ValidateRecord();
    // Validates, writes the row in one transaction and broadcasts (record type, 1, 0). A shape
    // without a key field writes the table's one row, adding it when the table is empty.
    virtual bool SaveRecord();
    // Marks the screen changed (ignored while loading).
    void SetDirty();
    // Runs show, which fills controls with stored values: nothing it sets marks the screen changed.
    void ShowStoredValues(const std::function<void()>& show);
    // For a screen that saves its row itself: the edits are stored, under this id.
    void ClearDirty() { m_dirty = false; }
    void SetRecordId(int id) { m_recordId = id; }

    // What a screen adds to the steps.
    virtual void CheckRecord(QStringList& errors) { Q_UNUSED(errors); }
    // The text after "<kind>: " in the caption of a stored record.
    virtual QString Description(const Recordset& rs) const;
    // Runs before the row is read (a screen that brings its record up to date first).
    virtual void BeforeLoad() {}
    // Runs after the row was shown, with the row.
    virtual void AfterLoad(const Recordset& rs) { Q_UNUSED(rs); }
    // Fields the screen writes itself, after the bound controls; False stops the save. It runs
    // inside the save's transaction, so it asks no questions (CheckRecord is the place for them).
    virtual bool WriteOwnFields(Recordset& rs, bool isNew);
    // Commands other than the four standard ones; True when the Tag was one of the screen's.
    virtual bool OnCommand(const QString& tag);
    // Reacts to a change notice.
    virtual void OnNotifyUpdate(int dbType, int Action, int Id);
    // The help of this window.
    virtual void ShowHelp();
    // Runs when the window really closes, after the unsaved-changes question.
    virtual void OnClosing() {}
    // The first line of the message when the database refuses a save.
    virtual QString SaveFailedText() const;

    // Building the window.
    // The command bar with cmdAction_0..3: HELP "&Help", CANCEL "&Cancel", APPLY "&Apply",
    // CLOSE "C&lose"; on the first opening those whose key another command of the window takes
    // move their underline to a free letter of the caption. Further buttons join with AddCommand.
    QWidget* CreateCommandBar();
    QPushButton* AddCommand(int index, const QString& tag, const QString& caption);
    // The menus of the editor frame: File (Print Record, the receipts, Cancel, Close), Actions
    // (Apply Changes), Documents, Reports (View All Reports and the record's reports), Help. The
    // report items are filled from the catalogue by the record type's form code and run for the
    // record shown; the document items start disabled until their owners fill them.
    QMenuBar* BuildStandardMenus();
    // Fills the Documents menu with the templates offered for this kind of record, each merged
    // with the shown record when chosen, once the document part of the program is connected.
    void BuildDocumentsMenu(int dbType);
    QMenu* ActionsMenu() const { return m_actionsMenu; }
    // Lays the window out as menus (when built), the given body and the command bar.
    void SetBody(QWidget* body);
    // A combo whose typed texts are remembered: its pick list is loaded when the window first
    // opens and saved when it closes.
    void AddPickListCombo(QComboBox* combo);
    // The height in twips the window always opens with (the stored height is not used).
    void SetDesignHeight(int twips);
    // Ask before dropping unsaved edits even when the preference is off.
    void SetAlwaysConfirmClose(bool on) { m_alwaysConfirmClose = on; }
    void SetHelpContextId(int id) { m_helpContextId = id; }
    int HelpContextId() const { return m_helpContextId; }

    void closeEvent(QCloseEvent* event) override;

private:
    void firstOpen();
    void buildReportItems(QMenu* file, QMenu* reports);
    void watchControls();
    void onCommandClicked();
    void setCaptions(const QString& caption, const QString& title);
    // Tells the user the database refused a read or write; always False.
    bool reportDatabaseFailure(const QString& detail, bool reading = false);

    Shape m_shape;
    int m_recordId = 0;
    int m_parentId = 0;
    bool m_dirty = false;
    bool m_loading = false;
    int m_quiet = 0;
    bool m_opened = false;
    bool m_alwaysConfirmClose = false;
    int m_designHeightTwips = 0;
    int m_helpContextId = 0;
    std::vector<QPointer<QPushButton>> m_commands;
    std::vector<QPointer<QComboBox>> m_pickLists;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_actionsMenu = nullptr;
    QAction* m_applyAction = nullptr;
};
