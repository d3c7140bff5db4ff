#pragma once
// What the screen tests answer in place of the user: message boxes through the prompt handler
// and the file and folder dialogs through a scripted backend.
#include "CommonDialogs.h"
#include "Prompt.h"

#include <deque>
#include <vector>

class ScriptedDialogs : public CommonDialogBackend {
public:
    ScriptedDialogs() { m_previous = SetCommonDialogBackend(this); }
    ~ScriptedDialogs() override { SetCommonDialogBackend(m_previous); }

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
    CommonDialogBackend* m_previous = nullptr;
};

struct ShownMessage {
    QString title, text;
};

class RecordedPrompts {
public:
    RecordedPrompts()
    {
        m_previous = SetPromptHandler([this](const PromptRequest& r) {
            shown.push_back({r.title, r.text});
            return r.defaultAnswer;
        });
    }
    ~RecordedPrompts() { SetPromptHandler(m_previous); }
    std::vector<ShownMessage> shown;

private:
    PromptHandler m_previous;
};
