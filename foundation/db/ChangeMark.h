#pragma once
// Where the program's connection stands in its writes: it moves with every row this program
// inserts, changes or deletes, and when the database is opened again. A pass that holds rows it
// read earlier, inside a transaction no other program can commit through, compares two marks
// around code it does not own to know whether those rows are still as stored.
#include <cstdint>

struct DbChangeMark {
    uint64_t opens = 0;
    int64_t changes = 0;
    bool operator==(const DbChangeMark&) const = default;
};

DbChangeMark db_ChangeMark();
