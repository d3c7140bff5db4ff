// The about and splash boxes show the running program's title and version.
#include "AboutBox.h"
#include "Broadcast.h"
#include "ProgramInfo.h"
#include "SplashBox.h"
#include "ModalScript.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class AboutSplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramInfo info;
        info.title = QStringLiteral("Hollimar");
        info.fileName = QStringLiteral("hollimar");
        info.setVersion(QStringLiteral("2.06.0002"));
        SetProgramInfoForTests(info);
    }
    void TearDown() override { SetProgramInfoForTests({}); }

    static QString text(const QWidget& w, const char* name)
    {
        const auto* label = w.findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }
};

TEST_F(AboutSplashTest, VersionNumbersLoseTheirLeadingZeros)
{
    ProgramInfo info;
    info.setVersion(QStringLiteral("2.06.0002"));
    EXPECT_EQ(info.versionText(), QStringLiteral("2.6.2"));
    info.setVersion(QStringLiteral("3"));
    EXPECT_EQ(info.versionText(), QStringLiteral("3.0.0"));
}

TEST_F(AboutSplashTest, SplashShowsTitleAndVersionWithoutABlank)
{
    SplashBox splash;
    EXPECT_EQ(splash.objectName(), QStringLiteral("frmSplash"));
    EXPECT_EQ(text(splash, "lblApp"), QStringLiteral("Hollimar v2.6.2"));
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
}

// A message shown while the program starts (the daily update's, say) is not left under the splash.
TEST_F(AboutSplashTest, SplashMakesWayForAMessageShownDuringTheStart)
{
    SplashBox splash;
    splash.show();
    QWidget other;
    other.show();
    EXPECT_TRUE(splash.isVisible()) << "an ordinary window stays under it";
    QDialog message;
    message.setModal(true);
    message.show();
    EXPECT_FALSE(splash.isVisible());
}

TEST_F(AboutSplashTest, AboutShowsModuleAndProgramLines)
{
    AboutBox about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral(" About :: Moravex"));
    EXPECT_EQ(text(about, "lblTitle"), QStringLiteral("Moravex - Hollimar Module"));
    EXPECT_EQ(text(about, "lblProgInfo"), QStringLiteral("Hollimar v 2.6.2"));
    EXPECT_EQ(text(about, "lbl_2"),
              QStringLiteral(
                  "Moravex is comprised of several interlinked applications to streamline your Real Estate "
                  "investing business."));
    about.show();
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("&Close"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutSplashTest, BothHearNoticesAndIgnoreThem)
{
    const int before = ReceiverCount();
    {
        AboutBox about;
        SplashBox splash;
        EXPECT_EQ(ReceiverCount(), before + 2);
        BroadcastNotifyUpdate(29, 1, 0);
        EXPECT_EQ(text(splash, "lblApp"), QStringLiteral("Hollimar v2.6.2"));
    }
    EXPECT_EQ(ReceiverCount(), before);
}
} // namespace

TEST_F(AboutSplashTest, AboutBoxDoesNotWaitWhereNobodyCanPressOk)
{
    // Offscreen, the modal wait would never end; the call must come back.
    AboutBox::ShowModal(nullptr);
    SUCCEED();
}

TEST_F(AboutSplashTest, AboutBoxOpensThroughTheModalSeamAndItsButtonClosesIt)
{
    ModalScript modals;
    bool accepted = false;
    modals.steps.push_back([&](QDialog& box) {
        auto* ok = box.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        EXPECT_TRUE(ok && ok->isVisible());
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        accepted = box.result() == QDialog::Accepted;
        return box.result();
    });
    AboutBox::ShowModal(nullptr);
    EXPECT_EQ(modals.opened, QStringList{"frmAbout"});
    EXPECT_TRUE(accepted);
}
