#include "frmMileage.h"

#include "AllProg.h"
#include "Clock.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "Database.h"
#include "DatePicker.h"
#include "EditorControls.h"
#include "FlagScope.h"
#include "FlexGrid.h"
#include "Format.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "KeyFilter.h"
#include "MileageRecord.h"
#include "Preferences.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "Registry.h"
#include "ReportCatalog.h"
#include "ReportMenus.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"
#include "Shell.h"
#include "WindowPositions.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kViewDays = QStringLiteral("ViewMileageDays");
const QString kMoney = QStringLiteral("#,###.00;(#,###.00);0.00;0.00");
const QString kReading = QStringLiteral("#.0");
} // namespace

frmMileage::frmMileage(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmMileage"));
    setWindowTitle(QStringLiteral("Vehicle Mileage"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_grd = new FlexGrid(this);
    m_grd->setObjectName(QStringLiteral("grd"));
    m_grd->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* fraCmd = new QWidget(this);
    auto* commands = new QHBoxLayout(fraCmd);
    const QList<std::tuple<int, QString, QString>> buttons{
        {0, QStringLiteral("HELP"), QStringLiteral("Hel&p")},
        {4, QStringLiteral("ADD"), QStringLiteral("A&dd")},
        {5, QStringLiteral("DELETE"), QStringLiteral("D&elete")},
        {3, QStringLiteral("CLOSE"), QStringLiteral("&Close")}};
    for (const auto& [index, tag, caption] : buttons) {
        auto* b = new QPushButton(caption, fraCmd);
        b->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), index));
        SetTag(b, tag);
        connect(b, &QPushButton::clicked, this, [this, t = tag] { cmdAction_Click(t); });
        if (index == 3)
            commands->addStretch();
        commands->addWidget(b);
        m_cmdAction[index] = b;
    }

    buildMenus();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(findChild<QMenuBar*>());
    layout->addWidget(buildViewBar());
    layout->addWidget(buildEntryFields());
    layout->addWidget(m_grd, 1);
    layout->addWidget(fraCmd);
    SetLeastSize(this, 9795, 6525);
    resize(minimumSize());

    // Opening: place, view choices, pick lists, buildings, the list.
    RestoreFormPosition(this);
    {
        FlagScope loading(m_loading);
        const int days = RegGetDword(RegKey::Preferences, kViewDays, 90);
        const QList<QPair<QString, int>> ranges{
            {QStringLiteral("Last 30 days"), 30}, {QStringLiteral("Last 60 days"), 60},
            {QStringLiteral("Last 90 days"), 90}, {QStringLiteral("Last 180 days"), 180},
            {QStringLiteral("Last Year"), 365},   {QStringLiteral("Last 2 Years"), 731},
            {QStringLiteral("All"), 0}};
        for (const auto& [text, value] : ranges)
            m_cboDays->addItem(text, value);
        SelectByItemData(m_cboDays, days, true);
        m_lastDays = m_cboDays->currentIndex();
        AddCommaItems(m_cboFilter, QStringLiteral("None,Vehicle,Building"));
        m_cboFilter->setCurrentIndex(0);
        m_lastFilter = 0;
        m_cboFilterItem->addItem(QStringLiteral("All"), 0);
        m_cboFilterItem->setCurrentIndex(0);
        m_lastFilterItem = 0;
        LoadPickList(m_cboVehicle);
        LoadPickList(m_cboDestination);
        FillComboByType(dbType::Building, m_cboBuilding, 0, true, false);
        SetGridStyle(m_grd);
        m_grd->SetSelectRows(true);
        LoadList();
        EnableEntryFields(false);
    }
    InstallKeyFilters(this);
    connect(m_grd, &FlexGrid::SelectedRowChanged, this, &frmMileage::currentCellChanged);
    connect(m_grd, &QWidget::customContextMenuRequested, this,
            [this] { findChild<QMenu*>(QStringLiteral("mnuActions"))->popup(QCursor::pos()); });
}

