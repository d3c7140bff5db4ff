#include "DesktopServices.h"

#include "CommonDialogs.h"
#include "FileLinks.h"
#include "Processes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

bool ModalWaitsImpossible()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

namespace {
QMessageBox::Icon iconOf(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Warning:
        return QMessageBox::Warning;
    case PromptKind::Critical:
        return QMessageBox::Critical;
    case PromptKind::Question:
        return QMessageBox::Question;
    case PromptKind::Information:
        break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButtons buttonsOf(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton buttonOf(PromptAnswer answer)
{
    switch (answer) {
    case PromptAnswer::Cancel:
        return QMessageBox::Cancel;
    case PromptAnswer::Yes:
        return QMessageBox::Yes;
    case PromptAnswer::No:
        return QMessageBox::No;
    case PromptAnswer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

PromptAnswer answerOf(int button, PromptAnswer fallback)
{
    switch (button) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        return fallback;
    }
}
} // namespace

PromptAnswer DesktopPrompt(const PromptRequest& request)
{
    if (ModalWaitsImpossible())
        return request.defaultAnswer;
    QWidget* parent = qobject_cast<QWidget*>(request.owner);
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(iconOf(request.kind),
                    request.title.isEmpty() ? QApplication::applicationName() : request.title, request.text,
                    buttonsOf(request.buttons), parent);
    box.setDefaultButton(buttonOf(request.defaultAnswer));
    // Escape or the close button gives the gentlest answer on offer.
    const PromptAnswer closed = request.buttons == PromptButtons::YesNo ? PromptAnswer::No
                                : request.buttons == PromptButtons::Ok  ? PromptAnswer::Ok
                                                                        : PromptAnswer::Cancel;
    box.setEscapeButton(buttonOf(closed));
    return answerOf(box.exec(), closed);
}

void InstallDesktopHandlers()
{
    SetUrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
    SetPromptHandler(DesktopPrompt);
    SetFileObjectChooser(ChooseFileToLink);
}
