#pragma once
// The mileage wizard: builds a period's vehicle log from the ledger's building transactions.
// Init lists the period's categories, the vehicles of the log and the buildings visited; the user
// ticks and edits them; Preview draws the trips; Submit stores them. Nothing of the lists is kept.
#include "MileageWizard.h"

#include <QWidget>

class DatePicker;
class FlexGrid;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

class frmMileageWiz : public QWidget {
    Q_OBJECT
public:
    explicit frmMileageWiz(QWidget* parent = nullptr);

    void FillLists();
    void PreviewTrips();
    void SubmitTrips();
    const QList<TripEntry>& Trips() const { return m_trips; }

private:
    void lstBuildings_Click(QTreeWidgetItem* item);
    void lstVehicles_Click(QTreeWidgetItem* item);
    void cmdBuildings_Click(const QString& tag);
    void cmdVehicles_Click(const QString& tag);
    void writeVehicle(QTreeWidgetItem* item) const;

    DatePicker* m_dpStart = nullptr;
    DatePicker* m_dpEnd = nullptr;
    QListWidget* m_lstTaxCategory = nullptr;
    QTreeWidget* m_lstBuildings = nullptr;
    QTreeWidget* m_lstVehicles = nullptr;
    QLineEdit* m_txtAddress = nullptr;
    QLineEdit* m_txtDistance = nullptr;
    QLineEdit* m_txtBuildingVariance = nullptr;
    QLineEdit* m_txtVehicle = nullptr;
    QLineEdit* m_txtOBegin = nullptr;
    QLineEdit* m_txtOEnd = nullptr;
    DatePicker* m_dpVehStart = nullptr;
    DatePicker* m_dpVehEnd = nullptr;
    QLineEdit* m_txtVehPct = nullptr;
    FlexGrid* m_grdPreview = nullptr;
    QList<TripEntry> m_trips;
    int m_skipped = 0;
};
