#include "ChangeMark.h"

#include "Database.h"

#include <sqlite3.h>

DbChangeMark db_ChangeMark()
{
    const Connection& connection = DbConnection();
    DbChangeMark mark;
    mark.opens = connection.generation();
    mark.changes = connection.handle() ? sqlite3_total_changes64(connection.handle()) : 0;
    return mark;
}
