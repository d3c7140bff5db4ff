#pragma once
// Records as a landlord has them (owner, lender, a building with two units, a tenant on a lease
// with six months of rent, a mortgage with six payments, 300 transactions, a work order), put in
// the test database that is open, and the arguments that open each registered window on them.
// Shared by the window tests that open every window of Hollimar.
#include <QString>
#include <QVariantList>

struct SuiteRecords {
    SuiteRecords();
    // The arguments of OpenScreen for the window of that name; empty for a window that takes none.
    QVariantList argumentsOf(const QString& name) const;

    int owner = 0, lender = 0, building = 0, unit = 0, tenant = 0, lease = 0, mortgage = 0, transaction = 0;
    int workOrder = 0;
};
