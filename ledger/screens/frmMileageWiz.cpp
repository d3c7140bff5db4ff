#include "frmMileageWiz.h"

#include "HighlightedItem.h"
#include "Clock.h"
#include "ColumnRule.h"
#include "ControlTags.h"
#include "DatePicker.h"
#include "DbValue.h"
#include "FlexGrid.h"
#include "Format.h"
#include "GridRoutines.h"
#include "Prompt.h"
#include "WindowPositions.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int IdRole = Qt::UserRole;
const QString kFormat = QStringLiteral("#,###.0");

QTreeWidget* tickList(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels(columns);
    return list;
}

QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

DatePicker* picker(QWidget* parent, const char* name)
{
    auto* p = new DatePicker(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->SetAllowEmpty(false);
    return p;
}

QTreeWidgetItem* tickedItem(QTreeWidget* list, const QStringList& texts)
{
    auto* item = new QTreeWidgetItem(list, texts);
    item->setCheckState(0, Qt::Checked);
    return item;
}
} // namespace

frmMileageWiz::frmMileageWiz(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmMileageWiz"));
    setWindowTitle(QStringLiteral("Mileage Wizard"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_dpStart = picker(this, "dpStart");
    m_dpEnd = picker(this, "dpEnd");
    const int lastYear = Clock::today().year() - 1;
    m_dpStart->SetCurrentDate(QDate(lastYear, 1, 1));
    m_dpEnd->SetCurrentDate(QDate(lastYear, 12, 31));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Start Date"), this));
    top->addWidget(m_dpStart);
    top->addWidget(new QLabel(QStringLiteral("End Date"), this));
    top->addWidget(m_dpEnd);
    top->addStretch();
    const QList<std::pair<const char*, QString>> buttons{{"cmdInit", QStringLiteral("&Init")},
                                                          {"cmdPreview", QStringLiteral("&Preview")},
                                                          {"cmdSubmit", QStringLiteral("&Submit")}};
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        top->addWidget(b);
    }
    connect(findChild<QPushButton*>("cmdInit"), &QPushButton::clicked, this, &frmMileageWiz::FillLists);
    connect(findChild<QPushButton*>("cmdPreview"), &QPushButton::clicked, this, &frmMileageWiz::PreviewTrips);
    connect(findChild<QPushButton*>("cmdSubmit"), &QPushButton::clicked, this, &frmMileageWiz::SubmitTrips);

    auto* fraInit = new QGroupBox(this);
    fraInit->setObjectName(QStringLiteral("fraInit"));
    auto* init = new QGridLayout(fraInit);
    m_lstTaxCategory = new QListWidget(fraInit);
    m_lstTaxCategory->setObjectName(QStringLiteral("lstTaxCategory"));
    m_lstTaxCategory->setSelectionMode(QAbstractItemView::MultiSelection);
    init->addWidget(new QLabel(QStringLiteral("Transaction Types"), fraInit), 0, 0);
    init->addWidget(m_lstTaxCategory, 1, 0, 3, 1);

    m_lstBuildings = tickList(fraInit, "lstBuildings", {QStringLiteral("Address"), QStringLiteral("Distance")});
    m_txtAddress = edit(fraInit, "txtAddress");
    m_txtDistance = edit(fraInit, "txtDistance");
    m_txtBuildingVariance = edit(fraInit, "txtBuildingVariance");
    m_txtBuildingVariance->setAlignment(Qt::AlignRight);
    SetTag(m_txtBuildingVariance, QStringLiteral("#"));
    m_txtBuildingVariance->setText(QStringLiteral("20"));
    auto* buildingEdits = new QHBoxLayout;
    buildingEdits->addWidget(m_txtAddress, 3);
    buildingEdits->addWidget(m_txtDistance, 1);
    const QList<std::tuple<int, QString, QString>> bButtons{{0, QStringLiteral("UPDATE"), QStringLiteral("&Update")},
                                                           {1, QStringLiteral("DELETE"), QStringLiteral("&Delete")}};
    for (const auto& [index, tag, caption] : bButtons) {
        auto* b = new QPushButton(caption, fraInit);
        b->setObjectName(ArrayElementName(QStringLiteral("cmdBuildings"), index));
        SetTag(b, tag);
        connect(b, &QPushButton::clicked, this, [this, t = tag] { cmdBuildings_Click(t); });
        buildingEdits->addWidget(b);
    }
    auto* variance = new QHBoxLayout;
    auto* varianceLabel = new QLabel(QStringLiteral("Building &Variance %"), fraInit);
    varianceLabel->setBuddy(m_txtBuildingVariance);
    variance->addWidget(varianceLabel);
    variance->addWidget(m_txtBuildingVariance);
    variance->addStretch();
    init->addWidget(new QLabel(QStringLiteral("Buildings"), fraInit), 0, 1);
    init->addWidget(m_lstBuildings, 1, 1);
    init->addLayout(buildingEdits, 2, 1);
    init->addLayout(variance, 3, 1);

    m_lstVehicles = tickList(fraInit, "lstVehicles",
                             {QStringLiteral("Vehicle"), QStringLiteral("O Start"), QStringLiteral("O End"),
                              QStringLiteral("Date Start"), QStringLiteral("Date End"), QStringLiteral("Pct Used")});
    m_txtVehicle = edit(fraInit, "txtVehicle");
    m_txtOBegin = edit(fraInit, "txtOBegin");
    m_txtOEnd = edit(fraInit, "txtOEnd");
    m_dpVehStart = picker(fraInit, "dpVehStart");
    m_dpVehEnd = picker(fraInit, "dpVehEnd");
    m_txtVehPct = edit(fraInit, "txtVehPct");
    const QList<std::pair<QLineEdit*, QString>> hints{{m_txtAddress, QStringLiteral("Address")},
                                                      {m_txtDistance, QStringLiteral("Distance")},
                                                      {m_txtVehicle, QStringLiteral("Vehicle")},
                                                      {m_txtOBegin, QStringLiteral("O Start")},
                                                      {m_txtOEnd, QStringLiteral("O End")},
                                                      {m_txtVehPct, QStringLiteral("Pct Used")}};
    for (const auto& [box, hint] : hints)
        box->setPlaceholderText(hint);
    auto* vehicleEdits = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_txtVehicle, m_txtOBegin, m_txtOEnd, m_dpVehStart, m_dpVehEnd,
                                                      m_txtVehPct})
        vehicleEdits->addWidget(w);
    const QList<std::tuple<int, QString, QString>> vButtons{{2, QStringLiteral("ADD"), QStringLiteral("&Add")},
                                                           {3, QStringLiteral("DELETE"), QStringLiteral("D&elete")},
                                                           {4, QStringLiteral("UPDATE"), QStringLiteral("Upda&te")}};
    for (const auto& [index, tag, caption] : vButtons) {
        auto* b = new QPushButton(caption, fraInit);
        b->setObjectName(ArrayElementName(QStringLiteral("cmdVehicles"), index));
        SetTag(b, tag);
        connect(b, &QPushButton::clicked, this, [this, t = tag] { cmdVehicles_Click(t); });
        vehicleEdits->addWidget(b);
    }
    init->addWidget(new QLabel(QStringLiteral("Vehicles"), fraInit), 4, 0, 1, 2);
    init->addWidget(m_lstVehicles, 5, 0, 1, 2);
    init->addLayout(vehicleEdits, 6, 0, 1, 2);
    init->setColumnStretch(1, 2);

    auto* fraPreview = new QGroupBox(QStringLiteral("Preview"), this);
    fraPreview->setObjectName(QStringLiteral("fraPreview"));
    m_grdPreview = new FlexGrid(fraPreview);
    m_grdPreview->setObjectName(QStringLiteral("grdPreview"));
    (new QVBoxLayout(fraPreview))->addWidget(m_grdPreview);
    SetGridStyle(m_grdPreview);
    m_grdPreview->SetCols(7);
    m_grdPreview->SetRows(1);
    m_grdPreview->SetFixedRows(1);
    const QStringList headers{"Date", "Vehicle", "Begin", "End", "Mileage", "Destination", "Purpose"};
    for (int c = 0; c < headers.size(); ++c)
        m_grdPreview->SetTextMatrix(0, c, headers[c]);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraInit, 3);
    layout->addWidget(fraPreview, 2);
    resize(900, 700);
    PlaceNewWindow(this); // nothing of its place is kept: it opens centred over the mileage log

    ShareColumns(m_lstBuildings, {0.70, 0.28});
    ShareColumns(m_lstVehicles, {0.26, 0.12, 0.12, 0.18, 0.18, 0.12});
    // The boxes follow the highlight however it moves, so Update writes back the row they came from.
    OnHighlightChanged(m_lstBuildings, this, [this](QTreeWidgetItem* item) {
        if (item)
            lstBuildings_Click(item);
    });
    OnHighlightChanged(m_lstVehicles, this, [this](QTreeWidgetItem* item) {
        if (item)
            lstVehicles_Click(item);
    });
}