void frmMileage::buildMenus()
{
    auto* bar = new QMenuBar(this);
    const auto item = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // The mileage form's printable report and its reports, from the catalogue, for the entry shown.
    m_mnuPrint = item(file, "mnuPrint", QStringLiteral("&Print Record"), [] {});
    m_mnuPrint->setEnabled(false);
    item(file, "mnuClose", QStringLiteral("C&lose"), [this] { close(); });
    QMenu* actions = bar->addMenu(QStringLiteral("&Actions"));
    actions->setObjectName(QStringLiteral("mnuActions"));
    item(actions, "mnuAddNew", QStringLiteral("&Add New"), [this] { AddEntry(false); });
    m_mnuCopy = item(actions, "mnuCopyToNew", QStringLiteral("&Copy to New"), [this] { AddEntry(true); });
    m_mnuDelete = item(actions, "mnuDelete", QStringLiteral("&Delete"), [this] { DeleteEntry(); });
    QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    item(reports, "mnuViewAllReports", QStringLiteral("View &All Reports"),
         [] { OpenScreen(QStringLiteral("frmReports")); });
    reports->addSeparator()->setObjectName(QStringLiteral("mnuReportSep"));
    reports->addAction(QString())->setObjectName(QStringLiteral("mnuReportItem_0"));
    if (Reports().runReportFor)
        BuildReportMenu(this, MileageFormCode);
    else
        findChild<QAction*>(QStringLiteral("mnuReportItem_0"))->setVisible(false);
    const auto run = [this](QAction* action) {
        const int index = ReportMenuTag(action);
        if (index > 0 && Reports().runReportFor)
            Reports().runReportFor(m_currentId, index);
    };
    connect(file, &QMenu::triggered, this, run);
    connect(reports, &QMenu::triggered, this, run);
    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    item(tools, "mnuMileageWizard", QStringLiteral("Mileage &Wizard"),
         [] { OpenScreen(QStringLiteral("frmMileageWiz")); });
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    item(help, "mnuTopicHelp", QStringLiteral("&Topic Help"), [this] { HelpTopic(this, HelpContextId); });
    item(help, "mnuContents", QStringLiteral("&Contents"), [] { HelpContents(); });
    item(help, "mnuSearch", QStringLiteral("&Search"), [] { HelpSearch(); });
}

QWidget* frmMileage::buildViewBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("fraTitle"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_cboDays = new QComboBox(bar);
    m_cboDays->setObjectName(QStringLiteral("cboDays"));
    m_cboFilter = new QComboBox(bar);
    m_cboFilter->setObjectName(QStringLiteral("cboFilter"));
    m_cboFilterItem = new QComboBox(bar);
    m_cboFilterItem->setObjectName(QStringLiteral("cboFilterItem"));
    m_cboFilterItem->setMinimumContentsLength(20);
    const auto add = [&](const QString& text, QWidget* w) {
        auto* l = new QLabel(text, bar);
        l->setBuddy(w);
        row->addWidget(l);
        row->addWidget(w);
    };
    add(QStringLiteral("&View:"), m_cboDays);
    add(QStringLiteral("F&ilter:"), m_cboFilter);
    add(QStringLiteral("="), m_cboFilterItem);
    row->addStretch();
    connect(m_cboDays, &QComboBox::currentIndexChanged, this, &frmMileage::cboDays_Click);
    connect(m_cboFilter, &QComboBox::currentIndexChanged, this, &frmMileage::cboFilter_Click);
    connect(m_cboFilterItem, &QComboBox::currentIndexChanged, this, &frmMileage::cboFilterItem_Click);
    return bar;
}

