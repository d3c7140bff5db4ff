#include "mQuintaro.h"

#include "ReportSections.h"
#include "ControlTags.h"
#include "Preferences.h"
#include "RecordTypes.h"
#include "ReportCatalog.h"
#include "ReportSections.h"
#include "ReportServices.h"
#include "ShellScreens.h"
#include "SplashWait.h"
#include "WindowUtils.h"
#include "frmDiscNote.h"
#include "frmLeaseHold.h"
#include "frmQuintaro.h"
#include "frmReportViewer.h"

#include <QApplication>
#include <QPointer>
#include <memory>

namespace {
QPointer<frmQuintaro> g_window;
} // namespace

QWidget* OpenAnalysisEditor(int type, int Id)
{
    if (Id != 0 && ActivateOpenForm(QString::number(Id))) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (Tag(w) == QString::number(Id))
                return w;
        }
    }
    if (type == dbType::Analysis) {
        auto* editor = new frmLeaseHold;
        editor->Setup(Id);
        return editor;
    }
    if (type == dbType::DiscNote) {
        auto* editor = new frmDiscNote;
        editor->Setup(Id);
        return editor;
    }
    return nullptr;
}

void CloseAnalysisEditors()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<AnalysisEditor*>(w))
            w->deleteLater();
    }
}

void ConnectQuintaroParts()
{
    ReportServices reports = Reports();
    reports.runReport = [](int reportIndex) { RunReport(reportIndex); };
    SetReportServices(reports);
    InstallReportSections();
}

frmQuintaro* QuintaroWindow()
{
    return g_window;
}

void ResetQuintaroForTests()
{
    ReleaseProgramInstance();
    frmQuintaro::SetOnClosed({});
    if (g_window)
        delete g_window.data();
    g_window = nullptr;
}

StartResult Main(const QStringList& arguments)
{
    if (!ClaimProgramInstance(QStringLiteral("quintaro"), [] { BringWindowForward(g_window); }))
        return StartResult::SecondInstance;
    if (const StartResult opened = OpenProgramDatabase(arguments); opened != StartResult::Running)
        return opened;

    StartupSplash splash([] { SplashWait(); });

    LoadReportCatalog();
    RegisterShellScreens();

    g_window = new frmQuintaro;
    g_window->setAttribute(Qt::WA_DeleteOnClose);
    frmQuintaro::SetOnClosed([] {
        CloseAnalysisEditors();
        QCoreApplication::quit();
    });
    g_window->show();
    g_window->repaint();

    splash.Finish();
    return StartResult::Running;
}
