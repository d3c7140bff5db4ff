#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {
constexpr double kTwipsPerInch = 1440.0;

double dpi(const QWidget* widget, bool horizontal)
{
    int value = 0;
    if (widget)
        value = horizontal ? widget->logicalDpiX() : widget->logicalDpiY();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        value = int(horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY());
    return value > 0 ? value : 96;
}
} // namespace

int TwipsToPixelsX(int twips, const QWidget* widget)
{
    return int(std::lround(twips * dpi(widget, true) / kTwipsPerInch));
}

int TwipsToPixelsY(int twips, const QWidget* widget)
{
    return int(std::lround(twips * dpi(widget, false) / kTwipsPerInch));
}

int PixelsToTwipsX(int pixels, const QWidget* widget)
{
    return int(std::lround(pixels * kTwipsPerInch / dpi(widget, true)));
}

int PixelsToTwipsY(int pixels, const QWidget* widget)
{
    return int(std::lround(pixels * kTwipsPerInch / dpi(widget, false)));
}