QWidget* frmMileage::buildEntryFields()
{
    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto box = [fields](const char* name, const char* tag) {
        return BindControl(new QLineEdit(fields), QString::fromLatin1(name), QString::fromLatin1(tag));
    };
    const auto combo = [fields](const char* name, const char* tag) {
        auto* c = BindControl(new QComboBox(fields), QString::fromLatin1(name), QString::fromLatin1(tag));
        c->setEditable(true);
        c->setCompleter(nullptr);
        return c;
    };
    m_dpEntryDate = BindControl(new DatePicker(fields), QStringLiteral("dpEntryDate"), QStringLiteral("@EntryDate"));
    m_dpEntryDate->SetAllowEmpty(false);
    m_cboVehicle = combo("cboVehicle", "_Vehicle");
    m_cboDestination = combo("cboDestination", "_Destination");
    m_cboBuilding = BindControl(new QComboBox(fields), QStringLiteral("cboBuilding"), QStringLiteral("!IdBuilding"));
    m_txtOBegin = box("txtOBegin", "#OBegin");
    m_txtOEnd = box("txtOEnd", "#OEnd");
    m_txtMileage = box("txtMileage", "#Mileage");
    m_txtMileage->setAlignment(Qt::AlignRight);
    m_txtMileage->setMaxLength(10);
    m_txtMileage->setProperty("required", true);
    // The small button inside the miles box offers the difference of the readings.
    auto* miles = new QToolButton(m_txtMileage);
    miles->setObjectName(QStringLiteral("cmdMiles"));
    miles->setText(QStringLiteral("c"));
    miles->setToolTip(QStringLiteral("Miles from the odometer readings"));
    miles->setCursor(Qt::ArrowCursor);
    miles->setFocusPolicy(Qt::NoFocus);
    auto* inside = new QHBoxLayout(m_txtMileage);
    inside->setContentsMargins(1, 1, 1, 1);
    inside->addWidget(miles, 0, Qt::AlignLeft);
    inside->addStretch();
    m_txtMileage->setTextMargins(miles->sizeHint().width() + 2, 0, 0, 0);
    connect(miles, &QToolButton::clicked, this, &frmMileage::cmdMiles_Click);
    m_txtPurpose = box("txtPurpose", "_Purpose");
    m_txtMeal = box("txtMeal", "#Meal");
    int row = 0;
    const auto add = [&](int column, const QString& label, QWidget* w) {
        auto* l = new QLabel(label, fields);
        l->setBuddy(w);
        grid->addWidget(l, row, column * 2);
        grid->addWidget(w, row, column * 2 + 1);
        if (column == 1)
            ++row;
    };
    add(0, QStringLiteral("Entr&y Date"), m_dpEntryDate);
    add(1, QStringLiteral("Vehic&le"), m_cboVehicle);
    add(0, QStringLiteral("Odometer &Start"), m_txtOBegin);
    add(1, QStringLiteral("Destinati&on"), m_cboDestination);
    add(0, QStringLiteral("Odometer E&nd"), m_txtOEnd);
    add(1, QStringLiteral("&Building"), m_cboBuilding);
    add(0, QStringLiteral("&Miles Travelled"), m_txtMileage);
    add(1, QStringLiteral("P&urpose"), m_txtPurpose);
    add(0, QStringLiteral("Meal E&xpense"), m_txtMeal);
    grid->setColumnStretch(3, 1);

    for (QLineEdit* b : {m_txtOBegin, m_txtOEnd, m_txtMileage, m_txtPurpose, m_txtMeal})
        connect(b, &QLineEdit::textEdited, this, &frmMileage::setDirty);
    for (QComboBox* c : {m_cboVehicle, m_cboDestination})
        connect(c, &QComboBox::editTextChanged, this, &frmMileage::setDirty);
    connect(m_cboBuilding, &QComboBox::activated, this, &frmMileage::setDirty);
    connect(m_dpEntryDate, &DatePicker::CurrentDateChanged, this, &frmMileage::setDirty);
    return fields;
}

void frmMileage::setDirty()
{
    if (!m_loading)
        m_dirty = true;
}

void frmMileage::Setup(int IdMileage)
{
    if (IdMileage != 0) {
        m_currentId = IdMileage;
        LoadList();
        ShowEntry();
    }
    show();
    raise();
    activateWindow();
}

void frmMileage::NotifyUpdate(int dbType, int, int)
{
    if (dbType == dbType::Mileage)
        LoadList();
}

void frmMileage::LoadList()
{
    FlagScope loading(m_loading);
    const int days = m_cboDays->currentIndex() >= 0 ? m_cboDays->currentData().toInt() : 0;
    const QDate start = days != 0 ? Clock::today().addDays(-days) : QDate(1899, 12, 30);
    QString sql = QStringLiteral("SELECT IdMileage, DateValue(EntryDate) AS [Entry Date], "
                                 "Vehicle, OBegin AS [Begin], OEnd AS [End], "
                                 "Mileage, Destination, Purpose, Meal "
                                 "FROM Mileage WHERE (DateValue(EntryDate) >= ?) ");
    DbParams params{db_SqlDate(start)};
    const QString kind = m_cboFilter->currentText();
    if (m_cboFilterItem->currentIndex() > 0 && m_cboFilterItem->currentText() != QLatin1String("All")) {
        if (kind == QLatin1String("Vehicle")) {
            sql += QStringLiteral("AND (Vehicle = ?) ");
            params.push_back(m_cboFilterItem->currentText());
        } else if (kind == QLatin1String("Building") && m_cboFilterItem->currentData().toInt() != 0) {
            sql += QStringLiteral("AND (IdBuilding = ?) ");
            params.push_back(m_cboFilterItem->currentData().toInt());
        }
    }
    sql += QStringLiteral("ORDER BY DateValue(EntryDate) DESC ");
    RecordsetPtr rs = db_OpenRecordset(sql, params);
    m_grd->SetRedraw(false);
    if (rs) {
        LoadGridFromRecordset(m_grd, *rs, true);
    } else {
        m_grd->SetRows(2);
        m_grd->Clear();
    }
    FitGridColumnsByLength(m_grd, 1, 0);
    m_grd->SetRedraw(true);
    m_grd->clearSelection();
    if (m_currentId != 0) {
        for (int row = m_grd->FixedRows(); row < m_grd->Rows(); ++row) {
            if (m_grd->TextMatrix(row, 0).toInt() == m_currentId) {
                m_grd->SetRow(row);
                m_grd->SetCol(0);
                m_grd->scrollTo(m_grd->currentIndex());
                break;
            }
        }
    }
}

