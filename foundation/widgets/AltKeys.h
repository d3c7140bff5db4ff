#pragma once
// Alt keys of a window. The commands of one level share no key: the buttons and check boxes
// shown, the menu bar's titles and the tab titles form the window's level. Labels that lead to a
// field keep clear of them where they can.
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;

// The letter after a single "&" ("&&" is a plain ampersand), upper case; empty when none.
QString AltKeyOf(const QString& caption);
// The captions of the window's own level that are shown (or will be when the window is), child
// windows left out.
QStringList WindowLevelCaptions(QWidget* window);
// The captions of the window's labels that lead to a field.
QStringList BuddyLabelCaptions(QWidget* window);
// Keeps each given button's caption and moves underlines so that no two commands of the window
// share a key, nor a command and a label where that can be done: the other commands keep theirs, each given button keeps its own key where it can,
// else takes the first free letter of its caption that leaves the others one too. When no such
// choice exists the captions stay as they are.
void MoveClashingAltKeys(QWidget* window, const QList<QAbstractButton*>& movable);
