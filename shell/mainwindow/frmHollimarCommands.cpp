// The main window's commands, the day timer and the exit.
#include "frmHollimar.h"

#include "AboutBox.h"
#include "AlertsPanel.h"
#include "Categories.h"
#include "Clock.h"
#include "CommonDialogs.h"
#include "Database.h"
#include "Deletion.h"
#include "Globals.h"
#include "MakerPages.h"
#include "Processes.h"
#include "Prompt.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "Registry.h"
#include "ReportCatalog.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"
#include "Shell.h"
#include "TableUnits.h"
#include "WindowPositions.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <utility>

namespace {
frmHollimar::ProgramEnd g_programEnd;
frmHollimar::BackupDueTest g_backupDue;

void endProgram()
{
    if (g_programEnd)
        g_programEnd();
    else
        QCoreApplication::quit();
}
} // namespace

frmHollimar::ProgramEnd frmHollimar::SetProgramEnd(ProgramEnd end)
{
    return std::exchange(g_programEnd, std::move(end));
}

frmHollimar::BackupDueTest frmHollimar::SetBackupDueTest(BackupDueTest test)
{
    return std::exchange(g_backupDue, std::move(test));
}

QString frmHollimar::DownloadsUrl()
{
    return DownloadsPageUrl();
}

QString frmHollimar::ForumUrl()
{
    return ForumPageUrl();
}

void frmHollimar::RunToolbarCommand(const QString& tag)
{
    static const QList<QPair<QString, int>> views = {
        {"ALERTS", dbType::Alert},       {"ACCOUNTS", dbType::Account},    {"FINANCIAL", dbType::Transaction},
        {"LEASES", dbType::Lease},       {"UNITS", dbType::Unit},          {"TENANTS", dbType::Tenant},
        {"MORTGAGES", dbType::Mortgage}, {"WORKORDERS", dbType::WorkOrder}};
    const auto runIfEnabled = [this](const char* name, void (frmHollimar::*command)()) {
        auto* action = findChild<QAction*>(QLatin1String(name));
        if (action && action->isEnabled())
            (this->*command)();
    };
    if (tag == QLatin1String("ADD"))
        return runIfEnabled("mnuAdd", &frmHollimar::cmdAdd);
    if (tag == QLatin1String("EDIT"))
        return runIfEnabled("mnuEdit", &frmHollimar::cmdEdit);
    if (tag == QLatin1String("DELETE"))
        return runIfEnabled("mnuDelete", &frmHollimar::cmdDelete);
    if (tag == QLatin1String("REPORTS")) {
        OpenScreen(QStringLiteral("frmReports"));
        return;
    }
    if (tag == QLatin1String("HELP"))
        return cmdHelpContents();
    for (const auto& [name, code] : views) {
        if (name == tag)
            return SetSelectedDb(code);
    }
}

void frmHollimar::cmdRefreshSummary()
{
    m_alerts->Refresh();
}

void frmHollimar::cmdPrintGrid()
{
    QString why;
    if (!WriteScratchTableReport(QStringLiteral("Moravex Data View"), QString(), BuildViewSql(true), &why)) {
        ShowMessage(QStringLiteral("The list cannot be printed.\n\n") + why, QStringLiteral("Print"),
                    PromptKind::Warning, this);
        return;
    }
    if (Reports().runReport)
        Reports().runReport(1);
}

void frmHollimar::cmdPrintSelected()
{
    const int entry = FindPrintableReport(m_reportFormCode);
    if (entry == 0) {
        ShowMessage(QStringLiteral("No default report was found for this record type."),
                    QStringLiteral("No Report Found"), PromptKind::Information, this);
        return;
    }
    if (Reports().runReportFor)
        Reports().runReportFor(m_selectedId, entry);
}

void frmHollimar::cmdPrintSetup()
{
    CommonDialogs()->ShowPrinter(this);
}

void frmHollimar::cmdExit()
{
    close();
}

void frmHollimar::cmdPayRent()
{
    OpenScreen(QStringLiteral("frmRentPayment"), {0, m_selectedId, TransClass::RentPayment, true});
}

void frmHollimar::cmdPayMortgage()
{
    OpenScreen(QStringLiteral("frmMortgagePayment"), {0, m_selectedId, true});
}

void frmHollimar::cmdAdd()
{
    OpenRecordEditor(m_currentView, 0, 0, 0, 0);
}

void frmHollimar::cmdCopy()
{
    if (m_selectedId > 0)
        OpenRecordEditor(m_currentView, 0, 0, m_selectedId, 0);
}

