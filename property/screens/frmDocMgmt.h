#pragma once
// frmDocMgmt, "Document Management": the document templates (rows of Doc), which kinds of record
// offer each, and the two document options of the configuration (keep merged copies linked to
// their record, and their folder). One shared window; the options are saved when it closes.
#include "ScreenBase.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class frmDocMgmt : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit frmDocMgmt(QWidget* parent = nullptr);
    ~frmDocMgmt() override;

    void Grid_SetColWidth();
    // Registers a template file; a path over 255 characters is refused with a message. True when
    // the row was written.
    bool AddDoc(const QString& sFullPath);
    void NotifyUpdate(int dbType, int Action, int Id) override;

    int IdDocSelected() const { return m_idDocSelected; }
    // Chooses the template on a grid row (0-based), as a click does.
    void ChooseRow(int row);
    void DropFiles(const QStringList& paths);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadDocList();
    void ShowDocAssociations();
    void associationToggled(QCheckBox* box);
    void runCommand(const QString& tag);
    void editSelected();

    int m_idDocSelected = 0;
    bool m_showPath = false;
    bool m_busy = false;
    QTabWidget* m_tab1;
    QTreeWidget* m_grd;
    QList<QCheckBox*> m_chk;
    QCheckBox *m_chkShowPath, *m_chkAssociateDocs;
    QLineEdit* m_txtDocDirectory;
    QPushButton *m_cmdAdd, *m_cmdEdit, *m_cmdDelete;
};
