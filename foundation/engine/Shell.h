#pragma once
// How the programs reach the desktop around them (help, the system information tool, the browser
// and the mail program, files opened with their program) and the file routines with the DOS_
// prefix. Everything that leaves the process goes through OpenDesktopUrl and StartProcess
// (Processes.h), so tests replace it; every message goes through Prompt.
//
// Paths use "/" as the folder separator.
#include <QString>

class QFile;
class QObject;

// The help file (HelpFilePath) opened at its contents, at a topic or at its search page. The help
// file is not shipped with the suite: when it is not installed the user is told so. The owner is
// the window asking; the context number cannot be passed on to the desktop's viewer.
void HelpContents(QObject* owner = nullptr);
void HelpTopic(QObject* owner, int contextId);
void HelpSearch(QObject* owner = nullptr);

// Starts the system information tool: the program named by the "SystemInfoTool" value under
// "SOFTWARE\Moravex\Global\Settings" when set, else the first known tool found on the PATH;
// without one the user is told that none was found. False when nothing was started.
bool ShowSystemInfo();

// Opens a web page in the browser. A text without a scheme is taken as an http address; only http,
// https and mailto (as SendMailTo) are opened, anything else (file:, javascript: ...) is refused
// with a message.
bool OpenUrl(const QString& url);
// Starts a new mail message to the address. The address is one mailto: address and nothing more:
// a "?" or "&" in it cannot add headers or attachments.
bool SendMailTo(const QString& address);

// Texts of DOS_ShellOpen.
inline const QString ShellFileNotFound = QStringLiteral("File not found");
inline const QString ShellPathNotFound = QStringLiteral("Path not found");
inline const QString ShellAccessDenied = QStringLiteral("Access denied");
inline const QString ShellNoAssociation = QStringLiteral("No association for file extension");

QString DOS_AddBackslash(const QString& path);
// False for an empty text; a trailing "/" is ignored; True when the path is an existing folder.
bool DOS_FolderExists(const QString& path);
// The path when it ends with "/"; else the text up to and including its last "/"; "" without one.
QString DOS_GetFolder(const QString& path);
// Trimmed; clears the file's read-only state and deletes it. False after any error.
bool DOS_KillFile(const QString& path);
// Trimmed; True for an existing regular file that is not hidden.
bool DOS_FileExists(const QString& path);
// The text after the last "." when no "/" follows it; "" when there is none or it ends the name.
QString DOS_GetExtension(const QString& fileName);
// The trimmed path without its extension, which starts at the first "." of the last component
// (report.2008.rpt gives report; a final "." stays; ".profile" gives ""); without its folder
// unless keepFolder.
QString DOS_GetBaseName(const QString& path, bool keepFolder);
// Opens the file with the desktop's program for it. False with errText set when that fails: the
// file or its folder is missing, it cannot be read, or the desktop has no program for it.
bool DOS_ShellOpen(const QString& path, QString& errText);

// Files reached by number. Modes: 0 read text, 1 write (replacing the file), 2 append, 4 binary
// (read and write), any other random access (read and write, records of recordLength bytes).
// Returns the number (256 and up, apart from the log files of LogFile.h), or 0 when the open
// failed; then, with showError, the user is told which file could not be opened.
int DOS_OpenFile(const QString& path, int mode, int recordLength, bool showError);
// The open file of a number; nullptr for an unknown number.
QFile* DOS_File(int fileNo);
// The record length given when the file was opened (random access), else 0.
int DOS_RecordLength(int fileNo);
// Closes the file; True.
bool DOS_CloseFile(int fileNo);
