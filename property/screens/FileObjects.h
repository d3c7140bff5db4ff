#pragma once
// FileObjects: the panel listing the files and pictures linked to one record (or, in show-all
// mode, every link of the database), with their properties, a picture preview, and commands to
// link, open and unlink files and to start the picture show. The host passes the File Object
// notice (26) on to Refresh; the panel never reloads itself after its own changes.
#include "HostedPanels.h"

#include <QColor>

class QLabel;
class QPushButton;
class QTreeWidget;

class FileObjects : public HostedPanel {
    Q_OBJECT
    Q_PROPERTY(bool ShowAll READ ShowAll WRITE SetShowAll)
public:
    explicit FileObjects(QWidget* parent = nullptr);
    ~FileObjects() override;

    void SetRecord(int dbType, int id) override;
    void NotifyUpdate(int dbType, int Action, int Id) override;

    void UpdateFileList();
    void ShowFileObject(bool bPreview);
    bool ShowAll() const { return m_showAll; }
    void SetShowAll(bool iShowAll) { m_showAll = iShowAll; }
    int DbType() const { return m_dbType; }
    void SetDbType(int iDBType) { m_dbType = iDBType; }
    int Id() const { return m_id; }
    void SetId(int lId) { m_id = lId; }
    QColor BackColor() const { return m_backColor; }
    void SetBackColor(const QColor& New_BackColor);

    // The settings key: the base key, then the host's Tag when it has one.
    QString RegKey() const;
    double VSplit() const { return m_vSplit; }
    double HSplit() const { return m_hSplit; }
    int SelectedId() const { return lSelectedId; }

    // Dropped file paths, as a drop from the desktop gives them.
    void DropFiles(const QStringList& paths);

public slots:
    void Refresh() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSettings();
    void pickAltKeys();
    void layoutPanel();
    int GetSelectedIndex() const;
    void AddProperty(int position, const QString& name, const QString& value);
    void deleteSelected();

    int m_dbType = 0;
    int m_id = 0;
    bool m_showAll = false;
    int lSelectedId = 0;
    bool m_settingsLoaded = false;
    bool m_saveSettings = true, m_showPath = false, m_showIcons = true, m_allowDandD = true,
         m_allowDelete = true;
    double m_vSplit = 0.5, m_hSplit = 0.4;
    bool m_dropOn = false;
    QColor m_backColor{224, 224, 224};
    QPushButton *m_cmdAdd, *m_cmdOpen, *m_cmdDelete, *m_cmdVG;
    QTreeWidget *m_lvwFile, *m_lvwProperties;
    QLabel* m_imgFile;
    QWidget *m_picV, *m_picH, *m_shp;
};
