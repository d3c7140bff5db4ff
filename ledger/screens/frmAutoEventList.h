#pragma once
// Every automatic event, scheduled and triggered, in one list, where events are created, opened
// and deleted; the events themselves are edited on the automatic event screen.
#include "ScreenBase.h"

#include <QWidget>

class FlexGrid;
class QPushButton;

class frmAutoEventList : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit frmAutoEventList(QWidget* parent = nullptr);

    void UpdateGrid();
    void NotifyUpdate(int dbType, int Action, int Id) override;

    int SelectedId() const { return m_selectedId; }
    QPushButton* cmdAction(int index) const { return m_cmdAction[index]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmdAction_Click(const QString& tag);
    void currentRowChanged();
    void editSelected();

    FlexGrid* m_grdDb = nullptr;
    QPushButton* m_cmdAction[4] = {};
    int m_selectedId = 0;
    bool m_firstLoad = true;
};
