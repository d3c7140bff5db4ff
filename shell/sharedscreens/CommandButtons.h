#pragma once
// The command buttons of a window form one array, cmdAction_<index>, each naming its command in
// its Tag; a click hands that Tag to the window's one command handler.
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

struct CommandCaption {
    QString tag;     // "HELP", "CLOSE" ...
    QString caption; // "&Help"
};

// Makes the buttons in order as a row; with helpApart the first stands alone at the left and the
// others at the right, else they all stand at the left. The buttons are appended to *buttons.
QHBoxLayout* MakeCommandBar(QWidget* window, std::initializer_list<CommandCaption> commands, bool helpApart,
                            const std::function<void(const QString& tag)>& run, QList<QPushButton*>* buttons);
