#pragma once
// Ferrimot's one window: the display, the memory indicator, the keys and the "Financial" frame.
// Every click and every mapped typed character goes through the engine's dispatcher.
#include "CalcEngine.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

class frmCalc : public QWidget {
    Q_OBJECT
public:
    explicit frmCalc(QWidget* parent = nullptr);

    // Runs the dispatcher for the Tag, then shows the new state.
    void HandleKey(const QString& tag);
    // Presses the button that the typed character maps to, when there is one and it is enabled
    // (in CPT mode only the register keys and CPT are); returns whether a key was pressed.
    bool PressTypedKey(int charCode);

    const CalcEngine& engine() const { return m_engine; }

    // "Moravex.chm" in the program's folder.
    static QString HelpFile();
    // Opens the help file, or says that none is installed. Tests replace it.
    static std::function<void(QWidget* parent, const QString& helpFile)> ShowHelp;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* addKey(const QString& arrayName, int index, const QString& tag, const QString& caption,
                        int widthTwips = 555);
    void refresh();
    int twips(int value) const;

    CalcEngine m_engine;
    QLabel* m_display = nullptr;
    QLabel* m_memory = nullptr;
    QList<QPushButton*> m_keys;      // every key, both arrays
    QList<QPushButton*> m_plainKeys; // the cmdButton array, disabled in CPT mode
};
