#pragma once
// The two record conversions of an old database below version 6, run while the old fields still
// exist: every tenant's permanent address, previous address and employer become three Contact rows
// of the tenant, and every old mortgage gets the loan-term fields of the current schema from its
// old fields and its serialised schedule.
//
// Each returns False, after a "{*}" log line, when an old field it reads is missing, a value
// cannot be stored, or a non-empty schedule text cannot be read; a table that is missing or holds
// no row is skipped. An empty schedule text converts to an empty schedule.
class Connection;

bool ConvertTenantAddresses(Connection& db);
bool ConvertOldMortgages(Connection& db);
