#pragma once
// Windows put themselves back where the user left them: the position and size (left, top, width,
// height in twips, joined by ",") under "SOFTWARE\Moravex\FormPosition" and the window state
// (0 normal, 1 minimised, 2 maximised) under "SOFTWARE\Moravex\FormState", both named by the
// window's objectName ("frmLease").
class QSize;
class QWidget;

// Stores the state, and the position only while the state is normal, so the last normal place
// survives a close while maximised.
void SaveFormPosition(QWidget* window);
// Moves the window to its stored place, and resizes it too unless its size is fixed, then sets the
// stored state; a maximised window shows its stored place once it is restored to normal. A window
// with nothing stored, or with a stored text that is not four numbers, opens as PlaceNewWindow
// places it. The stored left and top are the frame's, as SaveFormPosition reads them, and are
// applied as they are, even off the visible screen: the frame is put there again once the window
// manager has framed the window, so a window reopens exactly where it was closed.
void RestoreFormPosition(QWidget* window);

// A window's design size in twips: the least size it opens at when nothing is stored. A width or
// height of 0 leaves that side to the controls. Kept on the window as the property "DesignSize".
void SetDesignSize(QWidget* window, int widthTwips, int heightTwips);
// The same, and the window can never be made smaller than it.
void SetLeastSize(QWidget* window, int widthTwips, int heightTwips);
// The declared design size in pixels; empty (0 by 0) when none is declared.
QSize DesignSize(const QWidget* window);

// A window with no stored place: grown to at least the size that shows all its controls and to its
// design size, yet not beyond the available screen (a fixed size is kept,
// and main windows keep the size they set for their controls), then centred over its parent's
// window, else over the active window, else on the screen.
// The whole window, frame and title bar included, lies inside the available screen (checked again
// once the window manager has framed it); tab pages whose controls need more height than the
// screen has scroll, and still ask the width of their controls. Every combo box of the window
// keeps as wide as its entries (KeepComboFitToEntries).
void PlaceNewWindow(QWidget* window);
// The room inside a window's frame on the screen it opens on.
QSize AvailableRoom(const QWidget* window);
// Moves a shown window so its frame lies inside the available screen where it fits; its size stays.
void KeepFrameOnScreen(QWidget* window);
