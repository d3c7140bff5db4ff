#pragma once
// Answers the file, folder, colour, font and printer dialogs in tests, in place of the user, and
// keeps what each was asked. File and folder dialogs take the next of `answers` while there are
// any, else `file` or `folder`; an empty answer is a cancelled dialog.
#include "CommonDialogs.h"
#include "ScopedHook.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <deque>
#include <optional>

class DialogScript : public CommonDialogBackend {
public:
    DialogScript() = default;
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    std::optional<QString> chooseFile(const FileDialogRequest& request) override
    {
        files.append(request);
        return next(file);
    }
    std::optional<QString> chooseFolder(const QString& title, const QString& start) override
    {
        folderTitles.append(title);
        folderStarts.append(start);
        return next(folder);
    }
    std::optional<QColor> chooseColor(QWidget*, const QColor& initial, bool fullOpen) override
    {
        colorAsked = initial;
        fullOpenAsked = fullOpen;
        return color;
    }
    std::optional<QFont> chooseFont(QWidget*, const QFont& initial) override
    {
        fontAsked = initial;
        return font;
    }
    bool confirmPrint(QWidget*) override { return printOk; }
    bool printerProperties(QWidget*) override { return printOk; }
    bool hasPrinter() override { return printerInstalled; }

    // The answers.
    std::deque<std::optional<QString>> answers;
    std::optional<QString> file, folder;
    std::optional<QColor> color;
    std::optional<QFont> font;
    bool printOk = false;
    bool printerInstalled = true;

    // What was asked.
    QList<FileDialogRequest> files;
    QStringList folderTitles, folderStarts;
    QColor colorAsked;
    bool fullOpenAsked = false;
    QFont fontAsked;

private:
    std::optional<QString> next(const std::optional<QString>& otherwise)
    {
        if (answers.empty())
            return otherwise;
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    ScopedHook<CommonDialogBackend*> m_installed{SetCommonDialogBackend, this};
};
