#pragma once
// A short loan made by the wizard on 12/15/2026 (the clock is set to that day): 3,000 at 0 % over
// 3 months, 1,000 a month from 10/01/2026, its three instalments posted.
#include "Clock.h"
#include "MortgageWizard.h"

#include <QString>

// The new loan's id; 0 with the reason in *why when the wizard refused it.
inline int AddThreeMonthLoan(QString* why)
{
    Clock::setToday(QDate(2026, 12, 15));
    WizardLoan w;
    w.firstDue = w.nextDue = QDate(2026, 10, 1);
    w.origPV = w.currentPV = 3000;
    w.origTerm = 3;
    w.payment = 1000;
    w.loanNumber = "L-3";
    WizardResult made;
    return CreateWizardMortgage(w, made, why) ? made.IdMortgage : 0;
}
