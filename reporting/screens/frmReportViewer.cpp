#include "frmReportViewer.h"

#include "ComboRoutines.h"

#include "ComboByType.h"
#include "CommonDialogs.h"
#include "Configuration.h"
#include "DatePicker.h"
#include "DocumentWriters.h"
#include "Globals.h"
#include "Preferences.h"
#include "Prompt.h"
#include "Registry.h"
#include "ReportPreview.h"
#include "ReportPrinting.h"
#include "Shell.h"
#include "Twips.h"
#include "WindowPositions.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString OpenExportValue = QStringLiteral("rpt\\OpenExport");
// One key whose name ends in "rpt", not a subkey of Global\Settings.
const QString SettingsRptKey = QStringLiteral("SOFTWARE\\Moravex\\Global\\Settingsrpt");
const QString LastSaveDirValue = QStringLiteral("LastSaveDir");
constexpr int HelpContextId = 7104;

struct ButtonLook {
    const char* tag;
    const char* text;
    const char* tip;
};
const ButtonLook buttonLooks[6] = {
    {"EXPORTHTML", "HTML", "Export HTML document"},
    {"EXPORTPDF", "PDF", "Export PDF Document"},
    {"EXPORTRTF", "RTF", "Export RTF Document"},
    {"REPORT", "Reports", "Select Report"},
    {"PRINT", "Print", "Print"},
    {"HELP", "Help", "Help"},
};

std::function<void()>& reportListOpener()
{
    static std::function<void()> opener;
    return opener;
}

QPointer<frmReportViewer>& theViewer()
{
    static QPointer<frmReportViewer> viewer;
    return viewer;
}
} // namespace

