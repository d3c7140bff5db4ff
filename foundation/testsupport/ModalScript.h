#pragma once
// Answers the suite's own modal windows in tests: each window that opens through RunModal is shown
// (not modal), handed to the next scripted step, which fills it in and clicks as a user would, and
// gets the step's result. Without a step left, the window is rejected. The names of the windows
// opened are kept in order.
#include "ModalWindows.h"
#include "ScopedHook.h"

#include <QCoreApplication>
#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

class ModalScript {
public:
    using Step = std::function<int(QDialog& window)>;

    ModalScript() = default;
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // A step that does nothing but give the result.
    static Step answer(int result)
    {
        return [result](QDialog&) { return result; };
    }

    std::deque<Step> steps;
    QStringList opened; // objectName of each window, in order

private:
    int run(QDialog& window)
    {
        opened << window.objectName();
        window.show();
        QCoreApplication::processEvents();
        int result = QDialog::Rejected;
        if (!steps.empty()) {
            const Step step = std::move(steps.front());
            steps.pop_front();
            result = step(window);
        }
        window.hide();
        return result;
    }

    ScopedHook<ModalRunner> m_hook{SetModalRunner, [this](QDialog& w) { return run(w); }};
};