void frmHollimar::cmdEdit()
{
    // A double-click on the header or an empty grid selects nothing, and must not open a new record.
    if (m_selectedId > 0 && CanOpenRecordEditor(m_currentView))
        OpenRecordEditor(m_currentView, m_selectedId, 0, 0, 0);
}

void frmHollimar::cmdDelete()
{
    if (m_selectedId > 0)
        db_DeleteRecord(m_currentView, m_selectedId, true, false);
}

void frmHollimar::cmdRestoreTransCategories()
{
    // The categories the user defined stay; only missing standard ones come back.
    if (!AskYesNo(QStringLiteral("Restoring default transaction categories will add back every default "
                                 "category that is missing.\r\nThe categories you have defined are kept. "
                                 "Are you sure you want to do this?"),
                  QStringLiteral("Confirm Action"), false, this))
        return;
    AddDefaultCategories();
    ShowMessage(QStringLiteral("Default Transaction Categories have been restored."),
                QStringLiteral("Success"), PromptKind::Information, this);
}

void frmHollimar::cmdAbout()
{
    AboutBox::ShowModal(this);
}
void frmHollimar::cmdSysInfo()
{
    ShowSystemInfo();
}
void frmHollimar::cmdGettingStarted()
{
    HelpTopic(this, 100);
}
void frmHollimar::cmdHelpContents()
{
    HelpContents(this);
}
void frmHollimar::cmdHelpSearch()
{
    HelpSearch(this);
}
void frmHollimar::cmdDownloads()
{
    OpenUrl(DownloadsUrl());
}
void frmHollimar::cmdForum()
{
    OpenUrl(ForumUrl());
}

namespace {
// The suite's other programs start from beside this one, with no arguments, when they are there.
void startSideProgram(const char* name)
{
    const QString program = DOS_AddBackslash(AppPath) + QLatin1String(name);
    if (DOS_FileExists(program))
        StartProcess(program, {});
}
} // namespace

void frmHollimar::cmdCalculator()
{
    startSideProgram("ferrimot");
}

void frmHollimar::cmdAnalysis()
{
    startSideProgram("quintaro");
}

void frmHollimar::tmr_Timer()
{
    if (m_dayRule.Tick(Clock::now(), m_busy || IsDailyUpdateRunning()))
        RunDailyUpdate();
    if (m_closeAfterCatchUp && !IsDailyUpdateRunning()) {
        m_closeAfterCatchUp = false;
        close();
    }
}

bool frmHollimar::unloadOtherScreens()
{
    QList<QPointer<QWidget>> windows = m_openedWindows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != this && widget->isVisible() && !windows.contains(widget) &&
            widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip)
            windows.append(widget);
    }
    // The last one opened goes first.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QPointer<QWidget> window = *it;
        if (!window || !window->isVisible())
            continue;
        if (!window->close() && window && window->isVisible())
            return false;
        QCoreApplication::processEvents();
    }
    m_openedWindows.clear();
    return true;
}

void frmHollimar::closeEvent(QCloseEvent* event)
{
    if (m_closed || m_exiting) {
        event->accept();
        return;
    }
    // The catch-up yields to the event loop between its steps; the database must stay open
    // until it is done, so the exit waits for it.
    if (IsDailyUpdateRunning()) {
        m_closeAfterCatchUp = true;
        event->ignore();
        return;
    }
    m_exiting = true;
    const bool wasBusy = m_busy;
    m_busy = true;
    m_tmr->stop();
    // Every other screen first, so each can ask about its unsaved changes while the database is
    // still open; one the user keeps open stops the exit.
    if (!unloadOtherScreens()) {
        m_busy = wasBusy;
        m_tmr->start();
        m_exiting = false;
        event->ignore();
        return;
    }
    SaveFormPosition(this);
    hide();
    m_alerts->SaveNotes();
    db_Close();
    ReleaseCommonDialogs();
    m_closed = true;
    event->accept();
    finishExit();
}

void frmHollimar::finishExit()
{
    auto* backup = findChild<QAction*>(QStringLiteral("mnuBackup"));
    const bool wanted = (backup && backup->isChecked()) || (g_backupDue && g_backupDue());
    QObject* screen = nullptr;
    if (wanted && OpenScreen(QStringLiteral("frmBackup"), {}, &screen) && screen) {
        connect(screen, &QObject::destroyed, qApp, [] { endProgram(); });
        return;
    }
    endProgram();
}
