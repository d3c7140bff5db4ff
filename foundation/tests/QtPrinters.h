#pragma once
// Readable failure messages for Qt and money values in this folder's tests.
#include "Currency.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const Currency& value, std::ostream* os)
{
    *os << value.toString().toStdString();
}
