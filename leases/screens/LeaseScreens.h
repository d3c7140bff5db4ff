#pragma once
// Joins the lease side's screens and panels to the main program: the tenant screen opens by
// name, the deposit templates panel is there for the building screen to host and the lease
// ledger for the lease screen.
void ConnectLeaseScreens();