void frmMileage::currentCellChanged()
{
    if (m_loading)
        return;
    // Only a highlighted row chooses a trip; without one the fields stay as they are.
    const int row = m_grd->SelectedRow();
    if (row < m_grd->FixedRows())
        return;
    m_currentId = m_grd->TextMatrix(row, 0).toInt();
    ShowEntry();
}

bool frmMileage::PendingEditsReadable()
{
    if (m_loadedId == 0 || !m_dirty)
        return true;
    QStringList unreadable;
    const QList<std::pair<QLineEdit*, QString>> readings{{m_txtOBegin, QStringLiteral("Odometer Start")},
                                                         {m_txtOEnd, QStringLiteral("Odometer End")},
                                                         {m_txtMileage, QStringLiteral("Miles Travelled")}};
    for (const auto& [box, label] : readings)
        if (!IsNumericText(box->text()))
            unreadable << label;
    if (unreadable.isEmpty())
        return true;
    // A pasted text the key filter could not stop: say so and keep the row shown with its edits.
    ShowMessage(QStringLiteral("These fields do not hold a number: %1.").arg(unreadable.join(QStringLiteral(", "))),
                QStringLiteral("Vehicle Mileage"), PromptKind::Information, this);
    return false;
}

void frmMileage::ShowEntry()
{
    if (!PendingEditsReadable()) {
        m_currentId = m_loadedId;
        LoadList();
        return;
    }
    if (SaveEntry())
        LoadList();
    FlagScope loading(m_loading);
    const std::optional<MileageRow> row = LoadMileageRow(m_currentId);
    if (!row) {
        // No trip behind the row (the empty list's blank line, or one deleted elsewhere): nothing
        // typed could be written anywhere, so the fields stay closed.
        EnableEntryFields(false);
        m_currentId = 0;
        m_loadedId = 0;
        m_dirty = false;
        return;
    }
    m_dpEntryDate->SetCurrentDate(row->EntryDate);
    m_cboVehicle->setEditText(row->Vehicle);
    m_txtOBegin->setText(Format(row->oBegin, kReading));
    m_cboDestination->setEditText(row->Destination);
    m_txtOEnd->setText(Format(row->oEnd, kReading));
    SelectByItemData(m_cboBuilding, row->IdBuilding, true);
    m_txtMileage->setText(Format(row->Mileage, kReading));
    m_txtPurpose->setText(row->Purpose);
    m_txtMeal->setText(Format(row->Meal, kMoney));
    EnableEntryFields(true);
    m_loadedId = m_currentId;
    m_dirty = false;
}

bool frmMileage::SaveEntry()
{
    bool saved = false;
    if (m_loadedId != 0 && m_dirty) {
        if (std::optional<MileageRow> row = LoadMileageRow(m_loadedId)) {
            row->EntryDate = m_dpEntryDate->CurrentDate();
            row->Vehicle = m_cboVehicle->currentText();
            row->oBegin = NumOrZeroLng(m_txtOBegin->text());
            row->oEnd = NumOrZeroLng(m_txtOEnd->text());
            row->Mileage = NumOrZeroLng(m_txtMileage->text());
            row->Destination = m_cboDestination->currentText();
            row->IdBuilding = GetSelectedItemData(m_cboBuilding);
            row->Purpose = m_txtPurpose->text();
            row->Meal = SafeCCur(m_txtMeal->text());
            QString why;
            saved = SaveMileageRow(*row, &why);
            if (!saved)
                ShowMessage(QStringLiteral("The mileage entry could not be saved.\n\n") + why,
                            QStringLiteral("Vehicle Mileage"), PromptKind::Critical, this);
        }
    }
    SavePickList(m_cboVehicle);
    SavePickList(m_cboDestination);
    return saved;
}

