#pragma once
// The frame of the maintenance program's wizard windows: a fixed window with a white title band,
// page panels fraWiz_0..n of which one shows at a time, and a bar of command buttons cmdAction_0
// (Help), _1 (Cancel), _2 (Previous) and _3 (Next). Every button of the cmdAction array carries
// its command word in its Tag; one handler runs the word of the clicked button. Page procedures
// of a wizard call ResetAll, set the Tags of Previous and Next, fill their page and show it.
//
// While an operation runs (BeginOperation .. EndOperation) Cancel and the close box stay
// available, but the window closes only once the operation has ended, so a run is never cut off
// half-way through its writes.
#include "DatabaseCreation.h"

#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class MaintenanceWizard : public QWidget {
    Q_OBJECT
public:
    enum Button { Help = 0, Cancel = 1, Previous = 2, Next = 3 };
    enum NextAction { NextCaption = 0, KeepNext = 1, StartCaption = 2, FinishExit = 3, FinishFailed = 4 };
    static constexpr int WidthTwips = 6330;
    static constexpr int HeightTwips = 3975;
    static constexpr int HelpTopicId = 100;

    // Enables Help (by AllowCancel; Cancel itself is never disabled), Previous and Next, sets the
    // Next button by NextAction and hides every page.
    void ResetAll(bool AllowPrev, bool AllowNext, bool AllowCancel, int NextAction);

    QPushButton* cmdAction(int index) const;
    QFrame* fraWiz(int index) const;
    int PageCount() const { return int(m_pages.size()); }
    // The page shown last, or -1 when every page is hidden.
    int VisiblePage() const;
    QLabel* lblTopMessage() const { return m_lblTopMessage; }
    bool OperationRunning() const { return m_running; }

    // Runs the command word as a click on a button carrying it would.
    void RunCommand(const QString& tag);

    // The closing texts of the finish page after the wizard's first sentence.
    static QString SuccessText(const QString& firstSentence);
    static QString FailureText(const QString& firstSentence);

protected:
    // hasFailureFinish: NextAction 4 gives the failure finish ("FAILED"); else it changes nothing.
    MaintenanceWizard(const QString& windowName, const QString& caption, const QString& topMessage,
                      int pageCount, bool hasFailureFinish, QWidget* parent = nullptr);

    // The wizard's own command words, tried after the common ones; False when the word is not one.
    virtual bool RunOwnCommand(const QString& tag) = 0;
    // What EXIT does before the window closes (the options wizard only closes).
    virtual void OnExit() {}

    // The page procedure named by a command word, from a wizard's table of its words; False when
    // the word is not in the table.
    template <typename Wizard> struct PageWord {
        const char* word;
        void (Wizard::*page)();
    };
    template <typename Wizard, std::size_t N>
    static bool RunPageWord(Wizard* wizard, const QString& tag, const PageWord<Wizard> (&words)[N])
    {
        for (const PageWord<Wizard>& w : words) {
            if (tag == QLatin1String(w.word)) {
                (wizard->*w.page)();
                return true;
            }
        }
        return false;
    }

    // A further element of the cmdAction array, on one of the pages.
    QPushButton* AddActionButton(int index, const QString& caption, const QString& tag, QWidget* parent);
    // A page text label (Arial, word-wrapped) added to the page's layout.
    QLabel* AddPageText(int page, const QString& name, const QString& text = QString());
    QVBoxLayout* PageLayout(int page) const;
    void ShowPage(int page);
    void SetPrevTag(const QString& tag);
    void SetNextTag(const QString& tag);

    void BeginOperation();
    void EndOperation();

    // The heading lblDBCreate, the progress bar pgbMakeDB (0 to 100) and the status line
    // lblCreateStatus of the page that runs an operation.
    struct ProgressControls {
        QLabel* heading = nullptr;
        QProgressBar* bar = nullptr;
        QLabel* status = nullptr;
        void setVisible(bool visible) const;
    };
    ProgressControls AddProgressControls(int page, const QString& heading);
    // Runs one operation with the maintenance log open, the wait cursor shown and the window kept
    // open until it ends; the operation reports through the progress controls.
    bool RunLoggedOperation(const ProgressControls& controls,
                            const std::function<bool(const CreationProgress&)>& operation);
    // The same for an operation that reports only its result.
    bool RunLoggedOperation(const std::function<bool()>& operation);

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onActionClicked();
    void requestClose();
    void restoreSize();

    std::vector<QFrame*> m_pages;
    std::vector<QPushButton*> m_buttons; // by index; gaps are null
    QLabel* m_lblTopMessage = nullptr;
    bool m_hasFailureFinish = false;
    bool m_running = false;
    bool m_closePending = false;
    QSize m_size;
};
