#pragma once
// The key filter of text boxes: the first character of a box's Tag (its binding kind) decides
// which typed characters it takes, and a full box takes none while nothing is selected.
#include "AllProg.h"  // LeadingNumber

#include <QObject>

class QWidget;

// Tests one typed character for a text box (a QLineEdit, or an editable combo's line edit); sets
// keyAscii to 0 to refuse it, or replaces it (the capitals-only kind turns a into A). Backspace
// (8) always passes.
void FilterKeyPress(QWidget* control, char16_t& keyAscii);

// Routes the typing of a text box through FilterKeyPress. Pasted text is not filtered, and
// control characters (shortcuts such as Ctrl+V) pass untouched.
void InstallKeyFilter(QWidget* control);
// Installs the filter on every text box and editable combo inside the screen whose Tag begins
// with a kind that restricts typing (# & $ % @ ^ -).
void InstallKeyFilters(QWidget* screen);