void frmMileage::AddEntry(bool Copy)
{
    if (!PendingEditsReadable())
        return;
    const int previous = m_currentId;
    MileageRow row;
    row.EntryDate = Clock::today();
    row.idUser = UserId;
    if (Copy && previous != 0) {
        if (const std::optional<MileageRow> from = LoadMileageRow(previous)) {
            row.EntryDate = from->EntryDate;
            row.Vehicle = from->Vehicle;
            row.Destination = from->Destination;
            row.Purpose = from->Purpose;
            row.Meal = from->Meal;
            row.IdWorkOrder = from->IdWorkOrder;
            row.IdBuilding = from->IdBuilding;
            row.oBegin = from->oEnd;
        }
    }
    QString why;
    if (!SaveMileageRow(row, &why)) {
        ShowMessage(QStringLiteral("The mileage entry could not be added.\n\n") + why,
                    QStringLiteral("Vehicle Mileage"), PromptKind::Critical, this);
        return;
    }
    m_currentId = row.IdMileage;
    LoadList();
    ShowEntry();
    m_dpEntryDate->setFocus();
}

void frmMileage::DeleteEntry()
{
    if (m_currentId == 0)
        return;
    if (ConfirmDelete && !AskYesNo(QStringLiteral("Delete selected Mileage entry?"), QStringLiteral("Confirm Delete"),
                                   true, this))
        return;
    if (!db_Execute(QStringLiteral("DELETE FROM Mileage WHERE IdMileage = ?"), {m_currentId}))
        return;
    m_currentId = 0;
    m_loadedId = 0;
    EnableEntryFields(false);
    LoadList();
}

void frmMileage::EnableEntryFields(bool Enable)
{
    m_mnuCopy->setEnabled(Enable);
    m_mnuDelete->setEnabled(Enable);
    for (QWidget* w : std::initializer_list<QWidget*>{m_dpEntryDate, m_cboVehicle, m_cboDestination, m_cboBuilding,
                                                      m_txtOBegin, m_txtOEnd, m_txtMileage, m_txtMeal, m_txtPurpose,
                                                      m_cmdAction[5]})
        w->setEnabled(Enable);
}

void frmMileage::cmdAction_Click(const QString& tag)
{
    if (tag == QLatin1String("ADD"))
        AddEntry(false);
    else if (tag == QLatin1String("DELETE"))
        DeleteEntry();
    else if (tag == QLatin1String("HELP"))
        HelpTopic(this, HelpContextId);
    else if (tag == QLatin1String("CLOSE"))
        close();
}

void frmMileage::cboDays_Click()
{
    if (m_loading || m_cboDays->currentIndex() == m_lastDays)
        return;
    m_lastDays = m_cboDays->currentIndex();
    LoadList();
}

void frmMileage::cboFilter_Click()
{
    if (m_loading || m_cboFilter->currentIndex() == m_lastFilter)
        return;
    {
        FlagScope loading(m_loading);
        m_cboFilterItem->clear();
        m_cboFilterItem->addItem(QStringLiteral("All"), 0);
        const QString kind = m_cboFilter->currentText();
        QString sql;
        if (kind == QLatin1String("Vehicle"))
            sql = QStringLiteral("SELECT DISTINCT Vehicle AS [Description], 0 AS [ID] FROM Mileage");
        else if (kind == QLatin1String("Building"))
            sql = QStringLiteral("SELECT DISTINCT Address AS [Description], IdBuilding AS [ID] FROM Building");
        if (!sql.isEmpty()) {
            RecordsetPtr rs = db_OpenRecordset(sql);
            for (; rs && !rs->IsEOF(); rs->MoveNext())
                m_cboFilterItem->addItem(rs->field(0).toString(), rs->field(1).toInt());
        }
        m_cboFilterItem->setCurrentIndex(0);
    }
    m_lastFilter = m_cboFilter->currentIndex();
    m_lastFilterItem = 0;
    LoadList();
}

void frmMileage::cboFilterItem_Click()
{
    if (m_loading || m_cboFilterItem->currentIndex() == m_lastFilterItem)
        return;
    m_lastFilterItem = m_cboFilterItem->currentIndex();
    LoadList();
}

void frmMileage::cmdMiles_Click()
{
    const float miles = NumOrZeroSng(m_txtOEnd->text()) - NumOrZeroSng(m_txtOBegin->text());
    m_txtMileage->setText(Format(double(miles), kReading));
    setDirty();
}

void frmMileage::closeEvent(QCloseEvent* event)
{
    if (!PendingEditsReadable()) {
        event->ignore();
        return;
    }
    RegSetDword(RegKey::Preferences, kViewDays, m_cboDays->currentIndex() >= 0 ? m_cboDays->currentData().toInt() : 0);
    SaveEntry();
    SaveFormPosition(this);
    event->accept();
}
