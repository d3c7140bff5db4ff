#include "MaintenanceWizard.h"

#include "ControlTags.h"
#include "Globals.h"
#include "MaintenanceLog.h"
#include "Shell.h"
#include "Twips.h"
#include "WindowPositions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// In twips, as the window is laid out.
constexpr int kBandHeight = 555;
constexpr int kBarHeight = 675;
constexpr int kPageLeft = 60;
constexpr int kPageTop = 600;
constexpr int kPageWidth = 6075;
constexpr int kPageHeight = 2115;
constexpr int kButtonHeight = 375;
constexpr int kSmallButtonWidth = 1035;
constexpr int kWideButtonWidth = 1155;

QIcon picture(const QWidget* w, const QString& key)
{
    if (key == QLatin1String("FINISH"))
        return w->style()->standardIcon(QStyle::SP_DialogApplyButton);
    if (key == QLatin1String("START"))
        return w->style()->standardIcon(QStyle::SP_MediaPlay);
    return w->style()->standardIcon(QStyle::SP_ArrowForward);
}

void setPicture(QPushButton* button, const QString& key)
{
    button->setProperty("Picture", key);
    button->setIcon(picture(button, key));
}
} // namespace

MaintenanceWizard::MaintenanceWizard(const QString& windowName, const QString& caption,
                                     const QString& topMessage, int pageCount, bool hasFailureFinish,
                                     QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_hasFailureFinish(hasFailureFinish)
{
    setObjectName(windowName);
    setWindowTitle(caption);

    auto* band = new QFrame(this);
    band->setObjectName(ArrayElementName(QStringLiteral("fra"), 0));
    band->setFixedHeight(TwipsToPixelsY(kBandHeight, this));
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    band->setPalette(white);
    m_lblTopMessage = new QLabel(topMessage, band);
    m_lblTopMessage->setObjectName(QStringLiteral("lblTopMessage"));
    QFont bandFont(QStringLiteral("Tahoma"));
    bandFont.setPointSize(12);
    bandFont.setBold(true);
    m_lblTopMessage->setFont(bandFont);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(TwipsToPixelsX(180, this), 0, TwipsToPixelsX(180, this), 0);
    bandLayout->addWidget(m_lblTopMessage);

    // Every page in one cell: the one shown fills it, the hidden ones take no room.
    auto* pageArea = new QWidget(this);
    auto* pageGrid = new QGridLayout(pageArea);
    pageGrid->setContentsMargins(TwipsToPixelsX(kPageLeft, this),
                                 TwipsToPixelsY(kPageTop - kBandHeight, this),
                                 TwipsToPixelsX(WidthTwips - kPageLeft - kPageWidth, this), 0);
    for (int i = 0; i < std::max(pageCount, 1); ++i) {
        auto* page = new QFrame(pageArea);
        page->setObjectName(ArrayElementName(QStringLiteral("fraWiz"), i));
        page->setMinimumHeight(TwipsToPixelsY(kPageHeight, this) / 2);
        auto* layout = new QVBoxLayout(page);
        // The page's text keeps clear of the window's edges.
        layout->setContentsMargins(TwipsToPixelsX(180, this), TwipsToPixelsY(60, this), TwipsToPixelsX(180, this), 0);
        page->hide();
        pageGrid->addWidget(page, 0, 0);
        m_pages.push_back(page);
    }

    auto* bar = new QFrame(this);
    bar->setObjectName(ArrayElementName(QStringLiteral("fra"), 1));
    bar->setFixedHeight(TwipsToPixelsY(kBarHeight, this));
    bar->setAutoFillBackground(true);
    QPalette grey = bar->palette();
    grey.setColor(QPalette::Window, QColor(0xe0, 0xe0, 0xe0));
    bar->setPalette(grey);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(TwipsToPixelsX(180, this), 0, TwipsToPixelsX(180, this), 0);
    const struct {
        int index;
        const char* caption;
        const char* tag;
        int width;
    } buttons[] = {{Cancel, "&Cancel", "CANCEL", kSmallButtonWidth},
                   {Help, "&Help", "HELP", kSmallButtonWidth},
                   {Previous, "&Previous", "", kWideButtonWidth},
                   {Next, "&Next", "", kWideButtonWidth}};
    for (const auto& b : buttons) {
        QPushButton* button =
            AddActionButton(b.index, QString::fromLatin1(b.caption), QString::fromLatin1(b.tag), bar);
        button->setFixedSize(TwipsToPixelsX(b.width, this), TwipsToPixelsY(kButtonHeight, this));
        if (b.index == Previous)
            barLayout->addStretch(1);
        barLayout->addWidget(button);
    }
    setPicture(cmdAction(Next), QStringLiteral("NEXT"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addWidget(pageArea, 1);
    layout->addWidget(bar);
    // One size, whatever the user or the window manager tries.
    SetDesignSize(this, WidthTwips, HeightTwips);
    m_size = DesignSize(this);
    setFixedSize(m_size);
    PlaceNewWindow(this); // nothing of its place is kept: it opens centred
}

QPushButton* MaintenanceWizard::AddActionButton(int index, const QString& caption, const QString& tag,
                                                QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), index));
    button->setProperty("Index", index);
    button->setAutoDefault(false);
    SetTag(button, tag);
    connect(button, &QPushButton::clicked, this, &MaintenanceWizard::onActionClicked);
    if (int(m_buttons.size()) <= index)
        m_buttons.resize(index + 1, nullptr);
    m_buttons[index] = button;
    return button;
}

