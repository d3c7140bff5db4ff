#pragma once
// The vehicle log row (table Mileage, record type 12): one trip made for the business. Nothing
// ties the readings to the miles; the writers decide them. A vehicle's last odometer reading is
// the highest end reading among its rows.
#include "Currency.h"

#include <QDate>
#include <QString>
#include <optional>

class Recordset;

struct MileageRow {
    int IdMileage = 0; // 0: a new row, which takes its id from the common counter
    QDate EntryDate;
    QString Vehicle;
    double oBegin = 0;
    double oEnd = 0;
    double Mileage = 0;
    QString Destination;
    QString Purpose;
    Currency Meal;
    int IdWorkOrder = 0;
    int IdBuilding = 0;
    int idUser = 0;
    bool Selected = false;
};

MileageRow ReadMileageRow(const Recordset& rs);
// The row with this id; nothing when there is none or it cannot be read.
std::optional<MileageRow> LoadMileageRow(int IdMileage);

// Stores the row as SaveTransactionRow does: an id of 0 adds a row with a new id (IdMileage then
// holds it), an id that names a row rewrites it, one that names none adds a row keeping it. A row
// without a valid date, or one the database refuses, is not stored and the result is False with
// the reason in *why. Sends no change notice.
bool SaveMileageRow(MileageRow& row, QString* why = nullptr);

// The highest end reading of the vehicle's rows (names compared without regard to case); 0 for
// an empty name (nothing is read) and for a vehicle without readings.
float GetLastOdometer(const QString& Vehicle);
// The building's distance in miles; 0 for id 0 (nothing is read), a missing building or an
// empty field.
float GetBuildingDistance(int IdBuilding);
