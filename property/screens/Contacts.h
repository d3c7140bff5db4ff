#pragma once
// The contacts panel a record window embeds: the contact entries of the host record (names,
// addresses, phones, mail and web addresses, notes) listed on the left, the chosen entry edited
// on the right. The panel writes the table itself and sends no notices: the pane is saved when
// another entry is chosen, on Add, and when the panel closes with its host.
#include "HostedPanels.h"

#include <QList>

class FlexGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Contacts : public HostedPanel {
    Q_OBJECT
public:
    explicit Contacts(QWidget* parent = nullptr);
    // Closing with the host writes what the pane holds.
    ~Contacts() override;

    int IdRelated() const { return m_idRelated; }
    // Stores the host id, enables Add for a stored host and reloads the list, changed or not.
    void SetIdRelated(int id);
    int dbType() const { return m_dbType; }
    void SetdbType(int type);

    // The host's record: its kind, then its id, as the host sets them whenever it shows a record.
    void SetRecord(int dbType, int id) override;
    // The panel has no refresh of its own: the list follows the host record.
    void Refresh() override {}

    FlexGrid* Grid() const { return m_grd; }
    int SelectedId() const { return m_selectedId; }
    int ShownId() const { return m_shownId; }
    bool IsDirty() const { return m_dirty; }

    // The Add and Delete buttons.
    void AddContact();
    void DeleteContact();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadContactList();
    void ShowContact();
    bool SaveContact();
    void EnableEditing(bool on);
    void rowChosen(int gridRow);
    void fillFromZip();
    void setDirty();

    FlexGrid* m_grd = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QGroupBox* m_pane = nullptr;
    QComboBox* m_cbo = nullptr;
    QList<QLineEdit*> m_txt; // indices 1 to 13 at 0 to 12
    QPlainTextEdit* m_txtm = nullptr;
    int m_idRelated = 0;
    int m_dbType = 0;
    int m_selectedId = 0;
    int m_shownId = 0;
    bool m_dirty = false;
    bool m_filling = false;
};