void frmMileageWiz::FillLists()
{
    const QDate start = m_dpStart->CurrentDate(), end = m_dpEnd->CurrentDate();
    m_lstTaxCategory->clear();
    for (const QString& category : WizardCategories(start, end))
        m_lstTaxCategory->addItem(category);
    m_lstTaxCategory->selectAll();
    m_lstVehicles->clear();
    const QStringList vehicles = WizardVehicles();
    for (const QString& name : vehicles)
        tickedItem(m_lstVehicles, {name, "1", "10000", db_DateText(start), db_DateText(end),
                                   EvenShareText(int(vehicles.size()))});
    m_lstBuildings->clear();
    for (const BuildingEntry& b : WizardBuildings(start, end))
        tickedItem(m_lstBuildings, {b.Address, b.Distance})->setData(0, IdRole, b.IdBuilding);
}

void frmMileageWiz::PreviewTrips()
{
    QStringList categories;
    for (QListWidgetItem* item : m_lstTaxCategory->selectedItems())
        categories << item->text();
    QList<VehicleEntry> vehicles;
    for (int i = 0; i < m_lstVehicles->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* v = m_lstVehicles->topLevelItem(i);
        if (v->checkState(0) == Qt::Checked)
            vehicles.append(MakeVehicleEntry(v->text(0), v->text(1), v->text(2), v->text(3), v->text(4), v->text(5)));
    }
    QList<BuildingEntry> buildings;
    for (int i = 0; i < m_lstBuildings->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* b = m_lstBuildings->topLevelItem(i);
        if (b->checkState(0) == Qt::Checked)
            buildings.append({b->data(0, IdRole).toInt(), b->text(0), b->text(1)});
    }
    const TripPreview preview = ::PreviewTrips(m_dpStart->CurrentDate(), m_dpEnd->CurrentDate(), categories, vehicles,
                                               buildings, VarianceFraction(m_txtBuildingVariance->text()));
    m_trips = preview.Trips;
    m_skipped = preview.Skipped;
    m_grdPreview->SetRows(1 + int(m_trips.size()));
    for (int i = 0; i < m_trips.size(); ++i) {
        const TripEntry& t = m_trips[i];
        const QStringList cells{t.Date, t.Vehicle, Format(t.Begin, kFormat), Format(t.End, kFormat),
                                Format(t.Mileage, kFormat), t.Destination, t.Purpose};
        for (int c = 0; c < cells.size(); ++c)
            m_grdPreview->SetTextMatrix(i + 1, c, cells[c]);
    }
    AutoSizeGridColumns(m_grdPreview, this, 1, 0, 1);
}

