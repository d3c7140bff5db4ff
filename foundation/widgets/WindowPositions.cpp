#include "WindowPositions.h"

#include "Format.h"
#include "Registry.h"
#include "Twips.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <optional>

namespace {
int stateCode(Qt::WindowStates state)
{
    if (state & Qt::WindowMinimized)
        return 1;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    return 0;
}

bool isFixedSize(const QWidget* w)
{
    return w->minimumSize() == w->maximumSize();
}
} // namespace

void SaveFormPosition(QWidget* window)
{
    if (!window || window->objectName().isEmpty())
        return;
    const QString name = window->objectName();
    const int state = stateCode(window->windowState());
    if (state == 0) {
        const QStringList parts = {QString::number(PixelsToTwipsX(window->x(), window)),
                                   QString::number(PixelsToTwipsY(window->y(), window)),
                                   QString::number(PixelsToTwipsX(window->width(), window)),
                                   QString::number(PixelsToTwipsY(window->height(), window))};
        RegSetString(RegKey::FormPosition, name, parts.join(','));
    }
    RegSetDword(RegKey::FormState, name, state);
}

namespace {
// The stored place in pixels, when a text of four numbers is stored.
std::optional<QRect> storedPlace(const QString& name, const QWidget* window)
{
    const QString text = RegGetString(RegKey::FormPosition, name, QString()).trimmed();
    const QStringList parts = text.split(',');
    if (text.isEmpty() || parts.size() != 4)
        return std::nullopt;
    int twips[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> n = ReadNumber(parts.at(i));
        if (!n || std::fabs(*n) > 1e9)
            return std::nullopt;
        twips[i] = static_cast<int>(std::lround(*n));
    }
    return QRect(TwipsToPixelsX(twips[0], window), TwipsToPixelsY(twips[1], window),
                 TwipsToPixelsX(twips[2], window), TwipsToPixelsY(twips[3], window));
}
} // namespace

void RestoreFormPosition(QWidget* window)
{
    if (!window || window->objectName().isEmpty())
        return;
    const QString name = window->objectName();
    // The normal place goes in first also for a maximised window, so that restoring it to normal
    // later shows the last place stored while it was normal.
    if (const std::optional<QRect> place = storedPlace(name, window)) {
        window->move(place->topLeft());
        if (!isFixedSize(window))
            window->resize(place->size());
    }
    const int state = RegGetDword(RegKey::FormState, name, 0);
    Qt::WindowStates states = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == 1)
        states |= Qt::WindowMinimized;
    else if (state == 2)
        states |= Qt::WindowMaximized;
    window->setWindowState(states);
}
