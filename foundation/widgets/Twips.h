#pragma once
// Sizes and positions given in twips: 1440 to the inch at the screen's logical resolution.
class QWidget;

// Horizontal and vertical conversions; without a widget the primary screen's resolution is used.
int TwipsToPixelsX(int twips, const QWidget* widget = nullptr);
int TwipsToPixelsY(int twips, const QWidget* widget = nullptr);
int PixelsToTwipsX(int pixels, const QWidget* widget = nullptr);
int PixelsToTwipsY(int pixels, const QWidget* widget = nullptr);
