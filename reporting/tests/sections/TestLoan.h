#pragma once
// A stored loan whose schedule is worked out by hand: 10,000.00 at 6 % over twelve monthly
// payments of 860.66 from 1/1/2024, 327.97 of interest in all.
#include "Database.h"
#include "clsMortgage.h"

#include <gtest/gtest.h>

// Saves the loan under a new id into id; fails the test when it cannot.
inline void SaveTwelveMonthLoan(int& id)
{
    clsMortgage loan;
    loan.setOrigPV(10000);
    loan.setOrigPer(12);
    loan.setOrigRate(6);
    loan.setFirstDue(QStringLiteral("1/1/2024"));
    ASSERT_TRUE(loan.ReCalc());
    id = db_NextId();
    ASSERT_TRUE(loan.SaveMtg(id)) << loan.lastError().toStdString();
}
