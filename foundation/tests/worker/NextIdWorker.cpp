// Takes record ids from a database as another program of the suite would, for the test of ids
// under contention: nextid_worker <database file> <count> [batch], one id a line; with "batch"
// the ids are taken inside a batch, from blocks.
#include "Batch.h"
#include "Connection.h"
#include "Database.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    Connection db;
    if (!db.open(QString::fromLocal8Bit(argv[1])))
        return 3;
    const int count = QString::fromLatin1(argv[2]).toInt();
    const bool inBatch = argc == 4 && QByteArray(argv[3]) == "batch";
    Batch batch(db);
    for (int i = 0; i < count; ++i) {
        if (inBatch)
            batch.beginRecord();
        const int id = db_NextId(db);
        if (id == 0) {
            std::fprintf(stderr, "refused: %s\n", db.lastError().toUtf8().constData());
            return 4;
        }
        std::printf("%d\n", id);
        if (inBatch && !batch.endRecord()) {
            std::fprintf(stderr, "not committed: %s\n", batch.lastError().toUtf8().constData());
            return 5;
        }
    }
    if (!batch.commit())
        return 5;
    return 0;
}
