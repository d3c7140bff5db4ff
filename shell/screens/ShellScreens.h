#pragma once
// Registers the shell's own screens under the names the main window opens them by:
// "frmConfig", "frmPreferences" and "frmDBExplorer". Each has one window; opening it again
// brings that window forward.
void RegisterShellScreens();
