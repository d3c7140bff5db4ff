#pragma once
// The categories transactions and automatic events are filed under (table TransCategory, record
// type 17): a name, which is the key, and a class (0 Income, 1 Expenses, 2 Unclassified). Names
// reach the database as bound values, so any text, an apostrophe included, is stored as typed.
#include <QList>
#include <QString>

struct TransCategoryRow {
    QString Category;
    int IEN = 0;
};

// Every category in the table's order; empty when the table cannot be read.
QList<TransCategoryRow> LoadTransCategories();

// Adds the category, its name trimmed, and broadcasts (17, 1, 0). Refused, with the reason in
// *why and nothing changed, when the trimmed name is empty, is already a category of any class
// (letter case ignored: the key is one name), or the database refuses it.
bool AddTransCategory(const QString& Category, int IEN, QString* why = nullptr);

// Deletes every row of that name, whatever its class. Sends no notice: screens that list
// categories keep the name until something else refreshes them.
bool RemoveTransCategory(const QString& Category);
