// One instance per program folder: a second claim fails and asks the first to come forward.
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QUuid>
#include <gtest/gtest.h>

namespace {
QString uniqueFolder()
{
    return QStringLiteral("/tmp/hollimar-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

TEST(SingleInstance, ASecondStartAsksTheFirstToComeForward)
{
    const QString folder = uniqueFolder();
    SingleInstance first("hollimar", folder);
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });
    ASSERT_TRUE(first.Claim());
    EXPECT_TRUE(first.IsClaimed());

    SingleInstance second("hollimar", folder);
    EXPECT_FALSE(second.Claim());
    EXPECT_FALSE(second.IsClaimed());
    QElapsedTimer timer;
    timer.start();
    while (raised == 0 && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(raised, 1);
}

TEST(SingleInstance, ANameLeftByACrashedInstanceIsTakenOver)
{
    const QString folder = uniqueFolder();
    const QString name = SingleInstance::NameFor("hollimar", folder);
    {
        // A socket file nobody listens on any more.
        QLocalServer stale;
        ASSERT_TRUE(stale.listen(name));
    }
    SingleInstance instance("hollimar", folder);
    EXPECT_TRUE(instance.Claim());
}

TEST(SingleInstance, NamesDifferByProgramAndFolder)
{
    const QString folder = uniqueFolder();
    EXPECT_EQ(SingleInstance::NameFor("hollimar", folder), SingleInstance::NameFor("Hollimar", folder + "/"));
    EXPECT_NE(SingleInstance::NameFor("hollimar", folder), SingleInstance::NameFor("quintaro", folder));
    EXPECT_NE(SingleInstance::NameFor("hollimar", folder), SingleInstance::NameFor("hollimar", folder + "x"));
}

TEST(SingleInstance, AfterTheFirstEndsANewStartRuns)
{
    const QString folder = uniqueFolder();
    {
        SingleInstance first("hollimar", folder);
        ASSERT_TRUE(first.Claim());
    }
    SingleInstance again("hollimar", folder);
    EXPECT_TRUE(again.Claim());
}
} // namespace
