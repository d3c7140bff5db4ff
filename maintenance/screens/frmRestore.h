#pragma once
// The restore screen: a folder of backup archives (the automated backup folder or another one),
// the archive chosen from its list, the archived files as a tree of check boxes, what happens to
// files already there, where restored files go and whether a restored database becomes the
// active one; a confirmation that names every target, and a summary. The screen stays open
// between restores.
#include "BaRArchive.h"
#include "FileIcons.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

// A new restore window that deletes itself when closed, set up and shown; the options wizard
// reaches it through the restore-screen opener the program installs.
class frmRestore;
frmRestore* NewRestoreScreen();

class frmRestore : public QWidget {
    Q_OBJECT
public:
    explicit frmRestore(QWidget* parent = nullptr);

    // Lists the automated backup folder's archives, sets the options to their start and shows the
    // screen (not modal).
    void Setup();
    // Adds one archived file (entry number iPosition, from 1) to the tree with its folders.
    void Tree_AddPath(const QString& FilePath, int iPosition);
    // The details box of entry Index (from 1).
    void ShowInfo(int Index);
    // Restores every entry whose Selected mark is set; returns how many were restored.
    int Init_Restore(int Overwrite_Option, const QString& AltPath, bool LinkDB);

    // The Tag of a file node (its entry number as text) is kept in this role; folders have none.
    static constexpr int TagRole = Qt::UserRole + 1;
    static constexpr int HelpContextId = 600;

    const QList<BaRFileHeader>& Entries() const { return m_entries; }
    const QList<bool>& Selected() const { return m_selected; }
    QString Archive() const { return m_archive; }
    bool IsRestoring() const { return m_running; }
    const ImageList& Images() const { return m_iml; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QFrame* buildDataFrame();
    QFrame* buildOptionsFrame();
    QPushButton* actionButton(int index, const QString& caption, const QString& tag, QWidget* parent);

    void tab1_Click(int index);
    void optLocation_Click(int index);
    void cmdSelDir_Click();
    void ListArchives();
    void lstArchives_Click(QTreeWidgetItem* item);
    void ChooseArchive(int k);
    void trvFiles_NodeCheck(QTreeWidgetItem* node, int column);
    void trvFiles_DblClick(QTreeWidgetItem* node);
    void optAltPath_Click(int index);
    void cmdAltPath_Click();
    void cmdAction_Click();
    void StartRestore();
    int CountSelected();
    QString ConfirmationText(int n) const;
    void setRunning(bool running);

    QString m_backupDir;
    QString m_otherDir;
    QString m_listDir;
    QStringList m_archives;
    QString m_archive;
    QString m_altPath;
    int m_overwrite = 0;
    bool m_linkDb = false;
    QList<BaRFileHeader> m_entries;
    QList<bool> m_selected;
    bool m_lastDamaged = false;
    QStringList m_problems;
    bool m_running = false;
    bool m_cascading = false;
    ImageList m_iml;

    QTabBar* m_tab1 = nullptr;
    QFrame* m_fraData = nullptr;
    QFrame* m_fraOptions = nullptr;
    QRadioButton* m_optLocation[2] = {};
    QPushButton* m_cmdSelDir = nullptr;
    QLabel* m_lblPath = nullptr;
    QTreeWidget* m_lstArchives = nullptr;
    QLabel* m_lblArchive = nullptr;
    QTreeWidget* m_trvFiles = nullptr;
    QCheckBox* m_chkLinkDB = nullptr;
    QRadioButton* m_optOverwrite[3] = {};
    QRadioButton* m_optAltPath[2] = {};
    QLineEdit* m_txtAltPath = nullptr;
    QPushButton* m_cmdAltPath = nullptr;
    QList<QPushButton*> m_cmdAction;
};

// The message texts and titles of the screen.
namespace RestoreText {
extern const QString NoArchiveTitle;
extern const QString NoArchive;
extern const QString NoFilesTitle;
extern const QString NoFilesInArchive;
extern const QString NoFilesSelected;
extern const QString ConfirmTitle;
extern const QString SummaryTitle;
extern const QString InfoTitle;
} // namespace RestoreText
