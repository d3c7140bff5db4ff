#pragma once
// The small modal dialogs of the lease side (the charge editor, the deposit template): Help,
// Cancel and OK, where OK saves and closes only when the save succeeded; the window keeps its
// place by its name.
#include <QDialog>

class QHBoxLayout;

class RecordDialog : public QDialog {
    Q_OBJECT
public:
    RecordDialog(const QString& name, int helpContextId, QWidget* parent = nullptr);

protected:
    // Writes the record; False (the reason told) keeps the dialog open.
    virtual bool SaveRecord() = 0;
    // cmdAction_0..2: HELP "&Help", CANCEL "&Cancel", SAVE "&OK".
    QHBoxLayout* MakeCommands();
    void done(int result) override;

private:
    void cmdAction_Click(const QString& tag);
    int m_helpContextId = 0;
};
