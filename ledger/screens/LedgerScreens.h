#pragma once
// Joins the ledger's screens and panels to the main program: the alerts panel becomes the main
// window's alerts view, the account and transaction screens and the financial export open by
// name, and the general ledger is there for the account, tenant and building screens to host.
void ConnectLedgerScreens();
