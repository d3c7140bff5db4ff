#pragma once
// Hollimar's main window: one kind of record at a time (the view), either the alerts summary or
// a sortable grid with its status filter, hidden-row switch and, for transactions, a day range
// and a filter; the menus and toolbar that open, add, copy, edit, delete and print records and
// start the other screens; the day timer that runs the daily catch-up when the date changes;
// and the exit, which closes every other screen before the database.
#include "DailyUpdate.h"
#include "GridRecordRows.h"
#include "ScreenBase.h"
#include "ViewQuery.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class AlertsPanel;
class FlexGrid;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class Recordset;
class RowWriteWatch;

class frmHollimar : public QMainWindow, public ScreenBase {
    Q_OBJECT
public:
    explicit frmHollimar(QWidget* parent = nullptr);
    ~frmHollimar() override;

    // Builds the lists, opens the alerts view, shows the window and starts the day timer.
    void Setup();
    // Switches to the view of a record-type code, storing the settings of the view left.
    void SetSelectedDb(int dbType);
    // Fills the status list for the current view.
    void Setup_FilterView();
    // Enables the commands that need a grid view, a selected row or a screen that is there.
    void Enable_EditButtons();
    void NotifyUpdate(int dbType, int Action, int Id) override;
    // After the notices of a catch-up or import: the rows they wrote are brought into the view
    // where it can follow row by row, else the view is reloaded once.
    void NotifyBatchEnd() override;

    // The current view's statement; the grid print leaves out the id column.
    QString BuildViewSql(bool NoIdColumn) const;
    // Acts on a toolbar tag ("ADD", "LEASES", "REPORTS" ...); an unknown tag does nothing.
    void RunToolbarCommand(const QString& tag);
    // One tick of the day timer.
    void tmr_Timer();

    int CurrentView() const { return m_currentView; }
    int SelectedId() const { return m_selectedId; }
    int ReportFormCode() const { return m_reportFormCode; }
    bool Busy() const { return m_busy; }
    QString SortField() const { return m_sortField; }
    QString SortOrder() const { return m_sortOrder; }
    QString PrevField() const { return m_prevField; }
    QString PrevOrder() const { return m_prevOrder; }
    const DayChangeRule& DayRule() const { return m_dayRule; }
    AlertsPanel* Alerts() const { return m_alerts; }
    FlexGrid* Grid() const { return m_grd; }

    // How the program ends once the main window has closed (tests record it instead).
    using ProgramEnd = std::function<void()>;
    static ProgramEnd SetProgramEnd(ProgramEnd end);
    // Whether a backup is due at exit; until backups are connected none is.
    using BackupDueTest = std::function<bool()>;
    static BackupDueTest SetBackupDueTest(BackupDueTest test);
    // Downloads and forum pages of the Help menu, kept in the settings.
    static QString DownloadsUrl();
    static QString ForumUrl();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window.
    void buildMenus();
    void buildToolbar();
    void buildBody();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption,
                        void (frmHollimar::*slot)());
    QAction* addScreenCommand(QMenu* menu, const QString& name, const QString& caption,
                              const QString& screen);
    QAction* addSeparator(QMenu* menu, const QString& name);
    void setCaption();

    // Views and grid.
    void LoadViewLists();
    void RefreshGrid();
    void keepGridRows(Recordset& rs);
    bool updateGridRows();
    void forgetGridRows();
    QString recordCountText(int records) const;
    void shadeStatusCells();
    void sizeColumns();
    void storeViewSettings();
    void loadViewSettings(QString& status);
    ViewConditions conditions() const;
    void onRowChanged(int gridRow);
    void onHeaderClicked(int col);
    void onDaysPicked(int index);
    void onFilterPicked(int index);
    void onFilterItemPicked(int index);
    void onViewPicked(int index);
    void onShowHiddenClicked();
    void checkViewButton();

    // Commands.
    void cmdRefreshSummary();
    void cmdPrintGrid();
    void cmdPrintSelected();
    void cmdPrintSetup();
    void cmdExit();
    void cmdPayRent();
    void cmdPayMortgage();
    void cmdAdd();
    void cmdCopy();
    void cmdEdit();
    void cmdDelete();
    void cmdRestoreTransCategories();
    void cmdAbout();
    void cmdSysInfo();
    void cmdGettingStarted();
    void cmdHelpContents();
    void cmdHelpSearch();
    void cmdDownloads();
    void cmdForum();
    void cmdCalculator();
    void cmdAnalysis();

    // Exit.
    bool unloadOtherScreens();
    void finishExit();

    int m_currentView = 0;
    bool m_reloadAfterBatch = false;
    // The view as last read, so the rows a batch wrote can be applied to it alone.
    GridRecordRows m_gridRows;
    std::unique_ptr<RowWriteWatch> m_viewWrites;
    ViewConditions m_loadedConditions;
    int m_reportFormCode = 0;
    QString m_sortField, m_prevField;
    QString m_sortOrder = QStringLiteral("ASC"), m_prevOrder = QStringLiteral("ASC");
    bool m_showHidden = false;
    int m_daysIndex = DefaultDayRangeIndex;
    int m_filterIndex = 0;
    int m_filterItemIndex = 0;
    bool m_busy = false;
    int m_selectedId = 0;
    bool m_exiting = false;
    bool m_closed = false;
    bool m_closeAfterCatchUp = false; // an exit asked while the catch-up ran
    DayChangeRule m_dayRule;
    QList<QPointer<QWidget>> m_openedWindows; // other windows in the order they first showed

    AlertsPanel* m_alerts = nullptr;
    QFrame* m_fraGeneral = nullptr;
    QFrame* m_fraLedger = nullptr;
    QComboBox* m_cboView = nullptr;
    QCheckBox* m_chkShowHidden = nullptr;
    QComboBox* m_cboDays = nullptr;
    QComboBox* m_cboFilter = nullptr;
    QComboBox* m_cboFilterItem = nullptr;
    FlexGrid* m_grd = nullptr;
    QLabel* m_stbPanel = nullptr;
    QTimer* m_tmr = nullptr;
    QToolBar* m_tlb = nullptr;
    QActionGroup* m_viewButtons = nullptr;
    QMenu* m_mnuDatabase = nullptr;
    QList<QPair<QAction*, QString>> m_screenCommands; // commands enabled once their screen is there
};
