#pragma once
// Every modal window of the suite's own (a record dialog, a charge editor, a full-screen view, the
// about box) opens through RunModal, as every message box goes through Prompt. Programs run the
// window's event loop; tests install a runner that drives the window and returns its result, so
// no test waits on a window.
#include <functional>

class QDialog;

// Drives the shown window to its end and returns its result (QDialog::Accepted or Rejected, or
// what the window's done() was given).
using ModalRunner = std::function<int(QDialog& window)>;

// Shows the window modal until it closes and returns its result. Without a runner the window's own
// event loop runs; where nobody could answer it (offscreen) it is not shown and Rejected is given.
int RunModal(QDialog& window);
// Installs a runner and returns the previous one.
ModalRunner SetModalRunner(ModalRunner runner);
