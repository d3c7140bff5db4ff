#pragma once
// What the screen tests answer in place of the user: message boxes through the test kit's prompt
// script and the file and folder dialogs through a scripted backend.
#include "CommonDialogs.h"
#include "PromptScript.h"
#include "ScopedHook.h"

#include <deque>
#include <vector>

class ScriptedDialogs : public CommonDialogBackend {
public:

    // The next answers, in order; an empty optional is a cancelled dialog.
    std::deque<std::optional<QString>> answers;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<QString> folderTitles;

    std::optional<QString> chooseFile(const FileDialogRequest& request) override
    {
        fileRequests.push_back(request);
        return next();
    }
    std::optional<QString> chooseFolder(const QString& title, const QString&) override
    {
        folderTitles.push_back(title);
        return next();
    }

private:
    std::optional<QString> next()
    {
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    ScopedHook<CommonDialogBackend*> m_installed{SetCommonDialogBackend, this};
};
