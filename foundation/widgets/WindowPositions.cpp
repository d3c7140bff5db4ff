#include "WindowPositions.h"

#include "Format.h"
#include "Registry.h"
#include "Twips.h"

#include "ComboRoutines.h"
#include "ScrollingPages.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPoint>
#include <QMargins>
#include <QTimer>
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

namespace {
// The frame and title bar the window manager puts round a window: measured on a window that has
// them, else on any shown window of the program, else a usual frame (a window not shown yet has
// none of its own).
QMargins frameMargins(const QWidget* window)
{
    const auto margins = [](const QWidget* w) {
        const QRect frame = w->frameGeometry();
        const QRect inside = w->geometry();
        return QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                        frame.bottom() - inside.bottom());
    };
    if (window->isVisible())
        return margins(window);
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w != window && w->isVisible() && w->isWindow() && !(w->windowFlags() & Qt::FramelessWindowHint) &&
            (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            return margins(w);
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return QMargins();
    return QMargins(4, 28, 4, 4);
}

// The room inside the frame on the window's screen.
QSize roomOn(const QScreen* screen, const QMargins& frame)
{
    const QSize avail = screen->availableGeometry().size();
    return QSize(avail.width() - frame.left() - frame.right(), avail.height() - frame.top() - frame.bottom());
}

// A window's frame is put where it belongs once the window manager has framed it. Before that
// Qt cannot know the frame: a window made native early has its first place taken as the place of
// its inside, so its title bar would sit above that point (off the screen for a window placed at
// the top). The keeper watches the shown window until it has its frame, then moves the frame to
// the stored place exactly, or, for a new window, keeps the whole frame inside the screen.
class FrameKeeper : public QObject {
public:
    // Found again by its name: without a meta-object of its own, a cast to it would match any child.
    static inline const QString Name = QStringLiteral("FrameKeeper");
    // How long a window manager is waited for; a desktop without one never frames a window.
    static constexpr int WaitMs = 5000;

    static FrameKeeper* of(QWidget* window)
    {
        if (auto* keeper = static_cast<FrameKeeper*>(
                window->findChild<QObject*>(Name, Qt::FindDirectChildrenOnly)))
            return keeper;
        return new FrameKeeper(window);
    }
    // The frame goes exactly there (a stored place), or nullopt: anywhere inside the screen.
    void setPlace(std::optional<QPoint> place)
    {
        m_place = place;
        if (m_window->isVisible())
            watch();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Show)
            watch();
        // A window opened maximised is placed once it is first restored: its normal place was
        // set before it had a frame.
        if (event->type() == QEvent::WindowStateChange && m_untilRestored && !hidesItsPlace(m_window)) {
            m_untilRestored = false;
            m_restoredFrom = m_window->frameGeometry();
            watch();
        }
        return false;
    }

private:
    explicit FrameKeeper(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(Name);
        window->installEventFilter(this);
        m_watch.setInterval(15);
        connect(&m_watch, &QTimer::timeout, this, [this] { look(); });
    }

    void watch()
    {
        if (m_watch.isActive())
            return;
        m_waited.start();
        m_watch.start();
        QTimer::singleShot(0, this, [this] { look(); });
    }

    void look()
    {
        if (!m_watch.isActive())
            return;
        const bool framed = m_window->frameGeometry() != m_window->geometry();
        const bool framesNever = QGuiApplication::platformName() == QLatin1String("offscreen");
        if (!framed && !framesNever && m_waited.elapsed() < WaitMs)
            return;
        // Restored: the window manager moves the frame from where it was maximised.
        if (m_restoredFrom && m_window->frameGeometry() == *m_restoredFrom && m_waited.elapsed() < RestoreWaitMs)
            return;
        m_watch.stop();
        if (hidesItsPlace(m_window)) {
            m_untilRestored = true;
            return;
        }
        if (m_place) {
            if (m_window->frameGeometry().topLeft() != *m_place)
                m_window->move(*m_place);
        } else {
            KeepFrameOnScreen(m_window);
        }
        m_window->removeEventFilter(this);
        deleteLater();
    }

    static bool hidesItsPlace(const QWidget* w)
    {
        return w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
    }
    static constexpr int RestoreWaitMs = 1000;

