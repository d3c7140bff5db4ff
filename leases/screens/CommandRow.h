#pragma once
// The row of command buttons at the foot of the lease side's dialogs: the cmdAction array, each
// button carrying its command as its Tag, the first one alone on the left.
#include <QString>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QWidget;

struct CommandButton {
    const char* tag;
    const char* caption;
};

// Makes cmdAction_0, cmdAction_1, ... on owner in that order; a click runs the button's Tag.
QHBoxLayout* MakeCommandRow(QWidget* owner, std::initializer_list<CommandButton> buttons,
                            const std::function<void(const QString& tag)>& run);
