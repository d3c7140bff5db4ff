#pragma once
// clsCDL: the one way the programs ask the user for a file, a folder, a colour, a font or a
// printer. The caller sets a few properties, calls a Show operation and reads the properties back
// when it returns True (confirmed); a cancelled dialog changes nothing. Each program keeps one
// instance, CommonDialogs(), so properties carry over from one dialog to the next unless the
// caller sets them again.
//
// The dialogs themselves come from a replaceable CommonDialogBackend: the Qt dialogs by default,
// a scripted one in tests, so no test ever blocks on a dialog.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

struct FileDialogRequest {
    bool save = false; // save (asks before overwriting) or open (the file must exist)
    QString title;
    QStringList nameFilters; // "Text Files (*.txt)" form; the first is preselected
    QString defaultSuffix;   // appended when the user types no extension
    QString startPath;       // the folder to start in, with the start name when there is one
};

class CommonDialogBackend {
public:
    virtual ~CommonDialogBackend() = default;
    // Each gives the user's choice, or nothing when the dialog was cancelled or could not open.
    virtual std::optional<QString> chooseFile(const FileDialogRequest& request);
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& startFolder);
    virtual std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial, bool fullOpen);
    virtual std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial);
    // True when the user pressed OK.
    virtual bool confirmPrint(QWidget* owner);
    virtual bool printerProperties(QWidget* owner);
    // True when the system has a printer installed.
    virtual bool hasPrinter();
};

// The next file dialog given a bare name starts in the user's documents folder again, as the first
// one of the program does (tests).
void ForgetLastDialogFolder();

// Installs a backend (not owned; nullptr returns to the Qt dialogs) and returns the previous one.
CommonDialogBackend* SetCommonDialogBackend(CommonDialogBackend* backend);

class clsCDL {
public:
    bool FontUnderline() const { return m_fontUnderline; }
    void SetFontUnderline(bool value) { m_fontUnderline = value; }
    bool FontItalic() const { return m_fontItalic; }
    void SetFontItalic(bool value) { m_fontItalic = value; }
    bool FontBold() const { return m_fontBold; }
    void SetFontBold(bool value) { m_fontBold = value; }
    int FontSize() const { return m_fontSize; } // whole points
    void SetFontSize(int points) { m_fontSize = points; }
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString& name) { m_fontName = name; }
    // Red in the low byte, then green, then blue.
    quint32 Color() const { return m_color; }
    void SetColor(quint32 value) { m_color = value; }
    QString DefExt() const { return m_defExt; }
    void SetDefExt(const QString& ext) { m_defExt = ext; }
    QString Title() const;
    void SetTitle(const QString& title) { m_title = title; }
    // Folder of the last chosen file (no trailing "/") or the chosen folder.
    QString Path() const;
    void SetPath(const QString& path) { m_path = path; }
    // Name of the last chosen file without its folder.
    QString FileTitle() const;
    void SetFileTitle(const QString& title) { m_fileTitle = title; }
    // Pairs of description and pattern, all separated by "|": "Text Files (*.txt)|*.txt|All|*.*".
    QString Filter() const { return m_filter; }
    void SetFilter(const QString& filter) { m_filter = filter; }
    // The start name before a file dialog, the chosen full path after it.
    QString FileName() const;
    void SetFileName(const QString& name) { m_fileName = name; }

    // False, after saying so, when no printer is installed; else the print dialog's answer.
    bool ShowPrinter(QWidget* owner);
    bool ShowFolder();
    bool ShowColor(QWidget* owner, bool fullOpen);
    bool ShowFont(QWidget* owner);
    bool ShowOpen();
    bool ShowPrinterProperties(QWidget* owner);
    bool ShowSave();

    static QColor ToQColor(quint32 color);
    static quint32 FromQColor(const QColor& color);
    // The Filter text as the dialog's list of name filters.
    static QStringList NameFilters(const QString& filter);

private:
    bool showFile(bool save);

    bool m_fontUnderline = false;
    bool m_fontItalic = false;
    bool m_fontBold = false;
    int m_fontSize = 0;
    QString m_fontName;
    quint32 m_color = 0;
    QString m_defExt;
    QString m_title;
    QString m_path;
    QString m_fileTitle;
    QString m_filter;
    QString m_fileName;
};

// The program's one common-dialog object, created on first use.
clsCDL* CommonDialogs();
// Releases it (the main window's exit); the next use creates a fresh one.
void ReleaseCommonDialogs();

// The file to link to a record, asked through the shared dialog ("Select File", all files); ""
// when cancelled. Only the title and filter are set: the rest is what the last user left.
QString ChooseFileToLink();
