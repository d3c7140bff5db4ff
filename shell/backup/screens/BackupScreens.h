#pragma once
// How the main program opens the backup screen and the import and export screen by name:
//
//   RegisterScreen("frmBackup", OpenBackupScreen);   // at exit; the screen deletes itself on close
//   RegisterScreen("frmPort", OpenPortScreen);       // the Tools menu; one instance
//   frmHollimar::SetBackupDueTest(BaR_IsBackupDue);  // BaRConfig.h
#include <QObject>
#include <QVariantList>

// Creates the backup screen, runs its Setup (which shows it) and returns it.
QObject* OpenBackupScreen(const QVariantList& args = {});
// Shows the one import and export screen, creating it when it is not open.
QObject* OpenPortScreen(const QVariantList& args = {});
