#pragma once
// The standard transaction categories every database starts with; restoring them adds only those
// the user has deleted and never changes the class of one that is there.
#include <QString>
#include <utility>
#include <vector>

// The 26 standard categories with their class (IEN), in the order they are added.
const std::vector<std::pair<QString, int>>& DefaultCategories();

// Adds every standard category that is missing, all in one transaction; a category that cannot
// be added does not stop the others.
void AddDefaultCategories();

// Adds one TransCategory row unless one with that name exists (names compare without regard to
// case). True when it existed or was added, False when the insert failed.
bool AddCategory(const QString& Category, int IEN);
