#pragma once
// Joins the lease side's screens and panels to the main program: the tenant screen opens by
// name, and the deposit templates panel is there for the building screen to host.
void ConnectLeaseScreens();
