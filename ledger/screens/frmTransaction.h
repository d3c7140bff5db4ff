#pragma once
// The transaction screen: one ledger row with its date, From and To parties, check number,
// amount, category, description and references, and the optional mileage entry for the trip to
// the referenced building. It edits every transaction the payment screens do not (deposit
// charges and refunds of a lease included), opens modeless from the ledgers and the dispatcher,
// or modal for the lease ledger, which then reads CancelPressed. It checks nothing and asks
// nothing on closing.
#include "Currency.h"
#include "RecordEditor.h"

#include <QPointer>

class DatePicker;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QTabWidget;
struct TransactionRow;

class frmTransaction : public RecordEditor {
    Q_OBJECT
    Q_PROPERTY(bool CancelPressed READ CancelPressed)
public:
    // Every argument the ledgers can preset; the dispatcher gives only the id and the copy-from id.
    struct Presets {
        int FromType = 0;
        int FromId = 0;
        int ToType = 0;
        int ToId = 0;
        QString CategoryPipeIEN; // "Deposit Refund|2": a category name and its class
        Currency Amount;
        QString Description;
        int IdLease = 0;
        int IdTenant = 0;
        int IdBuilding = 0;
        int IdUnit = 0;
        int IdMortgage = 0;
        int IdWorkOrder = 0;
        int Modality = 0; // 1: modal; Setup returns when the screen is closed
        int IdCopyFrom = 0;
        int Class = 0;
        int Flags = 0;
    };
    // The Setup arguments in their order after the id (an invalid value is one left out).
    static Presets PresetsFromArguments(const QVariantList& args);

    explicit frmTransaction(QWidget* parent = nullptr);
    ~frmTransaction() override;

    void Setup(int IdTransaction, const Presets& presets);
    void Setup(int recordId = 0, int parentId = 0) override;

    // True from Setup until a save by Apply or Close succeeds: nothing was saved.
    bool CancelPressed() const { return m_cancelPressed; }
    int TransClass() const { return m_class; }
    int TransFlags() const { return m_flags; }
    int MileageId() const { return m_idMileage; }

    static constexpr int DesignHeightTwips = 4560;

protected:
    void NewRecord() override;
    void AfterLoad(const Recordset& rs) override;
    QString Description(const Recordset& rs) const override;
    void RefreshState() override;
    bool ValidateRecord() override;
    bool SaveRecord() override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGeneral(QWidget* parent);
    void buildReportMenus();
    QWidget* buildReferences(QWidget* parent);
    void CopyRecord(int IdCopyFrom);
    void LoadSelections(int DebitId, int CreditId, const QString& TaxCategory, int IEN);
    void fillParties(QComboBox* type, QComboBox* party);
    void cboLease_Click();
    void cboUnit_Click();
    // The row as the controls give it, over the stored row's fields the screen does not show.
    TransactionRow rowFromControls() const;
    void showModal();

    Presets m_presets;
    int m_class = 0;
    int m_flags = 0;
    int m_idMileage = 0;
    bool m_cancelPressed = true;
    QPointer<QDialog> m_modalHost;

    QTabWidget* m_tab1 = nullptr;
    DatePicker* m_dpEffectiveDate = nullptr;
    QComboBox* m_cboFromType = nullptr;
    QComboBox* m_cboFrom = nullptr;
    QLineEdit* m_txtCheckNumber = nullptr;
    QComboBox* m_cboToType = nullptr;
    QComboBox* m_cboTo = nullptr;
    QLineEdit* m_txtAmount = nullptr;
    QComboBox* m_cboCategory = nullptr;
    QLineEdit* m_txtDescription = nullptr;
    QCheckBox* m_chkMileage = nullptr;
    QComboBox* m_cboLease = nullptr;
    QComboBox* m_cboTenant = nullptr;
    QComboBox* m_cboBuilding = nullptr;
    QComboBox* m_cboUnit = nullptr;
    QComboBox* m_cboMortgage = nullptr;
    QComboBox* m_cboWorkOrder = nullptr;
};