frmReportViewer::frmReportViewer(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setWindowTitle(QStringLiteral("Moravex Report Viewer"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolbar();
    layout->addWidget(m_picTlb);
    m_preview = new ReportPreview(central);
    layout->addWidget(m_preview, 1);
    setCentralWidget(central);
    buildMenus();

    // Nothing stored: centred on the screen at a size that shows a page's width, and whole on a
    // small screen: four fifths of its height leave room for the title bar and frame wherever the
    // window is placed over the program that opened it.
    QSize size(900, 700);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(QSize(area.width() - 80, area.height() * 4 / 5));
        resize(size);
        move(area.center() - rect().center());
    } else {
        resize(size);
    }
    RestoreFormPosition(this);
}

frmReportViewer::~frmReportViewer() = default;

void frmReportViewer::SetReportListOpener(std::function<void()> opener)
{
    reportListOpener() = std::move(opener);
}

void frmReportViewer::buildToolbar()
{
    m_picTlb = new QWidget(this);
    m_picTlb->setObjectName(QStringLiteral("picTlb"));
    auto* bar = new QHBoxLayout(m_picTlb);
    bar->setContentsMargins(6, 3, 6, 3);
    const auto separator = [this, bar](int index) {
        auto* line = new QFrame(m_picTlb);
        line->setObjectName(QStringLiteral("line1_%1").arg(index));
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        bar->addWidget(line);
        m_line1[index] = line;
    };
    const auto button = [this, bar](int index) {
        auto* b = new QToolButton(m_picTlb);
        b->setObjectName(QStringLiteral("cmdAction_%1").arg(index));
        b->setProperty("Tag", QLatin1String(buttonLooks[index].tag));
        b->setText(QLatin1String(buttonLooks[index].text));
        b->setToolTip(QLatin1String(buttonLooks[index].tip));
        connect(b, &QToolButton::clicked, this, [this, b] { cmdAction(b->property("Tag").toString()); });
        bar->addWidget(b);
        m_cmdAction[index] = b;
    };
    button(0);
    button(1);
    button(2);
    separator(0);
    button(3);
    button(4);
    separator(1);
    m_cboSelectedID = new QComboBox(m_picTlb);
    m_cboSelectedID->setObjectName(QStringLiteral("cboSelectedID"));
    m_cboSelectedID->setToolTip(QStringLiteral("Select Item for Report"));
    m_cboSelectedID->setProperty(SizedByScreen, true); // LayoutWindow sizes it from the window
    bar->addWidget(m_cboSelectedID);
    m_dpStartDate = new DatePicker(m_picTlb);
    m_dpStartDate->setObjectName(QStringLiteral("dpStartDate"));
    m_dpStartDate->setToolTip(QStringLiteral("Select Start Date"));
    m_dpStartDate->SetAllowEmpty(false);
    bar->addWidget(m_dpStartDate);
    m_dpEndDate = new DatePicker(m_picTlb);
    m_dpEndDate->setObjectName(QStringLiteral("dpEndDate"));
    m_dpEndDate->setToolTip(QStringLiteral("Select End Date"));
    m_dpEndDate->SetAllowEmpty(false);
    bar->addWidget(m_dpEndDate);
    separator(2);
    button(5);
    bar->addStretch();

    connect(m_cboSelectedID, &QComboBox::activated, this, &frmReportViewer::selectedIdChanged);
    connect(m_dpStartDate, &DatePicker::CurrentDateChanged, this, [this](const QDate& date) { dateChanged(true, date); });
    connect(m_dpEndDate, &DatePicker::CurrentDateChanged, this, [this](const QDate& date) { dateChanged(false, date); });
}

void frmReportViewer::buildMenus()
{
    const auto item = [this](QMenu* menu, const char* name, const QString& text, auto handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const auto separator = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QLatin1String(name)); };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    item(file, "mnuPrint", QStringLiteral("&Print"), [this] { PrintDocument(); });
    item(file, "mnuPrintPage", QStringLiteral("Print &Current Page"), [this] { PrintCurrentPage(); });
    item(file, "mnuPageSetup", QStringLiteral("Page &Setup"), [this] { PageSetup(); });
    separator(file, "mnuFileSep1");
    item(file, "mnuExit", QStringLiteral("E&xit"), [this] { close(); });

    QMenu* exportMenu = menuBar()->addMenu(QStringLiteral("E&xport"));
    exportMenu->setObjectName(QStringLiteral("mnuExport"));
    m_mnuOpenExport = item(exportMenu, "mnuOpenExport", QStringLiteral("&Open File After Export"), [] {});
    m_mnuOpenExport->setCheckable(true);
    m_mnuOpenExport->setChecked(RegGetBool(RegKey::Settings, OpenExportValue, true));
    separator(exportMenu, "mnuExportSep1");
    item(exportMenu, "mnuExportHTML", QStringLiteral("&HTML Export"), [this] { ExportDocument(ExportFormat::HTML); });
    item(exportMenu, "mnuExportRTF", QStringLiteral("&RTF Export"), [this] { ExportDocument(ExportFormat::RTF); });
    item(exportMenu, "mnuExportPDF", QStringLiteral("&PDF Export"), [this] { ExportPdf(); });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    m_mnuViewToolbar = item(view, "mnuViewToolbar", QStringLiteral("&Toolbar"), [this] { toggleToolbar(); });
    m_mnuViewToolbar->setCheckable(true);
    m_mnuViewToolbar->setChecked(ViewToolbar);
    m_mnuViewNavbar = item(view, "mnuViewNavbar", QStringLiteral("&Navigation Bar"), [this] { toggleNavbar(); });
    m_mnuViewNavbar->setCheckable(true);
    m_mnuViewNavbar->setChecked(ViewNavbar);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    item(help, "mnuHelpTopic", QStringLiteral("&Topic Help"), [this] { HelpTopic(this, HelpContextId); });
    separator(help, "mnuHelpSep");
    item(help, "mnuHelpContents", QStringLiteral("&Contents"), [this] { HelpContents(this); });
    item(help, "mnuHelpSearch", QStringLiteral("&Search"), [this] { HelpSearch(this); });
}

ReportCatalogEntry* frmReportViewer::entry() const
{
    return ReportCatalogAt(m_runner.State().ReportIndex);
}

void frmReportViewer::RunReport(int reportIndex)
{
    if (m_runner.IsBusy())
        return;
    m_runner.SetHost(this);
    m_runner.RunReport(reportIndex);
    ShowReport();
}

void frmReportViewer::ShowReport()
{
    // A minimised viewer comes back (as it was, maximised or not) with the new report's tool bar.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    LayoutWindow();
    m_preview->SetDocument(m_vp.Document());
    raise();
    activateWindow();
}

void frmReportViewer::PrepareWindow(const ReportCatalogEntry& entry, const ReportRunState& state)
{
    setWindowTitle(QStringLiteral("Moravex Report Viewer - ") + entry.Description);
    // The stored check mark is read once, when the window opens (buildMenus): read again at every
    // run it would undo the user's choice at the very run an HTML or RTF export makes.
    m_mnuViewNavbar->setChecked(ViewNavbar);
    m_mnuViewToolbar->setChecked(ViewToolbar);
    // The selectors' change events are ignored while the run is busy; blocking them as well keeps
    // the pickers from announcing what the run itself puts in.
    const QSignalBlocker blockStart(m_dpStartDate);
    const QSignalBlocker blockEnd(m_dpEndDate);
    m_dpStartDate->SetCurrentDate(state.StartDate.isValid() ? state.StartDate : QDate::currentDate());
    m_dpEndDate->SetCurrentDate(state.EndDate.isValid() ? state.EndDate : QDate::currentDate());
    if (entry.SelectKind != 0) {
        const QSignalBlocker blockCombo(m_cboSelectedID);
        FillComboByType(entry.SelectKind, m_cboSelectedID, entry.SelectedId, false, false);
    }
}

