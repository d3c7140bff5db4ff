#pragma once
// Joins the property screens to the program: the building and unit editor, the owner and manager
// links, service contracts, rooms, appliances, contents, work orders and their history items and
// incidents open by name, so the dispatcher, the main window and the explorer reach them; the
// contacts and incidents panels are registered for the screens that host them.
void ConnectPropertyScreens();
