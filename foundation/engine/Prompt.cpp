#include "Prompt.h"

#include <QTextStream>

namespace {
PromptHandler& handler()
{
    static PromptHandler h;
    return h;
}
} // namespace

PromptAnswer Prompt(const PromptRequest& request)
{
    if (handler())
        return handler()(request);
    QTextStream(stderr) << request.title << ": " << request.text << Qt::endl;
    return request.defaultAnswer;
}

PromptHandler SetPromptHandler(PromptHandler h)
{
    PromptHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

void ShowMessage(const QString& text, const QString& title, PromptKind kind, QObject* owner)
{
    Prompt({kind, PromptButtons::Ok, title, text, PromptAnswer::Ok, owner});
}

bool AskYesNo(const QString& text, const QString& title, bool defaultYes, QObject* owner)
{
    return Prompt({PromptKind::Question, PromptButtons::YesNo, title, text,
                   defaultYes ? PromptAnswer::Yes : PromptAnswer::No, owner}) == PromptAnswer::Yes;
}
