// The building editor's units, tabs, panels and commands: the unit selector, adding units and
// converting a single-unit building, the related-records panel, change notices, the equity and
// depreciation commands, the ZIP lookup and the property-tax page.
#include "frmBuilding.h"

#include "AllProg.h"
#include "BuildingEquity.h"
#include "ComboRoutines.h"
#include "Database.h"
#include "DatePicker.h"
#include "FieldBinding.h"
#include "Format.h"
#include "HostedPanels.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "References.h"
#include "RelatedDBm.h"
#include "ScreenRegistry.h"
#include "UnitRecords.h"
#include "WindowUtils.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
const QString kDepreciationScreen = QStringLiteral("frmDepreciation");
} // namespace

void frmBuilding::RefreshState()
{
    m_ucRelatedDB->SetdbType(RelatedType);
    m_ucRelatedDB->SetId(RelatedType == dbType::Building ? lIdBuilding : lIdUnit);
    m_ucRelatedDB->Refresh();
    if (m_ucLedger) {
        m_ucLedger->SetRecord(dbType::Building, lIdBuilding);
        m_ucLedger->SetRecord(dbType::Unit, lIdUnit);
        m_ucLedger->Refresh();
    }
    if (m_ucDeposits) {
        m_ucDeposits->SetRecord(dbType::Building, lIdBuilding);
        m_ucDeposits->SetRecord(dbType::Unit, lIdUnit);
        m_ucDeposits->Refresh();
    }
    // The files panel always shows the building's own files, also while a unit is shown.
    if (m_ucFOB) {
        m_ucFOB->SetRecord(dbType::Building, lIdBuilding);
        m_ucFOB->Refresh();
    }
    // The depreciation schedule arrives with the mortgage screens.
    if (QPushButton* depr = cmdAction(4))
        depr->setEnabled(HasScreen(kDepreciationScreen));
    RecordEditor::RefreshState();
}

void frmBuilding::tabChanged(int index)
{
    if (index == m_lastTab)
        return;
    m_lastTab = index;
    const bool unit = m_tab1->tabText(index) == QLatin1String("Unit");
    m_ucRelatedDB->SetdbType(unit ? dbType::Unit : dbType::Building);
    m_ucRelatedDB->SetId(unit ? lIdUnit : lIdBuilding);
    RelatedType = m_ucRelatedDB->dbType();
}

void frmBuilding::unitPicked(int)
{
    const int id = GetSelectedItemData(m_cboSelUnit);
    if (id != 0 && id != lIdUnit)
        ShowUnit(id);
}

void frmBuilding::ShowUnit(int IdUnit)
{
    SaveUnit();
    loadUnitRow(IdUnit);
    lIdUnit = IdUnit;
    fillUnitSelector();
    if (RelatedType == dbType::Unit)
        m_ucRelatedDB->SetId(IdUnit);
    followUnit();
}

void frmBuilding::followUnit()
{
    for (HostedPanel* panel : {m_ucLedger, m_ucDeposits}) {
        if (panel) {
            panel->SetRecord(dbType::Unit, lIdUnit);
            panel->Refresh();
        }
    }
}

void frmBuilding::AddUnit()
{
    if (IsMulti) {
        if (m_txtUnit->text().trimmed().isEmpty())
            ShowMessage(QStringLiteral("No unit number specified. When adding additional units to a building a unit "
                                       "number should be assigned\r\nto each unit for ease of management. You may "
                                       "continue without assigning a unit number and return later\r\nto fill this in."),
                        QStringLiteral("Unit Number Missing"), PromptKind::Information, this);
        MakeNewUnit();
        return;
    }
    const PromptAnswer answer = Prompt(
        {PromptKind::Information, PromptButtons::YesNo, QStringLiteral("Continue?"),
         QStringLiteral("To add an additional unit this property will convert to a multi unit building. Please read "
                        "the help file\r\nsection explaining how these are handled differently so you can understand "
                        "how to correctly manage these\r\ntypes of properties within Moravex.\r\n\r\nDo you wish to "
                        "continue?"),
         PromptAnswer::No, this});
    if (answer != PromptAnswer::Yes)
        return;
    if (saveRecord(true)) {
        // What the reload shows is what was just stored.
        LoadRecord();
        ClearDirty();
        RefreshState();
    }
}

