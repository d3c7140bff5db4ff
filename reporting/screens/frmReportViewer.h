#pragma once
// The report viewer window: the preview of the report a run produced, its toolbar with the
// export, report list, print and help buttons and the run selectors (record, start and end date),
// its menus, printing, page set-up and the HTML, RTF and PDF exports. One window per program;
// every report runs through RunReport.
#include "PrintingControl.h"
#include "ReportRunner.h"
#include "ScreenBase.h"

#include <QMainWindow>
#include <QPrinter>
#include <functional>
#include <memory>

class DatePicker;
class QAction;
class QComboBox;
class QFrame;
class QToolButton;
class ReportPreview;

class frmReportViewer : public QMainWindow, public ScreenBase, private ReportRunHost {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget* parent = nullptr);
    ~frmReportViewer() override;

    // Runs catalogue entry reportIndex (from 1) and shows the window.
    void RunReport(int reportIndex);
    // Ends the document and shows the window.
    void ShowReport();

    // The engine, the preview, and the printer of the last print with the choices made on it.
    PrintingControl& Control() { return m_vp; }
    ReportPreview* Preview() const { return m_preview; }
    const QPrinter& Printer() const { return *m_printer; }
    const ReportRunner& Runner() const { return m_runner; }

    // What the report list button opens in this program (the main program's report list).
    static void SetReportListOpener(std::function<void()> opener);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PrepareWindow(const ReportCatalogEntry& entry, const ReportRunState& state) override;
    void BeforeShow() override;

    void buildMenus();
    void buildToolbar();
    void cmdAction(const QString& tag);
    void PrintDocument();
    void PrintCurrentPage();
    void PageSetup();
    void ExportDocument(int format);
    void ExportPdf();
    bool chooseExportFile(const QString& ext, const QString& filter, const QString& title, QString& path);
    void exportDone(const QString& kind, const QString& path, bool written, const QString& why);
    void toggleToolbar();
    void toggleNavbar();
    void LayoutWindow();
    void selectedIdChanged(int index);
    // A date picked in dpStartDate (start) or dpEndDate.
    void dateChanged(bool start, const QDate& date);
    ReportCatalogEntry* entry() const;

    PrintingControl m_vp;
    ReportRunner m_runner{m_vp};
    // Each print is made on a fresh printer that takes over this one's choices, and then keeps
    // them for the next: a print that failed to begin leaves its printer refusing every change.
    std::unique_ptr<QPrinter> m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& freshPrinter();
    void reportPrintFailure(const QString& what);
    ReportPreview* m_preview = nullptr;
    QWidget* m_picTlb = nullptr;
    QToolButton* m_cmdAction[6] = {};
    QFrame* m_line1[3] = {};
    QComboBox* m_cboSelectedID = nullptr;
    DatePicker* m_dpStartDate = nullptr;
    DatePicker* m_dpEndDate = nullptr;
    QAction* m_mnuOpenExport = nullptr;
    QAction* m_mnuViewToolbar = nullptr;
    QAction* m_mnuViewNavbar = nullptr;
};

// The program's one viewer, created on first use (and again after the user closed it).
frmReportViewer* ReportViewer();
// Runs a catalogue entry in the program's viewer.
void RunReport(int reportIndex);
