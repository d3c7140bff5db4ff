#pragma once
// Measuring texts in twips and breaking them into lines, with the metrics of each font kept, so a
// long table does not build the same metrics once per cell.
#include "PageDocument.h"

#include <QStringList>

namespace TextMeasure {
double width(const QString& text, const PageFont& font);
// The height of one line of the font.
double lineHeight(const PageFont& font);
// The lines of a text: "\n" ends a line, words wrap at the width (the first line may have another
// width) and a word wider than a line is cut. An empty text is one empty line.
QStringList wrap(const QString& text, const PageFont& font, double firstWidth, double width);
// As wrap, but a word up to wordWidth wide stands whole on a line of its own, even where it is
// wider than the line: a table cell lends its padding to a word rather than cut it.
QStringList wrapWords(const QString& text, const PageFont& font, double width, double wordWidth);
// The width of the widest word of a text (words end at blanks and line ends).
double widestWord(const QString& text, const PageFont& font);
} // namespace TextMeasure
