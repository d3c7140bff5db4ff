#pragma once
// Key sequences written as a user would read them: "200 + 10 % =". A token of digits and
// points is typed one key at a time; any other token is a key's Tag.
#include <QStringList>

QStringList KeyTags(const QString& sequence);
