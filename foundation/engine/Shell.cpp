#include "Shell.h"

#include "Globals.h"
#include "Processes.h"
#include "Prompt.h"
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <map>
#include <memory>

namespace {
void openHelp(QObject* owner)
{
    if (!FileExists(HelpFilePath)) {
        ShowMessage(QStringLiteral("No help is installed for this program."), QStringLiteral("Help"),
                    PromptKind::Information, owner);
        return;
    }
    if (!OpenDesktopUrl(QUrl::fromLocalFile(QFileInfo(HelpFilePath).absoluteFilePath())))
        ShowMessage(QStringLiteral("The help file could not be opened:\n") + HelpFilePath,
                    QStringLiteral("Help"), PromptKind::Warning, owner);
}

bool openWebOrMail(const QUrl& url, const QString& shown)
{
    if (OpenDesktopUrl(url))
        return true;
    const bool mail = url.scheme() == QLatin1String("mailto");
    ShowMessage((mail ? QStringLiteral("No mail program could be started for ")
                      : QStringLiteral("No browser could be started for ")) +
                    shown,
                mail ? QStringLiteral("Send Mail") : QStringLiteral("Open Web Page"), PromptKind::Warning);
    return false;
}

struct OpenFile {
    std::unique_ptr<QFile> file;
    int recordLength = 0;
};

std::map<int, OpenFile>& openFiles()
{
    static std::map<int, OpenFile> files;
    return files;
}

// Numbers start above those of the log files, which are counted from 1.
constexpr int FirstFileNumber = 256;
} // namespace

void HelpContents(QObject* owner)
{
    openHelp(owner);
}

void HelpTopic(QObject* owner, int contextId)
{
    Q_UNUSED(contextId);
    openHelp(owner);
}

void HelpSearch(QObject* owner)
{
    openHelp(owner);
}

bool ShowSystemInfo()
{
    QString tool = RegGetString(RegKey::Settings, QStringLiteral("SystemInfoTool"), QString()).trimmed();
    if (tool.isEmpty()) {
        for (const char* name : {"hardinfo2", "hardinfo", "gnome-system-monitor", "plasma-systemmonitor",
                                 "ksysguard", "xfce4-taskmanager"}) {
            tool = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!tool.isEmpty())
                break;
        }
    }
    if (tool.isEmpty()) {
        ShowMessage(QStringLiteral("No system information tool was found."),
                    QStringLiteral("System Information"), PromptKind::Information);
        return false;
    }
    if (StartProcess(tool, {}))
        return true;
    ShowMessage(QStringLiteral("The system information tool could not be started:\n") + tool,
                QStringLiteral("System Information"), PromptKind::Warning);
    return false;
}

bool OpenUrl(const QString& text)
{
    const QString trimmed = text.trimmed();
    QUrl url(trimmed, QUrl::StrictMode);
    if (url.scheme().isEmpty())
        url = QUrl(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web =
        (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    if (scheme == QLatin1String("mailto") && url.isValid())
        return SendMailTo(url.path());
    if (!url.isValid() || !web) {
        ShowMessage(QStringLiteral("Only web and mail addresses can be opened:\n") + trimmed,
                    QStringLiteral("Open Web Page"), PromptKind::Warning);
        return false;
    }
    return openWebOrMail(url, trimmed);
}

bool SendMailTo(const QString& address)
{
    const QString trimmed = address.trimmed();
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(trimmed, QUrl::DecodedMode); // "?" and "&" stay part of the address
    return openWebOrMail(url, trimmed);
}

QString DOS_AddBackslash(const QString& path)
{
    return AddBackslash(path);
}

bool DOS_FolderExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    QString p = path;
    if (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    return QFileInfo(p).isDir();
}

QString DOS_GetFolder(const QString& path)
{
    if (path.endsWith('/'))
        return path;
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

bool DOS_KillFile(const QString& path)
{
    const QString p = path.trimmed();
    const QFileInfo info(p);
    if (p.isEmpty() || !info.isFile())
        return false;
    QFile file(p);
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    return file.remove();
}

bool DOS_FileExists(const QString& path)
{
    const QString p = path.trimmed();
    return !p.isEmpty() && FileExists(p);
}

QString DOS_GetExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf('.');
    if (dot < 0 || dot == fileName.size() - 1 || fileName.indexOf('/', dot) >= 0)
        return QString();
    return fileName.mid(dot + 1);
}

QString DOS_GetBaseName(const QString& path, bool keepFolder)
{
    QString p = path.trimmed();
    qsizetype cut = -1;
    qsizetype folderEnd = -1; // index of the last "/"
    for (qsizetype i = p.size() - 1; i >= 0; --i) {
        if (p.at(i) == '/') {
            folderEnd = i;
            break;
        }
        if (p.at(i) == '.')
            cut = i;
    }
    if (cut >= 0 && cut < p.size() - 1)
        p.truncate(cut);
    if (!keepFolder && folderEnd >= 0)
        p.remove(0, folderEnd + 1);
    return p;
}

bool DOS_ShellOpen(const QString& path, QString& errText)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        errText = QFileInfo(info.absolutePath()).isDir() ? ShellFileNotFound : ShellPathNotFound;
        return false;
    }
    if (!info.isReadable()) {
        errText = ShellAccessDenied;
        return false;
    }
    if (!OpenDesktopUrl(QUrl::fromLocalFile(info.absoluteFilePath()))) {
        errText = ShellNoAssociation; // the desktop tells only that it failed
        return false;
    }
    return true;
}

int DOS_OpenFile(const QString& path, int mode, int recordLength, bool showError)
{
    QIODevice::OpenMode how;
    switch (mode) {
    case 0:
        how = QIODevice::ReadOnly;
        break;
    case 1:
        how = QIODevice::WriteOnly | QIODevice::Truncate;
        break;
    case 2:
        how = QIODevice::WriteOnly | QIODevice::Append;
        break;
    default:
        how = QIODevice::ReadWrite;
        break;
    }
    auto file = std::make_unique<QFile>(path);
    if (path.trimmed().isEmpty() || QFileInfo(path).isDir() || !file->open(how)) {
        if (showError)
            ShowMessage(
                QStringLiteral("There was an error opening the file ") + path +
                    QStringLiteral("\n\nPlease make sure the directory path and file name are not using "
                                   "any invalid characters and that the disk\nbeing written to is not "
                                   "full. This error could also be caused by a file or device being "
                                   "marked as read only.\n\nPress OK to continue."),
                QStringLiteral("File Open Error"), PromptKind::Warning);
        return 0;
    }
    int number = FirstFileNumber;
    while (openFiles().count(number) != 0)
        ++number;
    const bool random = mode != 0 && mode != 1 && mode != 2 && mode != 4;
    openFiles().emplace(number, OpenFile{std::move(file), random ? recordLength : 0});
    return number;
}

QFile* DOS_File(int fileNo)
{
    const auto it = openFiles().find(fileNo);
    return it == openFiles().end() ? nullptr : it->second.file.get();
}

int DOS_RecordLength(int fileNo)
{
    const auto it = openFiles().find(fileNo);
    return it == openFiles().end() ? 0 : it->second.recordLength;
}

bool DOS_CloseFile(int fileNo)
{
    openFiles().erase(fileNo); // the file closes with its object
    return true;
}