QLabel* MaintenanceWizard::AddPageText(int page, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, fraWiz(page));
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    label->setFont(arial);
    PageLayout(page)->addWidget(label);
    return label;
}

QVBoxLayout* MaintenanceWizard::PageLayout(int page) const
{
    return static_cast<QVBoxLayout*>(fraWiz(page)->layout());
}

QPushButton* MaintenanceWizard::cmdAction(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[index] : nullptr;
}

QFrame* MaintenanceWizard::fraWiz(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[index] : nullptr;
}

int MaintenanceWizard::VisiblePage() const
{
    for (int i = 0; i < PageCount(); ++i) {
        if (!m_pages[i]->isHidden())
            return i;
    }
    return -1;
}

void MaintenanceWizard::ResetAll(bool AllowPrev, bool AllowNext, bool AllowCancel, int NextAction)
{
    cmdAction(Help)->setEnabled(AllowCancel);
    cmdAction(Previous)->setEnabled(AllowPrev);
    QPushButton* next = cmdAction(Next);
    next->setEnabled(AllowNext);
    switch (NextAction) {
    case NextCaption:
        next->setText(QStringLiteral("&Next"));
        setPicture(next, QStringLiteral("NEXT"));
        break;
    case StartCaption:
        next->setText(QStringLiteral("&Start"));
        setPicture(next, QStringLiteral("START"));
        break;
    case FinishExit:
        next->setText(QStringLiteral("&Finish"));
        SetTag(next, QStringLiteral("EXIT"));
        setPicture(next, QStringLiteral("FINISH"));
        break;
    case FinishFailed:
        if (m_hasFailureFinish) {
            next->setText(QStringLiteral("&Finish"));
            SetTag(next, QStringLiteral("FAILED"));
            setPicture(next, QStringLiteral("FINISH"));
        }
        break;
    default: // KeepNext and anything above 4 leave the button as it is
        break;
    }
    for (QFrame* page : m_pages)
        page->hide();
}

void MaintenanceWizard::ShowPage(int page)
{
    if (QFrame* panel = fraWiz(page))
        panel->show();
}

void MaintenanceWizard::SetPrevTag(const QString& tag)
{
    SetTag(cmdAction(Previous), tag);
}

void MaintenanceWizard::SetNextTag(const QString& tag)
{
    SetTag(cmdAction(Next), tag);
}

