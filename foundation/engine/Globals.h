#pragma once
// Process-wide values of every program that uses the shared foundation, filled by InitGlobals and
// read under these names everywhere; nothing passes them around as arguments.
#include <QString>
#include <QStringList>

extern QStringList RecordTypeNames; // 31 names, index 0 to 30
extern QString LoadFile;            // loadfile switch: the picture list file
extern bool ExpertMode;             // expert switch, or the EnableExpert preference
extern QString AppStart;            // appstart switch: program to restart when maintenance ends
extern bool WarnFlag;               // always True; written into the maintenance log
extern QString AltDbName;           // altdb switch: the database entry's name ("Default")
extern QString AppPath;             // program folder, always ending in "/"
extern QString ReportsPath;         // AppPath + "Reports/"
extern QString SysReportName;       // "SysReport"
extern QString HelpFilePath;        // AppPath + "Moravex.chm"
extern bool HasReferencesDb;        // "References.mdb" is beside the programs
extern int LogFileNo;               // 0: no maintenance log open
extern int& LogFileNumber;          // the same value under its other name
extern bool DiagMode;               // diag switch
extern bool NoDbMode;               // nodb switch
extern bool UpgradeDbMode;          // upgradedb switch
extern QString DbFolder;            // database folder, filled when located
extern QString DbFile;              // database file, filled when located
extern int UserId;                  // the one user: 1
extern QString UserName;            // "Administrator"
extern int SecurityLevel;           // 9

// Fills every value above in its fixed order, parses the process's command line and makes the
// working folders beside the program.
void InitGlobals();
// As InitGlobals, with the given arguments (without the program's own name) in place of the
// process's command line.
void InitGlobals(const QStringList& arguments);

// Tests point the program folder at a temporary folder; the paths derived from it follow at once,
// and later InitGlobals calls keep it. An empty path returns to the folder of the running program.
void SetAppPathForTests(const QString& path);

// Path with "/" appended when it does not end in one; an empty path gives "/".
QString AddBackslash(const QString& path);
// Creates "db", "Backup", "Docs" and "Files" in AppPath; errors are ignored.
void MakeAppFolders();
// True when path names an existing regular file that is not hidden.
bool FileExists(const QString& path);

// Parses the switches. A new switch starts only at an argument that begins with "/" (blanks
// before it aside), since "/" also separates the folders of a path; an argument that does not
// joins the current switch after a blank, and anything before the first switch is ignored. The
// text before the first "=" is the name, compared in lower case; the rest is the value, which keeps
// its case. Both are trimmed; a switch without "=" has the empty value.
void ParseCommandLine(const QStringList& arguments);
void ParseCommandLine();
