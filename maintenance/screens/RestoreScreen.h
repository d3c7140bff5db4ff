#pragma once
// How the other screens of the maintenance program open the restore screen ("frmRestore"): a new
// window that deletes itself when closed, set up and shown.
class frmRestore;

frmRestore* OpenRestoreScreen();