QString MaintenanceWizard::SuccessText(const QString& firstSentence)
{
    return firstSentence + "\r\n\r\n" +
           "Performing regular backups will help prevent data loss in the "
           "future due to disk failures or computer problems. Please read the help file for "
           "more information about database backups.";
}

QString MaintenanceWizard::FailureText(const QString& firstSentence)
{
    return firstSentence + "\r\n\r\n" +
           "A log has been created that can be used for troubleshooting the problem. Please contact " +
           SupportContact + " for assistance or you can view the log file called Cordexin.log located " +
           "in the " + AppPath + " directory.";
}

void MaintenanceWizard::onActionClicked()
{
    if (const QObject* button = sender())
        RunCommand(Tag(button));
}

void MaintenanceWizard::RunCommand(const QString& tag)
{
    // Words are compared exactly: a Tag in lower case runs nothing.
    if (tag == QLatin1String("CANCEL") || (m_hasFailureFinish && tag == QLatin1String("FAILED"))) {
        requestClose();
        return;
    }
    // While an operation runs only closing is taken; it waits for the run to end.
    if (m_running)
        return;
    if (tag == QLatin1String("HELP")) {
        HelpTopic(this, HelpTopicId);
    } else if (tag == QLatin1String("EXIT")) {
        OnExit();
        requestClose();
    } else {
        RunOwnCommand(tag);
    }
}

void MaintenanceWizard::requestClose()
{
    close();
}

void MaintenanceWizard::BeginOperation()
{
    m_running = true;
}

void MaintenanceWizard::EndOperation()
{
    m_running = false;
    if (m_closePending) {
        m_closePending = false;
        // After the page procedure that ran the operation has finished with the window.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void MaintenanceWizard::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        m_closePending = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void MaintenanceWizard::restoreSize()
{
    const Qt::WindowStates spread = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (windowState() & spread)
        setWindowState(windowState() & ~spread);
    if (size() != m_size)
        resize(m_size);
}

void MaintenanceWizard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A window manager may maximise a window whatever its size limits say.
    if (event->type() == QEvent::WindowStateChange)
        QMetaObject::invokeMethod(this, &MaintenanceWizard::restoreSize, Qt::QueuedConnection);
}

void MaintenanceWizard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size() != m_size)
        QMetaObject::invokeMethod(this, &MaintenanceWizard::restoreSize, Qt::QueuedConnection);
}

void MaintenanceWizard::ProgressControls::setVisible(bool visible) const
{
    heading->setVisible(visible);
    bar->setVisible(visible);
    status->setVisible(visible);
}

MaintenanceWizard::ProgressControls MaintenanceWizard::AddProgressControls(int page, const QString& heading)
{
    ProgressControls c;
    const auto label = [this, page](const QString& name, const QString& text) {
        auto* l = new QLabel(text, fraWiz(page));
        l->setObjectName(name);
        l->setWordWrap(true);
        PageLayout(page)->addWidget(l);
        return l;
    };
    c.heading = label(QStringLiteral("lblDBCreate"), heading);
    c.bar = new QProgressBar(fraWiz(page));
    c.bar->setObjectName(QStringLiteral("pgbMakeDB"));
    c.bar->setRange(0, 100);
    c.bar->setValue(0);
    PageLayout(page)->addWidget(c.bar);
    c.status = label(QStringLiteral("lblCreateStatus"), QString());
    return c;
}

bool MaintenanceWizard::RunLoggedOperation(const ProgressControls& controls,
                                           const std::function<bool(const CreationProgress&)>& operation)
{
    CreationProgress progress;
    progress.setStatus = [label = controls.status](const QString& text) { label->setText(text); };
    progress.setProgress = [bar = controls.bar](int value) { bar->setValue(value); };
    return RunLoggedOperation([&] { return operation(progress); });
}

bool MaintenanceWizard::RunLoggedOperation(const std::function<bool()>& operation)
{
    BeginOperation();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OpenMaintenanceLog();
    const bool ok = operation();
    CloseMaintenanceLog();
    QApplication::restoreOverrideCursor();
    return ok;
}
