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
    const QString name = SingleInstance::NameFor("hollimar", uniqueFolder());
    SingleInstance first(name);
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });
    ASSERT_TRUE(first.Claim());
    EXPECT_TRUE(first.IsClaimed());

    SingleInstance second(name);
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
    const QString name = SingleInstance::NameFor("hollimar", uniqueFolder());
    {
        // A socket file nobody listens on any more.
        QLocalServer stale;
        ASSERT_TRUE(stale.listen(name));
    }
    SingleInstance instance(name);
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
    const QString name = SingleInstance::NameFor("hollimar", uniqueFolder());
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.Claim());
    }
    SingleInstance again(name);
    EXPECT_TRUE(again.Claim());
}
} // namespace
