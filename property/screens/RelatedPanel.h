#pragma once
// What the two related-record panels share: the grid of child records (the first column holds
// the child's id and is hidden), the Add, Edit and Delete buttons, the selected row's id, and
// opening and deleting children through the dispatcher and the deletion service. A child kind
// whose editor has not joined the program yet is listed, but cannot be added or opened.
#include <QString>
#include <QWidget>

class FlexGrid;
class QPushButton;

class RelatedPanel : public QWidget {
    Q_OBJECT
public:
    FlexGrid* Grid() const { return m_grd; }
    QPushButton* cmdAdd() const { return m_cmdAdd; }
    QPushButton* cmdEdit() const { return m_cmdEdit; }
    QPushButton* cmdDelete() const { return m_cmdDelete; }
    // The id in column 0 of the grid's current row; 0 when none.
    int SelectedId() const { return m_selectedId; }

    // The commands of the buttons.
    virtual void AddRecord();
    void EditRecord();
    void DeleteRecord();

protected:
    explicit RelatedPanel(QWidget* parent);
    // The record type of the rows listed, and the id a new child gets as its parent.
    virtual int ChildKind() const = 0;
    virtual int HostId() const = 0;
    // Whether a new child can be added now (the host has an id).
    virtual bool CanAdd() const = 0;

    // Fills the grid from the statement with the host id bound; False when it could not run.
    bool LoadGrid(const QString& sql, int hostId);
    void ClearSelection() { m_selectedId = 0; }
    // Enables the buttons for the current kind and host.
    void UpdateButtons();
    QWidget* ButtonBand() const { return m_band; }

private:
    void rowChanged(int gridRow);

    FlexGrid* m_grd = nullptr;
    QWidget* m_band = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    int m_selectedId = 0;
};
