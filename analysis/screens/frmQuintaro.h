#pragma once
// Quintaro's main window: every saved analysis of both kinds in one list, with commands to
// create, open and delete them, and the menus for configuration, preferences, printer set-up and
// help. Closing it ends the program.
#include "ScreenBase.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTreeWidget;

class frmQuintaro : public QMainWindow, public ScreenBase {
    Q_OBJECT
public:
    explicit frmQuintaro(QWidget* parent = nullptr);

    // Reloads the list from the database; nothing counts as selected afterwards.
    void UpdateList();
    // The key of the highlighted row ("p1234", "n5678"), or "" when there is none.
    QString GetSelectedKey() const;
    void NotifyUpdate(int dbType, int Action, int Id) override;

    int SelectedKind() const { return m_selectedKind; }
    int SelectedId() const { return m_selectedId; }
    QPushButton* cmdAction(int index) const;
    QTreeWidget* List() const { return m_lvw; }
    QMenu* NewMenu() const { return m_mnuNew; }

    // The list commands.
    void EditSelected();
    void DeleteSelected();

    // What the program does when the window closes: end the program (set by the start-up).
    static void SetOnClosed(std::function<void()> ended);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void listClicked();
    void runCommand(const QString& tag);
    void EnableEditCommands();

    QTreeWidget* m_lvw = nullptr;
    QMenu* m_mnuNew = nullptr;
    QAction* m_mnuEdit = nullptr;
    QAction* m_mnuDelete = nullptr;
    int m_selectedKind = 0;
    int m_selectedId = 0;
};
