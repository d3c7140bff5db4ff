// Mortgages as the main window opens them: its mortgage view adds and edits them once the
// mortgage screens have joined the program.
#include "MortgageScreenFixture.h"

#include "FlexGrid.h"
#include "MortgageScreens.h"
#include "RecordTypes.h"
#include "ScreenRegistry.h"
#include "WindowCloser.h"
#include "frmHollimar.h"
#include "frmMortgagePayment.h"
#include "frmMortgageWizard.h"

#include <QAction>

namespace {

class MortgageMainWindow : public MortgageScreenTest {
protected:
    void TearDown() override
    {
        delete window;
        frmHollimar::SetProgramEnd({});
        CloseTopLevelWindows([](QWidget* w) {
            return qobject_cast<frmMortgagePayment*>(w) || qobject_cast<frmMortgageWizard*>(w);
        });
        for (const char* name : {"frmMortgage", "frmMortgagePayment", "frmMtgLog", "frmMortgageWizard", "frmDepreciation"})
            RegisterScreen(name, {});
        MortgageScreenTest::TearDown();
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    QList<frmMortgage*> screens() const
    {
        QList<frmMortgage*> list;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmMortgage*>(w))
                list << s;
        return list;
    }
    frmHollimar* window = nullptr;
};

TEST_F(MortgageMainWindow, TheMortgageViewAddsAndEditsLoans)
{
    RegisterMortgageScreens();
    frmHollimar::SetProgramEnd([] {});
    window = new frmHollimar;
    window->Setup();
    window->SetSelectedDb(dbType::Mortgage);
    ASSERT_TRUE(action("mnuAdd")->isEnabled());
    EXPECT_FALSE(action("mnuEdit")->isEnabled());

    action("mnuAdd")->trigger();
    ASSERT_EQ(screens().size(), 1);
    frmMortgage* screen = screens().first();
    EXPECT_EQ(screen->RecordId(), 0);
    enterStandardLoan(screen);
    const int id = saveNewLoan(screen);
    ASSERT_NE(id, 0);
    // The saved loan's notice refills the view.
    QApplication::processEvents();
    ASSERT_EQ(window->Grid()->Rows(), 2);
    window->Grid()->SetRow(1);
    ASSERT_TRUE(action("mnuEdit")->isEnabled());

    // The open window is brought forward rather than opened twice; once closed, Edit opens it anew.
    action("mnuEdit")->trigger();
    EXPECT_EQ(screens().size(), 1);
    delete screen;
    action("mnuEdit")->trigger();
    ASSERT_EQ(screens().size(), 1);
    EXPECT_EQ(screens().first()->RecordId(), id);
}

TEST_F(MortgageMainWindow, PaysTheSelectedLoanAndStartsTheWizard)
{
    RegisterMortgageScreens();
    frmHollimar::SetProgramEnd([] {});
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    const int id = saveNewLoan(screen);
    delete screen;
    window = new frmHollimar;
    window->Setup();
    window->SetSelectedDb(dbType::Mortgage);
    QApplication::processEvents();
    ASSERT_EQ(window->Grid()->Rows(), 2);
    window->Grid()->SetRow(1);
    ASSERT_TRUE(action("mnuPayMortgage")->isEnabled());
    action("mnuPayMortgage")->trigger();
    frmMortgagePayment* pay = frmMortgagePayment::SharedInstance();
    EXPECT_TRUE(pay->isVisible());
    EXPECT_EQ(pay->Payment().IdMortgage, id);
    EXPECT_TRUE(pay->Payment().UpdateMortgage); // the main window's payment posts afterwards

    ASSERT_TRUE(action("mnuMortgageWizard")->isEnabled());
    action("mnuMortgageWizard")->trigger();
    frmMortgageWizard* wizard = frmMortgageWizard::SharedInstance();
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->CurrentStep(), 0);
}

} // namespace
