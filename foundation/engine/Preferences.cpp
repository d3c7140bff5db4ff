#include "Preferences.h"

#include "Globals.h"
#include "Registry.h"

#include <variant>

bool EnableExpert = false;
int AutoSize = 1;
bool ShowSplash = true;
bool ConfirmDelete = true;
bool ConfirmCancel = true;
bool ConfirmMoves = true;
bool LateRent = true;
bool LateMortgage = true;
bool LeaseExpiring = true;
int LeaseExpiringDays = 45;
bool MtgEscrow = true;
int MtgEscrowDays = 30;
bool InsRenew = true;
int InsRenewDays = 30;
bool HOAPmt = true;
int HOAPmtDays = 15;
bool WOStatus = true;
int KeepDays = 7;
bool ColWrap = true;
bool ViewToolbar = true;
bool ViewNavbar = true;
int DisplayDays = 180;

namespace {
struct Preference {
    const char* name;
    std::variant<bool*, int*> value;
    int defaultValue;
    bool saved; // written back by SavePreferences
};

// In the order they are read and written.
const Preference kPreferences[] = {
    {"EnableExpert", &EnableExpert, false, true},
    {"AutoSize", &AutoSize, 1, true},
    {"ShowSplash", &ShowSplash, true, true},
    {"ConfirmDelete", &ConfirmDelete, true, true},
    {"ConfirmCancel", &ConfirmCancel, true, true},
    {"ConfirmMoves", &ConfirmMoves, true, true},
    {"LateRent", &LateRent, true, true},
    {"LateMortgage", &LateMortgage, true, true},
    {"LeaseExpiring", &LeaseExpiring, true, true},
    {"LeaseExpiringDays", &LeaseExpiringDays, 45, true},
    {"MtgEscrow", &MtgEscrow, true, true},
    {"MtgEscrowDays", &MtgEscrowDays, 30, true},
    {"InsRenew", &InsRenew, true, true},
    {"InsRenewDays", &InsRenewDays, 30, true},
    {"HOAPmt", &HOAPmt, true, true},
    {"HOAPmtDays", &HOAPmtDays, 15, true},
    {"WOStatus", &WOStatus, true, true},
    {"KeepDays", &KeepDays, 7, true},
    {"Reports\\ColWrap", &ColWrap, true, true},
    {"Reports\\ViewToolbar", &ViewToolbar, true, true},
    {"Reports\\ViewNavbar", &ViewNavbar, true, true},
    {"DisplayDays", &DisplayDays, 180, false},
};

// The day counts are 16-bit values; a stored number outside that range counts as missing.
int readNumber(const QString& name, int defaultValue)
{
    const int n = RegGetDword(RegKey::Preferences, name, defaultValue);
    return (n < -32768 || n > 32767) ? defaultValue : n;
}
} // namespace

void LoadPreferences()
{
    for (const Preference& p : kPreferences) {
        const QString name = QString::fromLatin1(p.name);
        if (bool* const* b = std::get_if<bool*>(&p.value))
            **b = RegGetBool(RegKey::Preferences, name, p.defaultValue != 0);
        else
            *std::get<int*>(p.value) = readNumber(name, p.defaultValue);
    }
    if (EnableExpert)
        ExpertMode = true;
}

void SavePreferences()
{
    for (const Preference& p : kPreferences) {
        if (!p.saved)
            continue;
        const QString name = QString::fromLatin1(p.name);
        if (bool* const* b = std::get_if<bool*>(&p.value))
            RegSetBool(RegKey::Preferences, name, **b);
        else
            RegSetDword(RegKey::Preferences, name, *std::get<int*>(p.value));
    }
}

void ResetPreferences()
{
    for (const Preference& p : kPreferences) {
        if (bool* const* b = std::get_if<bool*>(&p.value))
            **b = p.defaultValue != 0;
        else
            *std::get<int*>(p.value) = p.defaultValue;
    }
}
