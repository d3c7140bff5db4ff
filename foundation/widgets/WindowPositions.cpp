#include "WindowPositions.h"

#include "Format.h"
#include "Registry.h"
#include "Twips.h"

#include <QApplication>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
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

namespace {
// The window over which a window without a stored place opens: its parent's window, else the
// active window of the program; nullptr when there is neither.
QWidget* ownerOf(const QWidget* window)
{
    if (QWidget* parent = window->parentWidget())
        return parent->window();
    QWidget* active = QApplication::activeWindow();
    return active && active != window ? active : nullptr;
}
} // namespace

namespace {
const char* const kDesignSize = "DesignSize";

// The screen a window opens on: the one its owner is on, else its own, else the primary one.
const QScreen* screenFor(const QWidget* window, const QWidget* owner)
{
    if (owner && owner->isVisible())
        if (const QScreen* screen = QGuiApplication::screenAt(owner->frameGeometry().center()))
            return screen;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}
} // namespace

void SetDesignSize(QWidget* window, int widthTwips, int heightTwips)
{
    if (window)
        window->setProperty(kDesignSize, QSize(std::max(0, widthTwips), std::max(0, heightTwips)));
}

void SetLeastSize(QWidget* window, int widthTwips, int heightTwips)
{
    SetDesignSize(window, widthTwips, heightTwips);
    if (window)
        window->setMinimumSize(DesignSize(window));
}

QSize DesignSize(const QWidget* window)
{
    const QSize twips = window ? window->property(kDesignSize).toSize() : QSize();
    if (!twips.isValid())
        return QSize(0, 0);
    return QSize(TwipsToPixelsX(twips.width(), window), TwipsToPixelsY(twips.height(), window));
}

void PlaceNewWindow(QWidget* window)
{
    if (!window)
        return;
    const QWidget* owner = ownerOf(window);
    // Grown to the design size and to the size that shows every control, yet within the screen
    // unless its least size will not fit; a window of fixed size keeps it. Main windows size
    // themselves from their toolbars and their views, and keep that size: asking one its hint while
    // it is built fixes its least size before its tool bar has its final widths.
    if (!isFixedSize(window)) {
        const bool main = window->inherits("QMainWindow");
        QSize least = DesignSize(window);
        if (!main)
            least = least.expandedTo(window->sizeHint()).expandedTo(window->size());
        if (const QScreen* screen = screenFor(window, owner))
            least = least.boundedTo(screen->availableGeometry().size());
        if (main)
            least = least.expandedTo(window->size());
        least = least.expandedTo(window->minimumSize());
        if (least != window->size())
            window->resize(least);
    }
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (!area.isValid())
        return;
    // A window not shown yet has no frame: its own size stands for it.
    QRect frame = window->isVisible() ? window->frameGeometry() : QRect(window->pos(), window->size());
    frame.moveCenter(area.center());
    // Kept on the screen the owner is on, so a large window over a small owner stays reachable.
    if (const QScreen* screen = QGuiApplication::screenAt(area.center())) {
        const QRect avail = screen->availableGeometry();
        frame.moveLeft(std::max(avail.left(), std::min(frame.left(), avail.right() - frame.width() + 1)));
        frame.moveTop(std::max(avail.top(), std::min(frame.top(), avail.bottom() - frame.height() + 1)));
    }
    window->move(frame.topLeft());
}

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
    } else {
        PlaceNewWindow(window);
    }
    const int state = RegGetDword(RegKey::FormState, name, 0);
    Qt::WindowStates states = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == 1)
        states |= Qt::WindowMinimized;
    else if (state == 2)
        states |= Qt::WindowMaximized;
    window->setWindowState(states);
}