    QWidget* m_window;
    std::optional<QPoint> m_place;
    bool m_untilRestored = false;
    std::optional<QRect> m_restoredFrom;
    QTimer m_watch;
    QElapsedTimer m_waited;
};

// Puts the window's frame at the point: at once, and again once a shown window has its frame.
void placeFrame(QWidget* window, const QPoint& at, bool exactly)
{
    window->move(at);
    if (window->isVisible() && window->frameGeometry() != window->geometry())
        return; // framed already: move() placed the frame
    FrameKeeper::of(window)->setPlace(exactly ? std::optional<QPoint>(at) : std::nullopt);
}
} // namespace

QSize AvailableRoom(const QWidget* window)
{
    if (!window)
        return QSize();
    const QScreen* screen = screenFor(window, ownerOf(window));
    return screen ? roomOn(screen, frameMargins(window)) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void KeepFrameOnScreen(QWidget* window)
{
    if (!window || !window->isVisible() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    // Only moved: its size was chosen when it was placed, and a window that must be wider than
    // the screen (a main window's tool bar) keeps it.
    const QMargins frame = frameMargins(window);
    QRect outer = window->frameGeometry();
    outer.setSize(window->size().grownBy(frame));
    outer.moveLeft(std::max(avail.left(), std::min(outer.left(), avail.right() - outer.width() + 1)));
    outer.moveTop(std::max(avail.top(), std::min(outer.top(), avail.bottom() - outer.height() + 1)));
    if (outer.topLeft() != window->frameGeometry().topLeft())
        window->move(outer.topLeft());
}

namespace {
// Its lists' boxes as wide as their entries, also those filled once the window is laid out.
void fitCombos(QWidget* window)
{
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        KeepComboFitToEntries(combo);
}
} // namespace

void PlaceNewWindow(QWidget* window)
{
    if (!window)
        return;
    fitCombos(window);
    const QWidget* owner = ownerOf(window);
    const QScreen* screen = screenFor(window, owner);
    const QMargins frame = frameMargins(window);
    const QSize room = screen ? roomOn(screen, frame) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Grown to the design size and to the size that shows every control, yet within the screen
    // with its frame; a window of fixed size keeps it. Controls that need more height than that
    // get scrolling pages rather than being squeezed. Main windows size themselves from their
    // toolbars and their views, and keep that size: asking one its hint while it is built fixes
    // its least size before its tool bar has its final widths.
    if (!isFixedSize(window)) {
        const bool main = window->inherits("QMainWindow");
        if (!main)
            ScrollTallPages(window, room);
        if (!main)
            window->setMinimumSize(window->minimumSize().boundedTo(room));
        QSize least = DesignSize(window);
        if (!main)
            least = least.expandedTo(window->sizeHint()).expandedTo(window->size());
        least = least.boundedTo(room);
        // A tool bar wider than a small screen stays whole rather than hiding buttons.
        if (main)
            least = least.expandedTo(window->size());
        least = least.expandedTo(window->minimumSize());
        if (least != window->size())
            window->resize(least);
    }
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (screen)
        area = screen->availableGeometry();
    if (!area.isValid())
        return;
    QRect outer = QRect(window->pos(), window->size()).marginsAdded(frame);
    outer.moveCenter(area.center());
    // Kept on the screen the owner is on, so a large window over a small owner stays reachable.
    if (const QScreen* at = QGuiApplication::screenAt(area.center())) {
        const QRect avail = at->availableGeometry();
        outer.moveLeft(std::max(avail.left(), std::min(outer.left(), avail.right() - outer.width() + 1)));
        outer.moveTop(std::max(avail.top(), std::min(outer.top(), avail.bottom() - outer.height() + 1)));
    }
    placeFrame(window, outer.topLeft(), false);
}

void RestoreFormPosition(QWidget* window)
{
    if (!window || window->objectName().isEmpty())
        return;
    const QString name = window->objectName();
    // The normal place goes in first also for a maximised window, so that restoring it to normal
    // later shows the last place stored while it was normal.
    if (const std::optional<QRect> place = storedPlace(name, window)) {
        fitCombos(window);
        if (!isFixedSize(window) && !window->inherits("QMainWindow"))
            ScrollTallPages(window, AvailableRoom(window));
        if (!isFixedSize(window))
            window->resize(place->size());
        placeFrame(window, place->topLeft(), true);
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