void frmReportViewer::BeforeShow()
{
    LayoutWindow();
    QCoreApplication::processEvents();
}

void frmReportViewer::LayoutWindow()
{
    m_preview->SetNavBarVisible(ViewNavbar);
    m_picTlb->setVisible(ViewToolbar);
    const ReportCatalogEntry* e = entry();
    m_cmdAction[3]->setVisible(m_runner.State().IsReport);
    const bool record = e && e->SelectKind != 0;
    const bool dates = e && e->DateRange == 4;
    m_cboSelectedID->setVisible(record);
    // A minimised window has no width to share out: the combo keeps its width until it comes back.
    if (record && !isMinimized()) {
        const int width = PixelsToTwipsX(this->width(), this);
        const int twips = width < 7515 ? 1395 : qMin(width - 6120, 5000);
        m_cboSelectedID->setFixedWidth(TwipsToPixelsX(twips, this));
    }
    m_dpStartDate->setVisible(dates);
    m_dpEndDate->setVisible(dates);
    m_line1[2]->setVisible(record || dates);
}

void frmReportViewer::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayoutWindow();
}

void frmReportViewer::cmdAction(const QString& tag)
{
    if (tag == QLatin1String("EXPORTHTML"))
        ExportDocument(ExportFormat::HTML);
    else if (tag == QLatin1String("EXPORTPDF"))
        ExportPdf();
    else if (tag == QLatin1String("EXPORTRTF"))
        ExportDocument(ExportFormat::RTF);
    else if (tag == QLatin1String("REPORT")) {
        if (reportListOpener())
            reportListOpener()();
    } else if (tag == QLatin1String("PRINT"))
        PrintDocument();
    else if (tag == QLatin1String("HELP"))
        HelpContents(this);
}

QPrinter& frmReportViewer::freshPrinter()
{
    m_printer = FreshPrinter(*m_printer);
    return *m_printer;
}

void frmReportViewer::reportPrintFailure(const QString& what)
{
    ShowMessage(PrintFailureText(*m_printer, what), QStringLiteral("Print"), PromptKind::Warning, this);
}

void frmReportViewer::PrintDocument()
{
    const PageDocument& document = m_vp.Document();
    if (document.PageCount() < 1)
        return;
    QPrinter& printer = freshPrinter();
    PreparePrinter(printer, document);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, document.PageCount());
    if (!ShowPrintDialog(printer, this))
        return;
    int first = 1;
    int last = document.PageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = qMax(first, printer.toPage());
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = m_preview->CurrentPage();
    }
    if (!PrintDocumentPages(printer, document, first, last))
        reportPrintFailure(QStringLiteral("report"));
}

void frmReportViewer::PrintCurrentPage()
{
    const PageDocument& document = m_vp.Document();
    if (document.PageCount() < 1)
        return;
    const int page = m_preview->CurrentPage();
    QPrinter& printer = freshPrinter();
    PreparePrinter(printer, document);
    // Printed to a file, the page asks for the file's name as a whole print to a file does, so it
    // never replaces the last file printed without a word.
    if (!printer.outputFileName().isEmpty()) {
        clsCDL* cdl = CommonDialogs();
        cdl->SetFileName(printer.outputFileName());
        cdl->SetFilter(QStringLiteral("Portable Document Format (*.pdf)|*.pdf"));
        cdl->SetTitle(QStringLiteral("Print Current Page to File"));
        if (!cdl->ShowSave() || cdl->FileName().isEmpty())
            return;
        printer.setOutputFileName(cdl->FileName());
    }
    if (!PrintDocumentPages(printer, document, page, page))
        reportPrintFailure(QStringLiteral("page"));
}

void frmReportViewer::PageSetup()
{
    ReportCatalogEntry* e = entry();
    if (!e)
        return;
    QPrinter& printer = freshPrinter();
    PreparePrinter(printer, m_vp.Document());
    constexpr double twipsPerMillimetre = 1440.0 / 25.4;
    printer.setPageMargins(QMarginsF(m_vp.MarginLeft(), m_vp.MarginTop(), m_vp.MarginRight(), m_vp.MarginBottom()) /
                                 twipsPerMillimetre,
                             QPageLayout::Millimeter);
    if (ShowPageSetupDialog(printer, this)) {
        const QPageLayout layout = printer.pageLayout();
        if (m_runner.State().Orientation == 2)
            e->Orientation = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
        // The run takes its margins from the settings, so the chosen ones are stored there now.
        const QMarginsF margins = layout.margins(QPageLayout::Millimeter) * twipsPerMillimetre;
        m_vp.SetMarginLeft(qRound(margins.left()));
        m_vp.SetMarginTop(qRound(margins.top()));
        m_vp.SetMarginRight(qRound(margins.right()));
        m_vp.SetMarginBottom(qRound(margins.bottom()));
        ReportMargins::Save(m_vp);
    }
    RunReport(m_runner.State().ReportIndex);
}

