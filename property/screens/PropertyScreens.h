#pragma once
// Joins the property screens to the program: the building and unit editor and the owner and
// manager link editors open by name, so the dispatcher, the main window and the explorer reach
// them.
void ConnectPropertyScreens();
