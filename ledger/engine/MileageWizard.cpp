#include "MileageWizard.h"

#include "AllProg.h"
#include "Clock.h"
#include "Database.h"
#include "Descriptions.h"
#include "MileageRecord.h"
#include "RecordTypes.h"

#include <cmath>

namespace {
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}
} // namespace

VehicleEntry MakeVehicleEntry(const QString& Name, const QString& OStart, const QString& OEnd,
                              const QString& DateStart, const QString& DateEnd, const QString& Pct)
{
    VehicleEntry v;
    v.Name = Name;
    v.Pct = NumOrZeroInt(Pct);
    v.OStart = NumOrZeroSng(OStart);
    v.OEnd = NumOrZeroSng(OEnd);
    v.Range = v.OEnd - v.OStart;
    v.DateStart = db_ParseDate(DateStart.trimmed());
    v.DateEnd = db_ParseDate(DateEnd.trimmed());
    return v;
}

int PickVehicle(QList<VehicleEntry>& vehicles, const QDate& date)
{
    int total = 0;
    int lastInService = 0;
    for (int i = 0; i < vehicles.size(); ++i) {
        VehicleEntry& v = vehicles[i];
        v.InService = v.DateStart.isValid() && v.DateEnd.isValid() && v.DateStart <= date && date <= v.DateEnd;
        if (v.InService) {
            total += v.Pct;
            lastInService = i + 1;
        }
    }
    if (lastInService == 0)
        return 0;
    const float r = float(Clock::random() * total);
    int running = 0;
    for (int i = 0; i < vehicles.size(); ++i) {
        if (!vehicles[i].InService)
            continue;
        running += vehicles[i].Pct;
        if (r <= float(running))
            return i + 1;
    }
    return lastInService;
}

double VarianceFraction(const QString& text)
{
    return LeadingNumber(text) * 0.01;
}

float TripMiles(const QList<BuildingEntry>& buildings, int IdBuilding, double Variance)
{
    float miles = 0;
    for (const BuildingEntry& b : buildings) {
        if (b.IdBuilding != IdBuilding)
            continue;
        const double distance = NumOrZeroSng(b.Distance);
        miles = float(distance * ((1 - Variance) + 2 * Variance * Clock::random()));
    }
    return miles;
}

QStringList WizardCategories(const QDate& Start, const QDate& End)
{
    QStringList categories;
    RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT DISTINCT TaxCategory FROM Transactions WHERE IdBuilding <> 0 "
                       "AND (DateValue(DateEffective) >= ?) AND (DateValue(DateEffective) <= ?)"),
        {db_SqlDate(Start), db_SqlDate(End)});
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        categories << rs->field(0).toString();
    return categories;
}

QStringList WizardVehicles()
{
    QStringList vehicles;
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT DISTINCT Vehicle FROM Mileage"));
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        vehicles << rs->field(0).toString();
    return vehicles;
}

QList<BuildingEntry> WizardBuildings(const QDate& Start, const QDate& End)
{
    QList<BuildingEntry> buildings;
    RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT DISTINCT Building.IdBuilding, Building.Address FROM Building, Transactions "
                       "WHERE (Transactions.IdBuilding = Building.IdBuilding) "
                       "AND (DateValue(Transactions.DateEffective) >= ?) "
                       "AND (DateValue(Transactions.DateEffective) <= ?)"),
        {db_SqlDate(Start), db_SqlDate(End)});
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        buildings.append({rs->field(0).toInt(), rs->field(1).toString(), QStringLiteral("15")});
    return buildings;
}

QString EvenShareText(int count)
{
    return count > 0 ? QString::number(100.0 / count, 'g', 15) : QString();
}

TripPreview PreviewTrips(const QDate& Start, const QDate& End, const QStringList& Categories,
                         QList<VehicleEntry> Vehicles, const QList<BuildingEntry>& Buildings,
                         double Variance)
{
    TripPreview preview;
    if (Categories.isEmpty() || Buildings.isEmpty() || !Start.isValid() || !End.isValid())
        return preview;
    const qint64 days = Start.daysTo(End) + 1;
    DbParams params{db_SqlDate(Start), db_SqlDate(End)};
    for (const QString& category : Categories)
        params.push_back(category);
    for (const BuildingEntry& b : Buildings)
        params.push_back(b.IdBuilding);
    const QString sql =
        QStringLiteral("SELECT DateEffective, Description, IdBuilding FROM Transactions "
                       "WHERE (DateValue(Transactions.DateEffective) >= ?) "
                       "AND (DateValue(Transactions.DateEffective) <= ?) "
                       "AND (TaxCategory IN (%1)) AND (IdBuilding IN (%2)) "
                       "ORDER BY DateValue(Transactions.DateEffective)")
            .arg(placeholders(Categories.size()), placeholders(Buildings.size()));
    RecordsetPtr rs = db_OpenRecordset(sql, params);
    QString previousDate;
    int vehicle = 0;
    double previousEnd = 0;
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        TripEntry trip;
        const QDate date = rs->field(0).toDate();
        trip.Date = db_DateText(date);
        trip.Purpose = rs->field(1).toString();
        trip.IdBuilding = rs->field(2).toInt();
        trip.Destination = db_GetDescription(dbType::Building, trip.IdBuilding, 0, true);
        const qint64 dayIndex = Start.daysTo(date);
        if (trip.Date != previousDate) {
            previousDate = trip.Date;
            vehicle = PickVehicle(Vehicles, date);
            if (vehicle != 0) {
                const VehicleEntry& v = Vehicles[vehicle - 1];
                trip.Begin = v.OStart + v.Range * double(dayIndex) / double(days);
            }
        } else {
            trip.Begin = previousEnd;
        }
        if (vehicle == 0) {
            ++preview.Skipped;
            continue;
        }
        trip.Vehicle = Vehicles[vehicle - 1].Name;
        trip.Mileage = TripMiles(Buildings, trip.IdBuilding, Variance);
        trip.End = trip.Begin + trip.Mileage;
        previousEnd = trip.End;
        preview.Trips.append(trip);
    }
    return preview;
}

double RoundOneDecimal(double value)
{
    return std::nearbyint(value * 10.0) / 10.0;
}

TripSubmitResult SubmitTrips(const QList<TripEntry>& Trips)
{
    TripSubmitResult result;
    Transaction batch;
    for (const TripEntry& trip : Trips) {
        Transaction one;
        MileageRow row;
        row.EntryDate = db_ParseDate(trip.Date);
        row.Vehicle = trip.Vehicle;
        row.oBegin = RoundOneDecimal(trip.Begin);
        row.oEnd = RoundOneDecimal(trip.End);
        row.Mileage = RoundOneDecimal(trip.End - trip.Begin);
        row.Destination = trip.Destination;
        row.Purpose = trip.Purpose;
        row.IdBuilding = trip.IdBuilding;
        if (SaveMileageRow(row) && one.commit()) {
            ++result.Stored;
        } else {
            one.rollback();
            ++result.Refused;
        }
    }
    if (!batch.commit()) {
        result.Refused += result.Stored;
        result.Stored = 0;
    }
    return result;
}
