#pragma once
// One-line descriptions of records known only by record-type code and id, and the lists of
// records of a type that combo boxes offer.
#include <QString>
#include <vector>

// The display text of a record; "" when the type has none or no row has the id, and also when a
// part of it is Null (the text is built by concatenation). Cut to maxLength characters unless 0.
// shortForm makes a building (28) give its address alone.
//   1, 15, 18, 31 to 36, 40: the account's ShowAs     5: "Last, First I" (no initial: "Last, First")
//   2: "Tenant, Address Unit"   3: the mortgage's Description (none or blank: db_MortgageNameSql)
//   8: "Manufacturer ApplianceType"
//   9: RoomType   28: "Address, City State"   29: "Address Unit"
QString db_GetDescription(int dbType, int id, int maxLength = 0, bool shortForm = false);

struct RecordListEntry {
    QString text;
    int id = 0; // the record id; for categories (17) the category's class
};

struct RecordList {
    bool hasQuery = false;                // false for a type that has no list (the combo is only cleared)
    QString noneEntry;                    // "[ No Account Selected ]"; empty where the type never gets one
    std::vector<RecordListEntry> entries; // sorted by text without regard to case
};

// The records of a type as a combo lists them. parentId limits appliances and rooms (8, 9) to a
// unit and units (29) to a building; with parent 0 units are listed as "Address Unit". Account
// lists (15, 18, 31 to 36, 40) are limited to their account type unless the configuration's
// ShowAllAccounts is set; 37 and 38 list buildings with several units and with one.
RecordList db_RecordListByType(int dbType, int parentId = 0);

// An SQL expression that names a loan of the Mortgage table (or of the alias given for it): its
// AccountNumber, or where that is Null or blank its Description, or where that is too
// "Mortgage <IdMortgage>", so every loan of a list can be told apart.
QString db_MortgageNameSql(const QString& table = QStringLiteral("Mortgage"));