void frmMileageWiz::SubmitTrips()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TripSubmitResult result = ::SubmitTrips(m_trips);
    QApplication::restoreOverrideCursor();
    QString text = QString::number(result.Stored) + QStringLiteral(" new mileage records added.");
    if (result.Refused > 0)
        text += QStringLiteral("\n%1 could not be stored.").arg(result.Refused);
    if (m_skipped > 0)
        text += QStringLiteral("\n%1 trips were left out: no vehicle was in service on their day.").arg(m_skipped);
    ShowMessage(text, QStringLiteral("Mileage Results"), PromptKind::Information, this);
}

void frmMileageWiz::lstBuildings_Click(QTreeWidgetItem* item)
{
    m_txtAddress->setText(item->text(0));
    m_txtDistance->setText(item->text(1));
}

void frmMileageWiz::lstVehicles_Click(QTreeWidgetItem* item)
{
    m_txtVehicle->setText(item->text(0));
    m_txtOBegin->setText(item->text(1));
    m_txtOEnd->setText(item->text(2));
    m_dpVehStart->SetCurrentDate(db_ParseDate(item->text(3)));
    m_dpVehEnd->SetCurrentDate(db_ParseDate(item->text(4)));
    m_txtVehPct->setText(item->text(5));
}

void frmMileageWiz::cmdBuildings_Click(const QString& tag)
{
    QTreeWidgetItem* item = HighlightedItem(m_lstBuildings);
    if (!item)
        return;
    if (tag == QLatin1String("UPDATE")) {
        item->setText(0, m_txtAddress->text());
        item->setText(1, m_txtDistance->text());
    } else if (tag == QLatin1String("DELETE")) {
        delete item;
        m_lstBuildings->setCurrentItem(nullptr);
    }
}

void frmMileageWiz::writeVehicle(QTreeWidgetItem* item) const
{
    const QStringList texts{m_txtVehicle->text(), m_txtOBegin->text(), m_txtOEnd->text(), m_dpVehStart->DateText(),
                            m_dpVehEnd->DateText(), m_txtVehPct->text()};
    for (int c = 0; c < texts.size(); ++c)
        item->setText(c, texts[c]);
}

void frmMileageWiz::cmdVehicles_Click(const QString& tag)
{
    if (tag == QLatin1String("ADD")) {
        writeVehicle(tickedItem(m_lstVehicles, {}));
        return;
    }
    QTreeWidgetItem* item = HighlightedItem(m_lstVehicles);
    if (!item)
        return;
    if (tag == QLatin1String("UPDATE")) {
        writeVehicle(item);
    } else if (tag == QLatin1String("DELETE")) {
        delete item;
        m_lstVehicles->setCurrentItem(nullptr);
    }
}
