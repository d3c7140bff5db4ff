#include "CommonDialogs.h"
#include "DesktopServices.h"
#include "Prompt.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFontDialog>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace {
CommonDialogBackend& qtBackend()
{
    static CommonDialogBackend backend;
    return backend;
}

CommonDialogBackend*& installed()
{
    static CommonDialogBackend* backend = nullptr;
    return backend;
}

CommonDialogBackend& backend()
{
    return installed() ? *installed() : qtBackend();
}

// The user's documents folder (else the home folder): where the first file dialog starts, never
// the folder the program happened to be started from.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

// A file dialog starts where the last one ended.
QString& lastFolder()
{
    static QString folder = documentsFolder();
    return folder;
}

QString upToNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

std::unique_ptr<clsCDL>& theObject()
{
    static std::unique_ptr<clsCDL> object;
    return object;
}
} // namespace

std::optional<QString> CommonDialogBackend::chooseFile(const FileDialogRequest& request)
{
    if (ModalWaitsImpossible())
        return std::nullopt;
    QFileDialog dialog(nullptr, request.title);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilters(request.nameFilters);
        dialog.selectNameFilter(request.nameFilters.first());
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    const QFileInfo start(request.startPath);
    if (start.isDir()) {
        dialog.setDirectory(start.absoluteFilePath());
    } else {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> CommonDialogBackend::chooseFolder(const QString& title, const QString& startFolder)
{
    if (ModalWaitsImpossible())
        return std::nullopt;
    const QString folder = QFileDialog::getExistingDirectory(nullptr, title, startFolder);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<QColor> CommonDialogBackend::chooseColor(QWidget* owner, const QColor& initial, bool fullOpen)
{
    Q_UNUSED(fullOpen); // Qt's dialog always shows its custom colours
    if (ModalWaitsImpossible())
        return std::nullopt;
    const QColor chosen = QColorDialog::getColor(initial, owner);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QFont> CommonDialogBackend::chooseFont(QWidget* owner, const QFont& initial)
{
    if (ModalWaitsImpossible())
        return std::nullopt;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, owner);
    if (!ok)
        return std::nullopt;
    return chosen;
}

bool CommonDialogBackend::confirmPrint(QWidget* owner)
{
    if (ModalWaitsImpossible())
        return false;
    QPrinter printer;
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

bool CommonDialogBackend::printerProperties(QWidget* owner)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (ModalWaitsImpossible() || info.isNull())
        return false;
    QPrinter printer(info);
    QPageSetupDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

CommonDialogBackend* SetCommonDialogBackend(CommonDialogBackend* b)
{
    CommonDialogBackend* old = installed();
    installed() = b;
    return old;
}

QString clsCDL::Title() const
{
    return upToNul(m_title);
}
QString clsCDL::Path() const
{
    return upToNul(m_path);
}
QString clsCDL::FileTitle() const
{
    return upToNul(m_fileTitle);
}
QString clsCDL::FileName() const
{
    return upToNul(m_fileName);
}

QColor clsCDL::ToQColor(quint32 color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

quint32 clsCDL::FromQColor(const QColor& color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

QStringList clsCDL::NameFilters(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(';', ' ');
        // Qt reads the patterns from the last parentheses; add them unless the description shows them.
        if (description.endsWith('(' + patterns + ')'))
            filters.append(description);
        else
            filters.append(description + QStringLiteral(" (") + patterns + ')');
    }
    return filters;
}

bool clsCDL::showFile(bool save)
{
    FileDialogRequest request;
    request.save = save;
    request.title = Title();
    request.nameFilters = NameFilters(m_filter);
    request.defaultSuffix = m_defExt;
    const QString start = FileName();
    request.startPath = QFileInfo(start).isAbsolute() ? start : QDir(lastFolder()).filePath(start);
    const std::optional<QString> chosen = backend().chooseFile(request);
    if (!chosen)
        return false;
    m_fileName = *chosen;
    m_fileTitle = QFileInfo(*chosen).fileName();
    m_path = folderOf(*chosen);
    lastFolder() = m_path;
    return true;
}

bool clsCDL::ShowOpen()
{
    return showFile(false);
}
bool clsCDL::ShowSave()
{
    return showFile(true);
}

bool clsCDL::ShowFolder()
{
    const QString start = Path().isEmpty() ? lastFolder() : Path();
    const std::optional<QString> chosen = backend().chooseFolder(Title(), start);
    if (!chosen)
        return false;
    QString folder = *chosen;
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    m_path = folder;
    m_fileName.clear();
    m_fileTitle.clear();
    return true;
}

bool clsCDL::ShowColor(QWidget* owner, bool fullOpen)
{
    const std::optional<QColor> chosen = backend().chooseColor(owner, ToQColor(m_color), fullOpen);
    if (!chosen)
        return false;
    m_color = FromQColor(*chosen);
    return true;
}

bool clsCDL::ShowFont(QWidget* owner)
{
    QFont initial(m_fontName);
    if (m_fontSize > 0)
        initial.setPointSize(m_fontSize);
    initial.setBold(m_fontBold);
    initial.setItalic(m_fontItalic);
    initial.setUnderline(m_fontUnderline);
    const std::optional<QFont> chosen = backend().chooseFont(owner, initial);
    if (!chosen)
        return false;
    m_fontName = chosen->family();
    m_fontBold = chosen->bold();
    m_fontItalic = chosen->italic();
    const double points = chosen->pointSizeF();
    if (points > 0)
        m_fontSize = static_cast<int>(points); // 10.5 points gives 10
    return true;
}

bool CommonDialogBackend::hasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool clsCDL::ShowPrinter(QWidget* owner)
{
    // The print dialog has nothing to offer without a printer.
    if (!backend().hasPrinter()) {
        ShowMessage(QStringLiteral("No printer is installed. Add a printer to the system, then try again."),
                    QStringLiteral("Printer Setup"), PromptKind::Information, owner);
        return false;
    }
    return backend().confirmPrint(owner);
}

bool clsCDL::ShowPrinterProperties(QWidget* owner)
{
    return backend().printerProperties(owner);
}

clsCDL* CommonDialogs()
{
    if (!theObject())
        theObject() = std::make_unique<clsCDL>();
    return theObject().get();
}

void ReleaseCommonDialogs()
{
    theObject().reset();
}

QString ChooseFileToLink()
{
    clsCDL* cdl = CommonDialogs();
    cdl->SetTitle(QStringLiteral("Select File"));
    cdl->SetFilter(QStringLiteral("All Files (*.*)|*.*"));
    return cdl->ShowOpen() ? cdl->FileName() : QString();
}

void ForgetLastDialogFolder()
{
    lastFolder() = documentsFolder();
}
