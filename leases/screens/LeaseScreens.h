#pragma once
// Joins the lease side's screens and panels to the main program: the tenant and lease screens and
// the new-lease wizard open by name, the deposit templates panel is there for the building screen
// to host and the lease ledger for the lease screen.
void ConnectLeaseScreens();
