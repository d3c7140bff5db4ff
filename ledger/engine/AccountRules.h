#pragma once
// The rules of the account screen that need no window: the name an account is listed under, and
// the list of account types to offer.
#include "DbValue.h"

#include <QString>

// The company, unless there is none or the account is shown as an individual: then the last
// name, followed by ", ", the first name, a blank and the initial when there is a first name.
QString AccountShowAs(const DbValue& Company, const DbValue& ShowAsIndividual, const DbValue& LastName,
                      const DbValue& FirstName, const DbValue& Initial);

// The types stored in the accounts, each followed by ",", then every fixed type that no stored
// text contains (a case-sensitive substring test), in the fixed order.
QString AccountTypeList();
