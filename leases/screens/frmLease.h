#pragma once
// The lease screen: one Lease row with its terms, dates, fees, subsidy and purchase option, the
// state and balances the posting engine keeps, and the commands that move the lease through its
// life (notice, break, renew) or post it again (reprocess, roll forward). Opening a lease posts
// what has fallen due first; every save runs the state machine and the rent grade on the row.
#include "RecordEditor.h"

#include <QDate>
#include <QList>
#include <QString>

class DatePicker;
class HostedPanel;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

class frmLease : public RecordEditor {
    Q_OBJECT
public:
    explicit frmLease(QWidget* parent = nullptr);

    // Opens the lease (0: a new one); IdUnit and IdTenant preselect the unit and tenant of a new
    // lease.
    void Setup(int IdLease = 0, int IdUnit = 0) override;
    void Setup(int IdLease, int IdUnit, int IdTenant);

    static constexpr int DesignHeightTwips = 8295;

protected:
    void NewRecord() override;
    void BeforeLoad() override;
    void AfterLoad(const Recordset& rs) override;
    QString Description(const Recordset& rs) const override;
    void RefreshState() override;
    void CheckRecord(QStringList& errors) override;
    bool SaveRecord() override;
    bool WriteOwnFields(Recordset& rs, bool isNew) override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;
    void NotifyBatchEnd() override;

private slots:
    // After the ledger panel paid, charged or refunded: the balances as they now stand.
    void ledgerChanged();

private:
    // Building the window (frmLeaseLayout.cpp).
    QWidget* buildTop(QWidget* body);
    QWidget* buildGeneral();
    QWidget* buildFinancial();
    QWidget* buildNotes();
    void buildMenus();
    void buildReportMenus();
    void connectHandlers();
    QLineEdit* box(QWidget* parent, const QString& name, const QString& tag, int maxLength = 0);

    // Record steps.
    void fillPayors(int keepId);
    void applyTermType();
    void applySubsidy();
    void applyOption();
    void applyPets();
    void unitChosen();
    void zoom(const QString& tag);
    // Shows the fields the posting engine and the payments keep (status, due date, balances)
    // from the stored row, leaving what the user typed elsewhere.
    void reloadEngineFields();
    bool keepEngineFields(Recordset& rs, QString* why);

    // Commands (frmLeaseCommands.cpp).
    bool confirm(const QString& title, const QStringList& lines);
    void GiveNotice();
    void CancelNotice();
    void BreakLease();
    void RenewLease();
    void Reprocess();
    void RollForward();
    bool SetLeaseStatus(const QString& Status, const QString& DateVacating);
    // Writes the screen into the stored row, runs the state machine and, when given, one more
    // step on the committed row, all in one transaction; reloads the screen when it worked.
    bool commitCommand(const QString& Status, const QString& DateVacating, bool setStatus, int postMode);
    bool writeCommandRow(Recordset& rs, const QString& Status, const QString& DateVacating, bool setStatus,
                         QString& why);
    void failed(const QString& why);

    int m_idUnit = 0;
    int m_idTenant = 0;
    bool m_zeroRentWarned = false;
    bool m_updating = false;
    // The due date as last shown from the row: a save keeps the stored one unless the user
    // changed it, so a payment's move of the due date is never undone.
    QDate m_shownNextDue;
    // A charge or transaction notice heard inside a batch: the balances are read once it ends.
    bool m_reloadAfterBatch = false;
    QString m_saveFailure;

    QTabWidget* m_tab1 = nullptr;
    QLineEdit* m_txtStatus = nullptr;
    QComboBox* m_cboIdUnit = nullptr;
    QComboBox* m_cboIdTenant = nullptr;
    QLineEdit* m_txtRent = nullptr;
    DatePicker* m_dpDateActive = nullptr;
    DatePicker* m_dpDateRenewed = nullptr;
    DatePicker* m_dpDateNextDue = nullptr;
    DatePicker* m_dpDateVacating = nullptr;
    QLabel* m_lblDateActive = nullptr;
    QLabel* m_lblDateRenewed = nullptr;
    QLabel* m_lblDateVacating = nullptr;
    QLineEdit* m_txtTerm = nullptr;
    QComboBox* m_cboTermType = nullptr;
    QLabel* m_lblExpireOption = nullptr;
    QComboBox* m_cboExpireOption = nullptr;
    QLineEdit* m_txtNoticeDays = nullptr;
    QCheckBox* m_chkSubsidy = nullptr;
    QGroupBox* m_fraSubsidy = nullptr;
    QComboBox* m_cboSubsidyType = nullptr;
    QComboBox* m_cboSubsidy = nullptr;
    QCheckBox* m_chkPurchaseOption = nullptr;
    QGroupBox* m_fraLeaseOption = nullptr;
    QCheckBox* m_chkPets = nullptr;
    QPlainTextEdit* m_mtxtPets = nullptr;
    HostedPanel* m_ucLL = nullptr;
    HostedPanel* m_ucFOB = nullptr;

    QAction* m_mnuRollForward = nullptr;
    QAction* m_mnuReprocess = nullptr;
    QAction* m_mnuGiveNotice = nullptr;
    QAction* m_mnuCancelNotice = nullptr;
    QAction* m_mnuBreakLease = nullptr;
    QAction* m_mnuRenewLease = nullptr;
};
