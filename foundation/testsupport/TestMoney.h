#pragma once
// Amounts written in a test as text ("1234.5", "-0.0001"), read exactly; a text that is no amount
// throws, so a typing slip in a test table cannot pass unnoticed.
#include "Currency.h"

#include <QString>

inline Currency money(const char* text)
{
    return Currency::parse(QString::fromLatin1(text)).value();
}
