#pragma once
// A small reference database beside the programs (AppPath must point at the test's folder): three
// ZIP codes and two county tax pages, the lookups the screens make.
//
//   90210  Beverly Hills  CA  Los Angeles     tax page with the account number twice
//   02134  Allston        MA  Suffolk         tax page without it
//   10001  (no city)      NY  (no county)
#include "Connection.h"
#include "Globals.h"
#include "References.h"

#include <gtest/gtest.h>

inline void MakeTestReferencesDb()
{
    Connection db;
    ASSERT_TRUE(db.open(ReferencesDbPath(), Connection::Create | Connection::NoInUseLock));
    for (const char* sql : {
             "CREATE TABLE ZipCodes (Zip INTEGER, City VARCHAR(50), State VARCHAR(2), County VARCHAR(50))",
             "CREATE TABLE TaxURL (County VARCHAR(50), StateAbbr VARCHAR(2), State VARCHAR(50), URL VARCHAR(255))",
             "INSERT INTO ZipCodes VALUES (90210, 'Beverly Hills', 'CA', 'Los Angeles')",
             "INSERT INTO ZipCodes VALUES (2134, 'Allston', 'MA', 'Suffolk')",
             "INSERT INTO ZipCodes VALUES (10001, NULL, 'NY', '')",
             "INSERT INTO TaxURL VALUES ('Los Angeles', 'CA', 'California', "
             "'https://tax.example.com/la?acct=<<TaxAccount>>&again=<<taxaccount>>')",
             "INSERT INTO TaxURL VALUES ('Suffolk', 'MA', 'Massachusetts', 'https://tax.example.com/suffolk')",
         })
        ASSERT_TRUE(db.execute(QString::fromLatin1(sql))) << sql;
    db.close();
    HasReferencesDb = true;
}
