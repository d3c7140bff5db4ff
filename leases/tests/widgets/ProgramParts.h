#pragma once
// The screens and hosted panels a test connects are the whole program's: what one test connects
// is taken out again before the next starts, so each test sees only the parts it connects itself.
#include "HostedPanels.h"
#include "RecordEditor.h"
#include "ScreenRegistry.h"

// Forgets every screen, the panels the lease and property parts register, and the documents
// menu builder.
inline void DisconnectProgramParts()
{
    ClearScreens();
    for (const char* panel : {"Deposits", "Lease_Ledger", "FileObjects", "Contacts", "Incidents"})
        RegisterPanel(QString::fromLatin1(panel), {});
    SetDocumentsMenuBuilder({});
}
