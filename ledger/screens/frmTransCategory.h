#pragma once
// Where the categories transactions and automatic events are filed under are added and removed,
// in three lists by class: Income, Expenses, Unclassified. Shown modally.
#include "ScreenBase.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

class frmTransCategory : public QDialog, public ScreenBase {
    Q_OBJECT
public:
    explicit frmTransCategory(QWidget* parent = nullptr);

    // Shows the screen modally until it is closed.
    int Show();

    static constexpr int HelpContextId = 5104;

protected:
    void done(int result) override;

private:
    void lstTransCategory_Click(int index);
    void cmdAddNew_Click(int index);
    void cmdAction_Click(const QString& tag);
    QListWidgetItem* selectedItem() const;

    QListWidget* m_lst[3] = {};
    QLineEdit* m_txtNew = nullptr;
    int m_selectedList = -1; // the list whose item is highlighted
};