bool frmReportViewer::chooseExportFile(const QString& ext, const QString& filter, const QString& title, QString& path)
{
    const QString folder = DOS_AddBackslash(RegGetString(SettingsRptKey, LastSaveDirValue, AppPath));
    clsCDL* cdl = CommonDialogs();
    cdl->SetFileName(NextFreeFileName(folder + QStringLiteral("rpt"), ext));
    cdl->SetFilter(filter);
    cdl->SetTitle(title);
    if (!cdl->ShowSave())
        return false;
    path = cdl->FileName();
    return !path.isEmpty();
}

void frmReportViewer::exportDone(const QString& kind, const QString& path, bool written, const QString& why)
{
    if (!written) {
        ShowMessage(kind + QStringLiteral(" document could not be saved to ") + path + QStringLiteral(".\n\n") + why,
                    QStringLiteral("Export Failed"), PromptKind::Warning, this);
        return;
    }
    if (m_mnuOpenExport->isChecked()) {
        QString error;
        DOS_ShellOpen(path, error);
    } else {
        ShowMessage(kind + QStringLiteral(" document saved to ") + path, QStringLiteral("Success"),
                    PromptKind::Information, this);
    }
    RegSetString(SettingsRptKey, LastSaveDirValue, DOS_GetFolder(path));
}

void frmReportViewer::ExportDocument(int format)
{
    const bool html = format == ExportFormat::HTML;
    QString path;
    if (!chooseExportFile(html ? QStringLiteral("html") : QStringLiteral("rtf"),
                          html ? QStringLiteral("HyperText Markup Language (*.html)|*.html")
                               : QStringLiteral("Rich Text File (*.rtf)|*.rtf"),
                          html ? QStringLiteral("Saving HTML Report File") : QStringLiteral("Saving RTF Report File"),
                          path))
        return;
    m_vp.SetExportTarget(format, path);
    RunReport(m_runner.State().ReportIndex);
    // The engine clears the target with the run, so the next run leaves the file alone.
    m_vp.ClearExportTarget();
    exportDone(html ? QStringLiteral("HTML") : QStringLiteral("RTF"), path, m_vp.ExportWritten(), m_vp.ExportError());
}

void frmReportViewer::ExportPdf()
{
    QString path;
    if (!chooseExportFile(QStringLiteral("pdf"), QStringLiteral("Portable Document Format (*.pdf)|*.pdf"),
                          QStringLiteral("Saving PDF Report File"), path))
        return;
    const QString title = m_runner.State().Title;
    const PdfDocumentInfo info{title, QStringLiteral("Moravex"), ConfigurationRecord.CompanyName, title};
    QString why;
    const bool written = WritePdfDocument(m_vp.Document(), path, info, &why);
    exportDone(QStringLiteral("PDF"), path, written, why);
}

void frmReportViewer::toggleToolbar()
{
    ViewToolbar = m_mnuViewToolbar->isChecked();
    LayoutWindow();
}

void frmReportViewer::toggleNavbar()
{
    ViewNavbar = m_mnuViewNavbar->isChecked();
    LayoutWindow();
}

void frmReportViewer::selectedIdChanged(int index)
{
    ReportCatalogEntry* e = entry();
    if (m_runner.IsBusy() || !e || index < 0)
        return;
    e->SelectedId = m_cboSelectedID->itemData(index).toInt();
    RunReport(m_runner.State().ReportIndex);
}

void frmReportViewer::dateChanged(bool start, const QDate& date)
{
    ReportCatalogEntry* e = entry();
    if (m_runner.IsBusy() || !e)
        return;
    e->DateMode = 4;
    (start ? e->StartDate : e->EndDate) = date;
    RunReport(m_runner.State().ReportIndex);
}

void frmReportViewer::closeEvent(QCloseEvent* event)
{
    SaveFormPosition(this);
    RegSetBool(RegKey::Settings, OpenExportValue, m_mnuOpenExport->isChecked());
    ReportMargins::Save(m_vp);
    QMainWindow::closeEvent(event);
}

frmReportViewer* ReportViewer()
{
    QPointer<frmReportViewer>& viewer = theViewer();
    if (!viewer) {
        viewer = new frmReportViewer;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    return viewer;
}

void RunReport(int reportIndex)
{
    ReportViewer()->RunReport(reportIndex);
}
