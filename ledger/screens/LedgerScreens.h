#pragma once
// Joins the ledger's screens and panels to the main program: the alerts panel becomes the main
// window's alerts view,
// and the account screen and the financial export open by name.
void ConnectLedgerScreens();
