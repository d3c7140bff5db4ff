#pragma once
// Lookups in the reference database "References.mdb" beside the programs: ZIP codes with their
// city, state and county, and per county the web page where property taxes are looked up. The
// file is optional and read only; without it (HasReferencesDb False) the lookups do nothing.
#include <QString>

// AppPath + "References.mdb".
QString ReferencesDbPath();

// Fills city, state and county from the ZIP code. Only a ZIP of digits is looked up; when nothing
// is found the outputs are left as they were, and so is each one whose stored value is empty.
void LookupZip(const QString& Zip, QString& City, QString& State, QString& County);

// The county's tax page with the tax account number filled in for every "<<taxaccount>>" (found
// without regard to case), percent-encoded; empty when the county has no page. A two-letter state
// is looked up by its abbreviation, anything longer by the state's name.
QString TaxUrlFor(const QString& TaxAccount, const QString& County, const QString& State);
// Opens that page in the browser; nothing happens when there is none.
void OpenTaxUrl(const QString& TaxAccount, const QString& County, const QString& State);
