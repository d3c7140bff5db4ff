#pragma once
// A text box that holds a secret (a password, an alarm code, an account number) shows dots until
// the user presses its eye button, which shows the text until pressed again. The text itself is
// the box's as ever, so field binding reads and writes it unchanged.
class QAction;
class QLineEdit;

// Masks the box and adds the reveal button, named after the box ("txt_31" gets "txt_31Reveal").
QAction* MakeSecretBox(QLineEdit* box);
// Whether the box shows its text in clear.
bool IsSecretRevealed(const QLineEdit* box);
