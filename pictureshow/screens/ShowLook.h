#pragma once
// The settings' colour values and title font as Qt colours and fonts.
#include "ShowSettings.h"

#include <QColor>
#include <QFont>

// A plain colour as it stands; a system colour from the application's palette.
QColor ToQColor(quint32 colorValue);
QFont ToQFont(const ShowFont& font);
// The font's attributes, its size rounded to whole points (halves to even).
ShowFont FromQFont(const QFont& font);
// Fills the widget's background with the colour.
class QWidget;
void SetBackground(QWidget* widget, const QColor& color);
void SetTextColor(QWidget* widget, const QColor& color);
