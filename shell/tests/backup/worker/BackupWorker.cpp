// Runs one backup as the backup screen would, for the test of runs killed part-way:
//   backup_worker <program folder> <database file> <backup folder>
// It writes "ready" once set up, then runs the backup with every related file.
#include "BackupRun.h"
#include "Globals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    AppPath = QString::fromLocal8Bit(argv[1]);
    DbFile = QString::fromLocal8Bit(argv[2]);
    DbFolder = QFileInfo(DbFile).absolutePath() + QLatin1Char('/');
    BaRConfig config = BaRConfig::defaults();
    config.BackupPath = QString::fromLocal8Bit(argv[3]);
    config.BackupAllFiles = true;
    std::printf("ready\n");
    std::fflush(stdout);
    const BackupRunResult run = RunBackupSteps(config, [](int, const QString&, const QString&) {});
    return run.status == 2 ? 0 : 4;
}
