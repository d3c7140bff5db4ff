// Runs the daily catch-up of automatic events as another program of the suite would, for the test
// of two programs catching up on one database at once:
//   catchup_worker <database file> <today as yyyy-MM-dd> <start file>
// It opens the database, waits until the start file exists (so two workers begin together), runs
// the catch-up and writes the events it could not run to standard error.
#include "AutoEvents.h"
#include "Clock.h"
#include "Database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    QString path = QString::fromLocal8Bit(argv[1]);
    if (!db_Open(path))
        return 3;
    Clock::setToday(QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate));
    const QString start = QString::fromLocal8Bit(argv[3]);
    while (!QFileInfo::exists(start))
        QThread::msleep(1);
    const SkippedRecords failed = RunAutoEventCatchUp();
    for (const SkippedRecord& event : failed)
        std::fprintf(stderr, "not run: %d %s\n", event.id, event.reason.toUtf8().constData());
    db_Close();
    return failed.isEmpty() ? 0 : 4;
}
