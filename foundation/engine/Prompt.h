#pragma once
// Every modal question or message of the suite goes through here. Programs install a handler that
// shows a message box; tests install one that answers, so no test ever blocks on a window.
#include <QString>
#include <functional>

class QObject;

enum class PromptKind { Information, Warning, Critical, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct PromptRequest {
    PromptKind kind = PromptKind::Information;
    PromptButtons buttons = PromptButtons::Ok;
    QString title;
    QString text;
    PromptAnswer defaultAnswer = PromptAnswer::Ok;
    QObject* owner = nullptr; // the window asking, when there is one
};

using PromptHandler = std::function<PromptAnswer(const PromptRequest&)>;

// Shows the request through the installed handler. Without a handler (headless tools) the default
// answer is taken and the text is written to the error stream.
PromptAnswer Prompt(const PromptRequest& request);
// Installs a handler and returns the previous one.
PromptHandler SetPromptHandler(PromptHandler handler);

// Shorthands.
void ShowMessage(const QString& text, const QString& title = QString(),
                 PromptKind kind = PromptKind::Information, QObject* owner = nullptr);
bool AskYesNo(const QString& text, const QString& title = QString(), bool defaultYes = true,
              QObject* owner = nullptr);
