#include "DesktopServices.h"

#include "CommonDialogs.h"
#include "FileLinks.h"
#include "Processes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QWidget>
#include <memory>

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
// Escape or the close button gives the gentlest answer on offer.
PromptAnswer closedAnswer(const PromptRequest& request)
{
    return request.buttons == PromptButtons::YesNo ? PromptAnswer::No
           : request.buttons == PromptButtons::Ok  ? PromptAnswer::Ok
                                                   : PromptAnswer::Cancel;
}

// Puts the box's text into a scroll area of at most maxHeight when it needs more.
void scrollLongText(QMessageBox& box, int maxHeight)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid || label->sizeHint().height() <= maxHeight)
        return;
    const int at = grid->indexOf(label);
    if (at < 0)
        return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* area = new QScrollArea(&box);
    area->setObjectName(QStringLiteral("scrPromptText"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(label);
    area->setMinimumWidth(label->sizeHint().width() + area->verticalScrollBar()->sizeHint().width());
    area->setFixedHeight(maxHeight);
    grid->addWidget(area, row, column, rows, columns);
}
} // namespace

QMessageBox* MakePromptBox(const PromptRequest& request, QWidget* parent)
{
    auto* box = new QMessageBox(iconOf(request.kind),
                                request.title.isEmpty() ? QApplication::applicationName() : request.title,
                                request.text, buttonsOf(request.buttons), parent);
    // Messages carry stored texts (a record's description, a file's name): never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(buttonOf(request.defaultAnswer));
    box->setEscapeButton(buttonOf(closedAnswer(request)));
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) // a long list (the day's events, say) leaves room for the title, icon and buttons
        scrollLongText(*box, screen->availableGeometry().height() * 3 / 5);
    return box;
}

PromptAnswer DesktopPrompt(const PromptRequest& request)
{
    if (ModalWaitsImpossible())
        return request.defaultAnswer;
    QWidget* parent = qobject_cast<QWidget*>(request.owner);
    if (!parent)
        parent = QApplication::activeWindow();
    const std::unique_ptr<QMessageBox> box(MakePromptBox(request, parent));
    return answerOf(box->exec(), closedAnswer(request));
}

void InstallDesktopHandlers()
{
    SetUrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
    SetPromptHandler(DesktopPrompt);
    SetFileObjectChooser(ChooseFileToLink);
}
