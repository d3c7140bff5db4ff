#pragma once
// Depreciation of a rental building: 27.5 years with the mid-month convention. The first calendar
// year takes a share of the basis that depends on the month placed in service, every later year
// 3.636 % of the basis, the last year what is left.
#include "Currency.h"

#include <QString>
#include <QVector>

class ChartTarget;
class GridTarget;

struct DepreciationPeriod {
    QString PeriodEnding; // 31 December of the period's year, "mm/dd/yyyy"
    Currency BeginningValue;
    Currency EndingValue;
    Currency PeriodLoss;
    QString MethodUsed;
};

class clsDepreciation {
public:
    clsDepreciation();

    // Rebuilds the schedule from the properties. False, with the previous schedule kept, when
    // StartDate holds no date.
    bool Init();
    // Depreciation of the calendar year sYear (rebuilds the schedule first); 0 for an empty year,
    // a year outside the schedule, or a StartDate that holds no date.
    float TotalDepreciation(const QString& sYear = QString());

    QString StartDate() const { return m_startDate; }
    void setStartDate(const QString& vData) { m_startDate = vData; }
    QString Description() const { return m_description; }
    void setDescription(const QString& vData) { m_description = vData; }
    double Basis() const { return m_basis; }
    void setBasis(double vData) { m_basis = vData; }
    // Stored and returned; the schedule does not depend on them.
    double Life() const { return m_life; }
    void setLife(double vData) { m_life = vData; }
    QString Method() const { return m_method; }
    void setMethod(const QString& vData) { m_method = vData; }

    // The schedule of the last Init as a table text: header, then rows after ";", cells by "|".
    QString GetClip() const;
    // One row per period: label the period end, series 1 the loss, series 2 the value left.
    void ShowChart(ChartTarget& cht) const;
    void ShowGrid(GridTarget& grd, bool ColorAltCells = false) const;

    const QVector<DepreciationPeriod>& Schedule() const { return m_schedule; }
    int PeriodCount() const { return m_periodCount; }

    // Percent of the basis taken in the first year, by month placed in service (1 to 12).
    static double FirstYearPercent(int month);

private:
    QVector<DepreciationPeriod> m_schedule;
    QString m_method = QStringLiteral("Straight Line");
    double m_life = 27.5;
    double m_basis = 0;
    QString m_description;
    QString m_startDate;
    int m_periodCount = 0;
};
