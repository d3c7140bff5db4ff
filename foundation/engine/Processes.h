#pragma once
// Starting another program and opening a URL go through these replaceable functions, so tests
// record the calls instead of starting processes or browsers.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

using ProcessStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
using UrlOpener = std::function<bool(const QUrl& url)>;

// Starts the program detached, each argument passed as it is (no shell). True when it started.
bool StartProcess(const QString& program, const QStringList& arguments);
ProcessStarter SetProcessStarter(ProcessStarter starter);

// Opens the URL with the desktop. The widget part installs the desktop opener at start-up;
// without one, nothing opens and the result is False.
bool OpenDesktopUrl(const QUrl& url);
UrlOpener SetUrlOpener(UrlOpener opener);
