#pragma once
// Connects the core's replaceable hooks to the desktop: URLs and files open through the desktop's
// opener, and every question goes through a message box. Every program's main calls
// InstallDesktopHandlers() once its application object exists; tests install their own hooks.
#include "Prompt.h"

void InstallDesktopHandlers();

// The message-box answer to a question, as the installed prompt handler gives it. On a platform
// without a screen (offscreen) no box is shown and the default answer is taken.
PromptAnswer DesktopPrompt(const PromptRequest& request);

// The message box of a prompt, not yet shown. A text taller than the screen leaves room for
// scrolls inside the box, so its buttons stay on the screen.
class QMessageBox;
class QWidget;
QMessageBox* MakePromptBox(const PromptRequest& request, QWidget* parent);

// True on a platform without a screen (offscreen), where nobody can answer a modal window: such
// windows take their default answer instead of waiting.
bool ModalWaitsImpossible();
