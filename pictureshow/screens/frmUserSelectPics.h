#pragma once
// Picking pictures by hand when the program was started without a usable list: volumes, folders
// and the picture files of the current folder, a selected list of at most 25 files without
// duplicates, and OK opening the show on them. It remembers the last folder between runs.
#include "ScreenBase.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;

class frmUserSelectPics : public QWidget, public ScreenBase {
    Q_OBJECT
public:
    explicit frmUserSelectPics(QWidget* parent = nullptr);

    // Opens the program's selection window; it deletes itself when closed.
    static frmUserSelectPics* Setup();

    void Add_Selected_FileItem();
    void Remove_Selected_FileItem();
    bool FileItem_Exists(const QString& TestPath) const;

    // The folder the file list shows; setting it moves the volume and folder lists too. A folder
    // that is not there leaves them as they were; False then.
    bool SetFolder(const QString& folder);
    QString Folder() const { return m_folder; }

    void cmdAction_Click(const QString& tag);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillVolumes();
    void fillFolders();
    void fillFiles();
    void addPath(const QString& path);
    void handOver();

    QComboBox* drvSel;
    QListWidget* dirSel;
    QListWidget* filSel;
    QListWidget* lstSelected;
    QCheckBox* chkRecallDirectory;
    QString m_folder;
};
