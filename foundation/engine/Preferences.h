#pragma once
// User preferences: read once at start-up from "SOFTWARE\Moravex\Global\Preferences" into these
// process-wide values, read from here by every screen, and written back only by the preferences
// screen. Booleans are stored as "True"/"False", numbers as double words.
#include <QString>

extern bool EnableExpert;     // False; True at start-up also turns ExpertMode on
extern int AutoSize;          // 1; grid column sizing: 0 "Manual", 1 "Fit Grid", 2 "Fit Text"
extern bool ShowSplash;       // True
extern bool ConfirmDelete;    // True
extern bool ConfirmCancel;    // True
extern bool ConfirmMoves;     // True
extern bool LateRent;         // True
extern bool LateMortgage;     // True
extern bool LeaseExpiring;    // True
extern int LeaseExpiringDays; // 45
extern bool MtgEscrow;        // True
extern int MtgEscrowDays;     // 30
extern bool InsRenew;         // True
extern int InsRenewDays;      // 30
extern bool HOAPmt;           // True
extern int HOAPmtDays;        // 15
extern bool WOStatus;         // True
extern int KeepDays;          // 7
extern bool ColWrap;          // True; stored as "Reports\ColWrap"
extern bool ViewToolbar;      // True; stored as "Reports\ViewToolbar"
extern bool ViewNavbar;       // True; stored as "Reports\ViewNavbar"
extern int DisplayDays;       // 180; read at start-up only, no screen edits it

// Reads every preference with its default; EnableExpert True switches ExpertMode on (never off).
void LoadPreferences();
// Writes every preference the preferences screen edits; ExpertMode is not touched.
void SavePreferences();
// Puts every value back to its default without reading anything (tests).
void ResetPreferences();
