#pragma once
// Boxes that hold secrets the user typed (identity, bank and card numbers, alarm codes) show dots
// until the user asks to see them, so a screen on the desk does not show them to the room.
#include <QList>

class QAbstractButton;
class QLineEdit;

// Masks the boxes, and shows them plain exactly while the check button is ticked.
void MaskSecretBoxes(const QList<QLineEdit*>& boxes, QAbstractButton* reveal);
