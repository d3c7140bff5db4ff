#pragma once
// What the two analysis editors share: the window id kept in the Tag, the changed flag and the
// question before closing with changes, the tagged controls handed to the engine, the message of
// a failed calculation, the description check, and fields that recalculate when left.
#include "ScreenBase.h"
#include "TaggedControls.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QMenuBar;
class QPushButton;
class Recordset;

class AnalysisEditor : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    int RecordId() const { return m_id; }
    bool IsChanged() const { return m_changed; }
    bool IsLoading() const { return m_loading; }
    // The command button of the array at that index (nullptr when there is none).
    QPushButton* cmdAction(int index) const;

protected:
    AnalysisEditor(const QString& windowName, QWidget* parent = nullptr);

    // Every tagged text box and check box of the window, in the order they were made.
    TaggedControls CollectControls() const;
    // Puts texts and check marks back into their controls.
    void ApplyControls(const TaggedControls& controls);

    // A right-aligned text box with its Tag and maximum length; locked ones are computed values
    // on the light grey of read-only fields.
    QLineEdit* field(QWidget* parent, const QString& name, const QString& tag, int maxLength = 0,
                     bool locked = false);
    QPushButton* command(int index, const QString& tag, const QString& caption);
    // Moving the focus from this control to another control of the window runs onFieldLeft; the
    // window losing its activation, or a menu opening, does not. When the focus moved with a mouse
    // press, onFieldLeft waits for the button's release, so the click it began is not lost.
    // Every command of the window (its buttons, its menus) first takes an edit of such a control
    // not yet left or waiting for that release, so it runs on the recalculated figures.
    void recalcOnLeave(QWidget* control);
    virtual void onFieldLeft(QWidget* control) = 0;
    virtual void runCommand(const QString& tag) = 0;
    virtual void saveDefaults() = 0;
    virtual void restoreDefaults() = 0;

    // The menus of both editors: File (Print Analysis, Cancel, Close), Actions (Save Defaults,
    // Restore Defaults) and Help (Topic Help on the window's topic, Contents, Search).
    QMenuBar* BuildMenus(int helpContextId);

    // "A description must be entered." when it is blank; False after showing the problems.
    bool ValidateDescription(QLineEdit* description);
    // The "Calculation Error" message; while one is showing, in any analysis window, no other is.
    void ShowCalculationError();
    // A stored record whose calculation failed as it opened: loaded holds the engine's values as
    // written for the controls before the calculation; the inputs go into their boxes and the
    // computed (locked) fields stay empty, so a save writes what the record held.
    void ShowLoadedInputs(TaggedControls loaded);
    // The record's id after a load or save; the Tag follows (its text for a stored record).
    void SetRecordId(int id);
    void SetChanged() { if (!m_loading) m_changed = true; }
    void MarkAlwaysChanged() { m_changed = true; }
    void ClearChanged() { m_changed = false; }
    void SetLoading(bool on) { m_loading = on; }
    // Closes without the question (after a save).
    void CloseSaved();
    // Save and close: checks the description, writes the row of the record (adding it with a new
    // id and today's creation date when it is new, or when it was deleted meanwhile), dates it,
    // lets write fill the engine's fields, broadcasts the save and closes. False, with a message
    // when the row could not be written, and the window stays open.
    bool SaveRow(QLineEdit* description, const QString& table, const QString& keyField, int recordType,
                 const std::function<bool(Recordset&)>& write);

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaveWhenReleased(QWidget* control, unsigned leaves);
    // Runs onFieldLeft for the edit a command must not pass by.
    void takePendingEdit();
    // What a button or menu item runs: the pending edit first, then the command (Cancel drops it).
    void perform(const QString& tag);
    void performAction(void (AnalysisEditor::*action)());

    QPointer<QWidget> m_pending; // the control edited since the figures were last worked out
    unsigned m_leaves = 0;       // recalculations run; a leave waiting for a release checks it

    int m_id = 0;
    bool m_changed = false;
    bool m_loading = false;
    bool m_closingSaved = false;
};
