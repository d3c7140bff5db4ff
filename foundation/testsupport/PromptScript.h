#pragma once
// The one answerer of the suite's questions in tests: answers every prompt with the next scripted
// answer and keeps what was asked.
// When the script runs out the request's own default is taken, or Yes (Ok for a plain message)
// with yesWhenOut.
#include "Prompt.h"
#include "ScopedHook.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <initializer_list>

class PromptScript {
public:
    explicit PromptScript(std::initializer_list<PromptAnswer> script = {}) : answers(script) {}
    PromptScript(const PromptScript&) = delete;
    PromptScript& operator=(const PromptScript&) = delete;

    QStringList texts() const
    {
        QStringList list;
        for (const PromptRequest& r : requests)
            list << r.text;
        return list;
    }
    QStringList titles() const
    {
        QStringList list;
        for (const PromptRequest& r : requests)
            list << r.title;
        return list;
    }
    // Forgets what was asked and what is left of the script.
    void clear()
    {
        requests.clear();
        answers.clear();
        onPrompt = nullptr;
    }

    std::deque<PromptAnswer> answers;
    bool yesWhenOut = false;
    // Runs at each prompt before it is answered (to look at the screen while the question is up).
    std::function<void(const PromptRequest&)> onPrompt;

    QList<PromptRequest> requests;

private:
    PromptAnswer answer(const PromptRequest& request)
    {
        requests.append(request);
        if (onPrompt)
            onPrompt(request);
        if (!answers.empty()) {
            const PromptAnswer next = answers.front();
            answers.pop_front();
            return next;
        }
        if (yesWhenOut)
            return request.buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Yes;
        return request.defaultAnswer;
    }

    ScopedHook<PromptHandler> m_hook{SetPromptHandler, [this](const PromptRequest& r) { return answer(r); }};
};
