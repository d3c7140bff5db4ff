#pragma once
// Units of the page-layout engine: twips, points, colour numbers and the fonts it draws with.
#include "PageDocument.h"

#include <QColor>
#include <QFont>
#include <QString>

inline constexpr double TwipsPerInch = 1440.0;
inline constexpr double TwipsPerPoint = 20.0;

// Colour numbers: red + 256 * green + 65536 * blue.
QColor ColorFromNumber(qint32 number);
qint32 ColorNumber(const QColor& color);

// A length written with a unit: "4pt", "0.5in", "1.2cm", "10mm", "300tw" or "300twips"; a bare
// number is twips. False for anything else (the length is then left as it was).
bool ParseLength(const QString& text, double& twips);

// The font at the size it has on a page measured in twips: one pixel is one twip, so the same
// font measures the layout and draws on any device whose painter is scaled to twips.
QFont PageQFont(const PageFont& font);
