#pragma once
// One rent, subsidy or deposit payment of one lease: the pending charges of its class that it may
// pay, the ones ticked, and Submit, which stores the ledger transaction, the payment's own rent log
// line, the links of the charges it pays and the releases of those it no longer pays, moves the
// due date on for each scheduled rent line it takes and back for each one it releases, fires the
// triggered events of both parties, and stores the lease's balances (or brings the lease up to
// date). The payment screen binds its controls to this.
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One listed charge; texts are cut to their widths when stored here.
struct PaymentCharge {
    int IdRentLog = 0;
    QString DatePosted; // 10 characters
    int Class = 0;      // the payment's class
    QString Category;   // 20 characters
    Currency Amount;
    QString Description; // 50 characters
    bool Selected = false;
    int Flags = 0;

    // A scheduled rent line of a rent payment: paying it moves the lease's due date on.
    bool isRentLine() const;
};

struct PaymentType {
    QString text;
    int data = 0;
};

// What the payment's details say, as the screen holds them.
struct PaymentDetails {
    QDate DateEffective;
    QString CheckNum;
    QString Description; // as typed; the payment line of a stored payment gets it trimmed
    QString PaymentType; // becomes the category
    int FromType = 0;    // 1 account, 5 tenant, 0 none chosen
    int FromId = 0;      // 0 for a payer typed as free text
    QString FromDesc;
    int ToId = 0;
    QString ToDesc;
};

// What a new payment starts with, read from its lease. Parts left empty were Null on the lease.
struct LeasePaymentStart {
    QString Description; // "Rent Payment for " and the tenant, building and unit
    int FromType = 0;
    std::optional<int> FromId;
    std::optional<int> RentAccount;
};

class RentPayment {
public:
    // The payment types a class offers, in order: subsidy 2, deposit 3, anything else rent.
    static QList<PaymentType> LoadPaymentTypes(int Class);
    // The start of a new payment of this class for the lease; nothing when the lease, its unit,
    // building or tenant is missing.
    static std::optional<LeasePaymentStart> ReadLeaseStart(int IdLease, int Class);

    // A stored payment (IdTransaction not 0) or a new one for IdLease of this class.
    RentPayment(int IdTransaction = 0, int IdLease = 0, int Class = 0, bool UpdateLease = false);

    // A stored payment takes its lease and class from its row.
    void TakeStoredRow(int IdLease, int Class);

    // Reads the charges again: a new payment lists every unpaid charge of its lease and class,
    // all ticked; a stored one the charges it pays, ticked, and with showPending also the unpaid
    // ones, unticked. The payment's own line is noted, not listed. False when they cannot be read.
    bool LoadCharges(bool showPending = false, QString* why = nullptr);

    const QList<PaymentCharge>& Charges() const { return m_charges; }
    // Positions count from 1; one outside the list changes nothing.
    void SetSelected(int position, bool selected);
    // The sum of the ticked charges: the payment's amount.
    Currency Total() const;

    // The state the Check and Select commands want for a charge: the value, or by kind the value
    // for rent lines and its opposite for every other charge.
    bool WantedState(int position, bool value, bool byKind) const;
    void CheckCharges(bool value, bool byKind);

    // Stores the payment whole in one transaction, the notices (10, 1, 0), (2, 1, lease) and
    // (30, 1, 0) going out after it. Any failure leaves every row as it was and gives False with
    // the reason; a charge deleted or paid by another payment meanwhile is such a failure.
    bool Submit(const PaymentDetails& details, QString* why = nullptr);

    int IdTransaction() const { return m_idTransaction; }
    int IdLease() const { return m_idLease; }
    int Class() const { return m_class; }
    bool IsNew() const { return m_isNew; }
    bool UpdateLease() const { return m_updateLease; }
    int PaymentLine() const { return m_paymentLine; }

private:
    bool writeTransaction(const PaymentDetails& details, Currency total, QString* why);
    bool writePaymentLine(const PaymentDetails& details, Currency total, QString* why);
    bool linkCharges(QString* why);

    int m_idTransaction = 0;
    int m_idLease = 0;
    int m_class = 0;
    bool m_updateLease = false;
    bool m_isNew = true;
    int m_paymentLine = 0;
    QList<PaymentCharge> m_charges;
};
