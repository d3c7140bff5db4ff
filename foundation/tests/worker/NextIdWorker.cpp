// Takes record ids from a database as another program of the suite would, for the test of ids
// under contention: nextid_worker <database file> <count>, one id a line.
#include "Connection.h"
#include "Database.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    Connection db;
    if (!db.open(QString::fromLocal8Bit(argv[1])))
        return 3;
    const int count = QString::fromLatin1(argv[2]).toInt();
    for (int i = 0; i < count; ++i) {
        const int id = db_NextId(db);
        if (id == 0) {
            std::fprintf(stderr, "refused: %s\n", db.lastError().toUtf8().constData());
            return 4;
        }
        std::printf("%d\n", id);
    }
    return 0;
}