void frmBuilding::MakeNewUnit()
{
    SaveUnit();
    const int id = AddDefaultUnit(lIdBuilding);
    if (id == 0) {
        ShowMessage(QStringLiteral("The database refused the new unit; nothing was added.\n\n") + db_LastError(),
                    QStringLiteral("Whoa!"), PromptKind::Critical, this);
        return;
    }
    lIdUnit = id;
    loadUnitRow(id);
    fillUnitSelector();
    // The ledger and the deposits follow the new unit; the related records keep their target.
    followUnit();
}

void frmBuilding::OnNotifyUpdate(int type, int Action, int Id)
{
    switch (type) {
    case dbType::Account:
        Load_Combos();
        break;
    case dbType::Lease:
    case dbType::Mortgage:
    case dbType::Appliance:
    case dbType::Room:
    case dbType::Owner:
    case dbType::Manager:
    case dbType::Content:
    case dbType::ServiceContract:
        m_ucRelatedDB->Refresh();
        break;
    case dbType::FileObject:
        if (m_ucFOB)
            m_ucFOB->Refresh();
        break;
    default:
        // The screen's own saves (28, 29) change nothing here; the panels hear the rest below.
        break;
    }
    if (m_ucLedger)
        m_ucLedger->NotifyUpdate(type, Action, Id);
    if (m_ucDeposits)
        m_ucDeposits->NotifyUpdate(type, Action, Id);
}

bool frmBuilding::OnCommand(const QString& tag)
{
    if (tag == QLatin1String("CALCEQUITY")) {
        CalcEquity();
        return true;
    }
    if (tag == QLatin1String("SHOWDEPR")) {
        ShowDepreciation();
        return true;
    }
    return false;
}

void frmBuilding::CalcEquity()
{
    double marketValue = NumOrZeroDbl(m_txtMarketValue->text());
    const Currency equity = Currency::fromDouble(CalcBuildingEquity(lIdBuilding, marketValue));
    m_txtEquity->setText(Format(equity, QStringLiteral("#,###.00;(#,###.00);0.00;0.00")));
}

void frmBuilding::ShowDepreciation()
{
    const double term = NumOrZeroDbl(m_txtDeprPeriod->text());
    const Currency basis = SafeCCur(m_txtDeprBasis->text());
    if (basis <= Currency()) {
        ShowMessage(QStringLiteral("Depreciation basis must be greater than 0."), QStringLiteral("Error"),
                    PromptKind::Information, this);
        return;
    }
    if (term <= 0) {
        ShowMessage(QStringLiteral("Depreciation term must be greater than 0."), QStringLiteral("Error"),
                    PromptKind::Information, this);
        return;
    }
    const QString tag = QStringLiteral("d") + QString::number(lIdBuilding);
    if (ActivateOpenForm(tag))
        return;
    OpenScreen(kDepreciationScreen, {tag, m_dpPurchDate->DateText(), QVariant::fromValue(basis),
                                     QStringLiteral("Straight Line"), m_txtAddress->text(), term});
}

void frmBuilding::zipLeft()
{
    QString city, state, county;
    LookupZip(m_txtZip->text(), city, state, county);
    // Only empty boxes take what was found; a box holding anything, blanks too, keeps it.
    const auto fill = [](QLineEdit* box, const QString& value) {
        if (box->text().isEmpty() && !value.isEmpty())
            box->setText(value);
    };
    fill(m_txtCity, city);
    fill(m_txtCounty, county);
    fill(m_txtState, state);
}

void frmBuilding::openTaxPage()
{
    OpenTaxUrl(m_txtTaxAccount->text().trimmed(), m_txtCounty->text().trimmed(), m_txtState->text().trimmed());
}

bool frmBuilding::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtZip && event->type() == QEvent::FocusOut)
        zipLeft();
    return RecordEditor::eventFilter(watched, event);
}
