#pragma once
// A new mortgage from the new-mortgage wizard's entries: the loan's original terms, and for a
// loan already running its next due date, balance and rate, matched by extra principal paid in the
// period before. The lender account (when asked for), the loan and the posting of what has fallen
// due are written together or not at all.
#include <QDate>
#include <QString>

struct WizardLoan {
    // Lender: an existing account (0 for none, with its shown name), or a new account of that
    // company name.
    bool newLender = false;
    int lenderId = 0;
    QString lenderName;
    // Original terms; rates are fractions.
    QDate firstDue;
    double origPV = 0;
    double origTerm = 0;
    double origRate = 0;
    double payment = 0;
    bool intOnly = false;
    bool arm = false;
    QString loanNumber;
    // Current values.
    QDate nextDue;
    double currentPV = 0;
    double currentRate = 0;
};

struct WizardResult {
    int IdMortgage = 0;
    int IdAccount = 0; // the new lender account, 0 when none was made
};

// Creates the loan. A loan already running (next due after the first due date) starts at the
// period of its next due date, so instalments before it are not posted as unpaid. False, with the
// reason in *why and nothing written, when the terms cannot be amortised or the database refused
// a write. The notices of the new account (1, 1, 0) and loan (3, 1, 0) follow the commit.
bool CreateWizardMortgage(const WizardLoan& loan, WizardResult& result, QString* why = nullptr);
