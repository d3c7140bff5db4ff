#pragma once
// Building a vehicle log after the fact from the ledger: every transaction of a period that is
// tied to a chosen building and filed under a chosen category becomes one trip there. Each day's
// vehicle is drawn at random, weighted, among the vehicles in service that day; a vehicle's
// odometer is spread evenly over the period; a trip's miles are the building's distance varied
// at random within a percentage. Chance comes from the suite's one random source.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct VehicleEntry {
    QString Name;
    int Pct = 0; // weight
    double OStart = 0;
    double OEnd = 0;
    double Range = 0; // OEnd - OStart
    QDate DateStart;
    QDate DateEnd;
    bool InService = false; // set by PickVehicle for the day being placed
};

struct BuildingEntry {
    int IdBuilding = 0;
    QString Address;
    QString Distance; // miles, as typed
};

struct TripEntry {
    QString Date; // "mm/dd/yyyy"
    QString Vehicle;
    double Begin = 0;
    double End = 0;
    double Mileage = 0;
    QString Destination;
    QString Purpose;
    int IdBuilding = 0;
};

// A vehicle entry from the texts of the wizard's list: the weight rounded to a whole number
// (halves to even), the readings in single precision.
VehicleEntry MakeVehicleEntry(const QString& Name, const QString& OStart, const QString& OEnd,
                              const QString& DateStart, const QString& DateEnd, const QString& Pct);

// Draws the vehicle for a day: 1-based index into vehicles, 0 when none is in service. A uniform
// draw times the total weight in service picks the first in-service vehicle whose running weight
// reaches it; the last in-service one when none does (all weights 0 give the first).
int PickVehicle(QList<VehicleEntry>& vehicles, const QDate& date);
// The miles to the building: its distance times a factor drawn uniformly from [1-V, 1+V), V the
// variance as a fraction (the last entry of the id wins); 0 for a building not in the list.
float TripMiles(const QList<BuildingEntry>& buildings, int IdBuilding, double Variance);
// The variance fraction of the "Building Variance %" text: its leading number times 0.01.
double VarianceFraction(const QString& text);

// What the wizard offers when it is initialised for a period: the categories of the period's
// building transactions, the vehicles already in the log, and the buildings with transactions.
QStringList WizardCategories(const QDate& Start, const QDate& End);
QStringList WizardVehicles();
QList<BuildingEntry> WizardBuildings(const QDate& Start, const QDate& End);
// The weight each of count vehicles starts with, as the list shows it (100/3 with 15 digits).
QString EvenShareText(int count);

struct TripPreview {
    QList<TripEntry> Trips;
    // Trips on days no chosen vehicle is in service: left out, since no vehicle made them.
    int Skipped = 0;
};

// The trips of the period's transactions of the categories at the buildings, in date order.
// A new day draws its vehicle and begins at that vehicle's spread reading for the day; further
// trips of the day keep the vehicle and begin where the previous one ended. No category or no
// building gives no trips.
TripPreview PreviewTrips(const QDate& Start, const QDate& End, const QStringList& Categories,
                         QList<VehicleEntry> Vehicles, const QList<BuildingEntry>& Buildings,
                         double Variance);

struct TripSubmitResult {
    int Stored = 0;
    int Refused = 0;
};
// Stores every trip as a Mileage row (readings and miles rounded to one decimal, halves to even;
// Meal, work order and user 0), each on its own so that a refused row leaves the others. Sends no
// change notice.
TripSubmitResult SubmitTrips(const QList<TripEntry>& Trips);
// One decimal, halves to the even digit.
double RoundOneDecimal(double value);
