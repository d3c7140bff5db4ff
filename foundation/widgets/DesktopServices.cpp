#include "DesktopServices.h"

#include "CommonDialogs.h"
#include "FileLinks.h"
#include "Processes.h"
#include "WindowPositions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QWidget>
#include <algorithm>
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

// The widths a message box gives its text: a text wider than half the screen (at most 500
// pixels) is wrapped to that width, and no box is made wider than the screen less 480 pixels (at
// most 1000). `others` is what the icon, spacing and margins take beside the text.
struct TextWidths {
    int wrapped;
    int widest;
    int box; // the widest box
};
TextWidths textWidths(QMessageBox& box, QLabel& label, int screenWidth)
{
    if (QLayout* l = box.layout())
        l->activate();
    const int others =
        box.layout() ? std::max(0, box.layout()->totalMinimumSize().width() - label.minimumSizeHint().width()) : 0;
    const int soft = std::min(screenWidth / 2, 500);
    // and never wider than the room inside its frame
    const int hard = std::min(screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000),
                              AvailableRoom(&box).width());
    return {std::max(1, soft - others), std::max(1, hard - others), hard};
}

// The height the text takes in the box: measured after it is wrapped as the box wraps it.
int shownHeight(QLabel& label, const TextWidths& widths)
{
    const QSize plain = label.sizeHint();
    if (plain.width() <= widths.wrapped)
        return plain.height();
    const bool wraps = label.wordWrap();
    label.setWordWrap(true);
    const int height = label.heightForWidth(widths.wrapped);
    label.setWordWrap(wraps);
    return std::max(height, plain.height());
}

// Puts the box's text into a scroll area of at most maxHeight when it needs more.
void scrollLongText(QMessageBox& box, const QRect& screen)
{
    const int maxHeight = screen.height() * 3 / 5; // room for the title, icon and buttons
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid)
        return;
    const TextWidths widths = textWidths(box, *label, screen.width());
    if (shownHeight(*label, widths) <= maxHeight)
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
    // Lines as long as they are, unless the box would be wider than it may be: then they wrap.
    const int bar = area->verticalScrollBar()->sizeHint().width();
    area->setMinimumWidth(std::min(label->sizeHint().width(), widths.widest - bar) + bar);
    area->setFixedHeight(maxHeight);
    grid->addWidget(area, row, column, rows, columns);
    grid->activate();
    if (const int over = grid->totalMinimumSize().width() - widths.box; over > 0)
        area->setMinimumWidth(std::max(bar + 1, area->minimumWidth() - over));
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
    if (screen) // a long list (the day's events, say) scrolls inside the box
        scrollLongText(*box, screen->availableGeometry());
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
