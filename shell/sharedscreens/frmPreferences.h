#pragma once
// The preferences window: every user preference as a check box, a day box or the grid sizing
// list. It reads the process-wide values when it opens and writes them back, to the program and
// to the settings store, only on Close; Cancel and the close box leave them as they were.
#include "ScreenBase.h"

#include <QList>
#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmPreferences : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit frmPreferences(QWidget* parent = nullptr);

    bool IsDirty() const { return m_dirty; }
    // The command buttons: 0 HELP, 1 CANCEL, 2 CLOSE.
    QPushButton* cmdAction(int index) const;
    // Runs the command a Tag names; an unknown Tag does nothing.
    void RunCommand(const QString& tag);

    // The help context of this window.
    static constexpr int HelpContextId = 2113;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct CheckPreference {
        QCheckBox* box;
        bool* value;
    };
    struct DayPreference {
        QLineEdit* box;
        int* value;
        QString caption; // what the message about a value out of range calls the box
    };

    void LoadValues();
    // False, after saying which box holds what, when a day box holds a number it cannot keep.
    bool CheckDays();
    void SaveValues();
    void SetDirty();
    QCheckBox* addCheck(QWidget* frame, const char* name, const QString& caption, bool* value);
    QLineEdit* addDays(QWidget* frame, const char* name, int* value, const QString& caption);

    std::vector<CheckPreference> m_checks;
    std::vector<DayPreference> m_days;
    QList<QPushButton*> m_commands;
    QComboBox* m_cboAutosize = nullptr;
    bool m_dirty = false;
    bool m_loading = false;
};
