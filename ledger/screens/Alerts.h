#pragma once
// The main window's alerts view: what needs the user's attention, with a side bar holding the
// database summary, the two wizard links and the notes pad. The main window refreshes it at
// start-up and from "&Refresh Summary", and has it save the notes when it closes; nothing else
// refreshes it.
#include "AlertsEngine.h"
#include "AlertsPanel.h"

#include <QIcon>
#include <QList>
#include <QMap>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QToolBox;
class QTreeWidget;
class QFrame;

class Alerts : public AlertsPanel {
    Q_OBJECT
public:
    explicit Alerts(QWidget* parent = nullptr);

    // The summary, then the alerts (with the purge of old stored lines), then the notes from
    // their file: text typed since the last save is replaced.
    void Refresh() override;
    // Writes the notes pad to its file; a write that fails keeps the old file and says so.
    void SaveNotes() override;
    // Rebuilds the alert list and purges old stored lines (called through the refresh).
    void GetAlerts();

    // The record behind each line of the list, in the list's order.
    const QList<AlertEntry>& AlertTargets() const { return m_targets; }

private:
    void buildSideBar();
    void buildAlertList();
    void ShowAlerts();
    void ShowSummary();
    void AddSummaryHeading(const QString& text);
    void AddSummaryLine(const SummaryLine& line);
    void AddAlertItem(const AlertEntry& entry);
    void LoadNotes();
    void lvwAlerts_DblClick();
    void smnu_ItemClick(const QString& key);
    void enableWizardLinks();
    void fitSideBar();

    QList<AlertEntry> m_targets;
    // The pad holds the file's notes (not before the first refresh, nor when the file could not be
    // read); until then the file is written only when the user types.
    bool m_notesLoaded = false;
    QMap<QString, QIcon> m_imlAlerts;

    QToolBox* m_smnu = nullptr;
    QTreeWidget* m_lvwInfo = nullptr;
    QPlainTextEdit* m_mtxtNotes = nullptr;
    QListWidget* m_lvwAlerts = nullptr;
    QFrame* m_shp = nullptr;
    QLabel* m_lbl = nullptr;
    QList<QWidget*> m_wizardLinks;
};
