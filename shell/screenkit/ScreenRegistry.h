#pragma once
// The screens Hollimar opens by name: record editors, lists, wizards and tools. Each screen's
// own library registers how it is opened when the program connects its parts, so the shell names
// screens without linking them, and a command whose screen is not there yet stays disabled.
//
//   RegisterScreen("frmLease", [](const QVariantList& args) -> QObject* {
//       auto* screen = new frmLease;
//       screen->Setup(args.value(0).toInt());
//       return screen;
//   });
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// Opens the screen with the arguments of its Setup (which the caller leaves out are the screen's
// defaults) and returns it, or nullptr when it closed at once or is not a window.
using ScreenOpener = std::function<QObject*(const QVariantList& args)>;

// Registers (or, with an empty opener, removes) the opener of a screen name.
void RegisterScreen(const QString& name, ScreenOpener opener);
bool HasScreen(const QString& name);
// The names registered, in alphabetical order.
QStringList RegisteredScreens();
// Opens the screen; False when no screen of that name is registered (nothing happens then).
bool OpenScreen(const QString& name, const QVariantList& args = {}, QObject** opened = nullptr);
// Forgets every registration (tests).
void ClearScreens();

// The opener of a screen that has one window in the program: the first opening makes it and runs
// `first` on it (its Setup, or a plain show), later ones bring the same window forward.
template <class Screen, class First> ScreenOpener SingleWindowOpener(First first)
{
    return [first](const QVariantList&) -> QObject* {
        static QPointer<Screen> window;
        if (!window) {
            window = new Screen;
            first(window.data());
        } else if (window->isMinimized()) {
            window->showNormal();
        }
        window->show();
        window->raise();
        window->activateWindow();
        return window.data();
    };
}
