#pragma once
// How the routines that write records say why they stopped: a short reason for the user's message.
#include <QString>

class Recordset;

// Sets *why when it is given and returns false, so a routine can end with `return failWith(...)`.
bool failWith(QString* why, const QString& reason);

// "the database refused the change (<error text>)", the error text taken from the recordset when
// it has one, else from the connection.
QString databaseRefused(const Recordset* rs = nullptr);
// The same with the error text given ("the database refused the change" when it is empty).
QString databaseRefusedWith(const QString& error);
