#pragma once
// How the options wizard reaches the restore screen "frmRestore": the screen registers an opener
// that shows it through its Setup and returns it. Until one is registered the wizard's restore
// option is disabled.
#include <QWidget>
#include <functional>

using RestoreScreenOpener = std::function<QWidget*()>;

// Installs the opener and returns the previous one; an empty opener removes it.
RestoreScreenOpener SetRestoreScreenOpener(RestoreScreenOpener opener);
bool RestoreScreenAvailable();
// The restore screen, shown; nullptr when there is none.
QWidget* OpenRestoreScreen();
