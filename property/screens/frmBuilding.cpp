// The building editor's window: the title frame with the unit selector, the six tabs with their
// frames and bound controls, the related-records panel and the menus.
#include "frmBuilding.h"

#include "EditorControls.h"
#include "HostedPanels.h"

#include "DatePicker.h"
#include "EditorControls.h"
#include "HostedPanels.h"
#include "PropertyControls.h"
#include "RecordTypes.h"
#include "RelatedDBm.h"
#include "SecretBox.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Lays the tab page out in two columns. The page is the widget its frames were made in, so no
// empty widget is left lying over the window (one at its top took the menu bar's clicks).
QWidget* page(QWidget* w, const QList<QWidget*>& left, const QList<QWidget*>& right)
{
    auto* layout = new QHBoxLayout(w);
    for (const auto* column : {&left, &right}) {
        auto* col = new QVBoxLayout;
        for (QWidget* part : *column)
            col->addWidget(part);
        col->addStretch(1);
        layout->addLayout(col, 1);
    }
    return w;
}

QPlainTextEdit* notes(QWidget* parent, int index, const QString& tag)
{
    auto* edit = TaggedControl<QPlainTextEdit>(parent, ArrayElementName(QStringLiteral("mtxt"), index), tag);
    edit->setTabChangesFocus(true);
    return edit;
}

QGroupBox* notesFrame(QWidget* parent, const QString& caption, int index, const QString& tag)
{
    auto* frame = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(notes(frame, index, tag));
    return frame;
}

// A panel that a later part of the program fills; until then it is an empty, disabled place.
QWidget* placeholder(QWidget* parent, const QString& name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setEnabled(false);
    return w;
}
} // namespace

QLineEdit* frmBuilding::box(QWidget* parent, int index, const QString& tag)
{
    return TaggedControl<QLineEdit>(parent, ArrayElementName(QStringLiteral("txt"), index), tag);
}

QCheckBox* frmBuilding::check(QWidget* parent, int index, const QString& tag, const QString& caption)
{
    auto* c = TaggedControl<QCheckBox>(parent, ArrayElementName(QStringLiteral("chk"), index), tag);
    c->setText(caption);
    return c;
}

QComboBox* frmBuilding::pickList(QWidget* parent, int index, const QString& tag)
{
    QComboBox* combo = TextCombo(parent, ArrayElementName(QStringLiteral("cboPL"), index), tag);
    AddPickListCombo(combo);
    return combo;
}

QComboBox* frmBuilding::accountCombo(QWidget* parent, int index, const QString& tag)
{
    const QString name = ArrayElementName(QStringLiteral("cboAccount"), index);
    // The elements that store the shown text take a name that is not an account.
    QComboBox* combo = tag.startsWith(QLatin1Char('_')) ? TextCombo(parent, name, tag)
                                                       : TaggedControl<QComboBox>(parent, name, tag);
    if (m_cboAccount.size() <= index)
        m_cboAccount.resize(index + 1);
    m_cboAccount[index] = combo;
    return combo;
}

QWidget* frmBuilding::buildTitle()
{
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("fraTitle"));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = TaggedControl<QLabel>(frame, QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title, 1);
    m_lblSelUnit = TaggedControl<QLabel>(frame, QStringLiteral("lblSelUnit"));
    m_lblSelUnit->setText(QStringLiteral("Select Unit:"));
    m_cboSelUnit = TaggedControl<QComboBox>(frame, QStringLiteral("cboSelUnit"));
    m_cboSelUnit->setMinimumContentsLength(12);
    layout->addWidget(m_lblSelUnit);
    layout->addWidget(m_cboSelUnit);
    layout->addWidget(check(frame, 12, QStringLiteral("*Unit.Hide"), QStringLiteral("Hide")));
    connect(m_cboSelUnit, &QComboBox::activated, this, &frmBuilding::unitPicked);
    return frame;
}

QWidget* frmBuilding::buildBuildingTab()
{
    auto* tab = new QWidget(this);
    QFormLayout* f = nullptr;
    QGroupBox* location = FormFrame(tab, QStringLiteral("Location"), f);
    m_txtAddress = TaggedControl<QLineEdit>(location, QStringLiteral("txtAddress"), QStringLiteral("_Building.Address"));
    m_txtCity = TaggedControl<QLineEdit>(location, QStringLiteral("txtCity"), QStringLiteral("_Building.City"));
    m_txtCounty = TaggedControl<QLineEdit>(location, QStringLiteral("txtCounty"), QStringLiteral("_Building.County"));
    m_txtState = TaggedControl<QLineEdit>(location, QStringLiteral("txtState"), QStringLiteral("_Building.State"));
    m_txtZip = TaggedControl<QLineEdit>(location, QStringLiteral("txtZip"), QStringLiteral("_Building.Zip"));
    m_txtTaxAccount = TaggedControl<QLineEdit>(location, QStringLiteral("txtTaxAccount"),
                                               QStringLiteral("_Building.TaxAccountNumber"));
    QAction* tax = m_txtTaxAccount->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                              QLineEdit::TrailingPosition);
    tax->setObjectName(QStringLiteral("cmdTaxAccount"));
    tax->setToolTip(QStringLiteral("Property tax page"));
    connect(tax, &QAction::triggered, this, &frmBuilding::openTaxPage);
    m_txtZip->installEventFilter(this);
    f->addRow(QStringLiteral("Address"), m_txtAddress);
    f->addRow(QStringLiteral("City"), m_txtCity);
    f->addRow(QStringLiteral("County"), m_txtCounty);
    f->addRow(QStringLiteral("State"), m_txtState);
    f->addRow(QStringLiteral("Zip"), m_txtZip);
    f->addRow(QStringLiteral("Tax Account"), m_txtTaxAccount);
    auto* legal = notes(location, 4, QStringLiteral("_Building.Legal"));
    legal->setMaximumHeight(legal->fontMetrics().height() * 3);
    f->addRow(QStringLiteral("Legal Description"), legal);
    f->addRow(QStringLiteral("Region"), pickList(location, 0, QStringLiteral("_Building.Region")));

    QGroupBox* land = FormFrame(tab, QStringLiteral("Land and Building"), f);
    f->addRow(QStringLiteral("Lot Size"), box(land, 13, QStringLiteral("_Building.LotSize")));
    f->addRow(QStringLiteral("Lot Type"), pickList(land, 1, QStringLiteral("_Building.PropDesc")));
    f->addRow(QStringLiteral("Zoning"), pickList(land, 3, QStringLiteral("_Building.Zoning")));
    f->addRow(QStringLiteral("Construction"), pickList(land, 4, QStringLiteral("_Building.Construction")));
    f->addRow(QStringLiteral("Story Height"), box(land, 7, QStringLiteral("#Building.StoryHeight")));
    f->addRow(QStringLiteral("Year Built"), box(land, 1, QStringLiteral("#Building.YearBuilt")));
    f->addRow(QStringLiteral("Key Type"), pickList(land, 5, QStringLiteral("_Building.KeyType")));
    f->addRow(QStringLiteral("Key Code"), box(land, 18, QStringLiteral("_Building.KeyCode")));

    auto* features = new QGroupBox(QStringLiteral("Features"), tab);
    auto* grid = new QGridLayout(features);
    const struct {
        const char* field;
        const char* caption;
    } featureBoxes[] = {{"Shed", "Storage Shed"}, {"Fence", "Land Fenced"},        {"Pool", "Pool"},
                        {"LawnIrrigation", "Lawn Irrigation"}, {"Deck", "Deck"}, {"Waterfront", "Waterfront"}};
    for (int i = 0; i < 6; ++i)
        grid->addWidget(check(features, i + 1, QStringLiteral("*Building.") + QLatin1String(featureBoxes[i].field),
                              QLatin1String(featureBoxes[i].caption)),
                        i / 2, i % 2);

    auto* general = new QWidget(tab);
    auto* g = new QFormLayout(general);
    g->setContentsMargins(0, 0, 0, 0);
    m_cboPropType = TextCombo(general, QStringLiteral("cboPropType"), QStringLiteral("_Building.PropType"));
    AddPickListCombo(m_cboPropType);
    g->addRow(QStringLiteral("Property Type:"), m_cboPropType);
    g->addRow(QString(), check(general, 0, QStringLiteral("*Building.Hide"), QStringLiteral("Hide Building")));

    return page(tab, {location}, {general, land, features,
                                   notesFrame(tab, QStringLiteral("Notes"), 1, QStringLiteral("_Building.Notes"))});
}

QWidget* frmBuilding::buildUnitTab()
{
    auto* tab = new QWidget(this);
    auto* number = new QWidget(tab);
    auto* n = new QFormLayout(number);
    n->setContentsMargins(0, 0, 0, 0);
    m_txtUnit = TaggedControl<QLineEdit>(number, QStringLiteral("txtUnit"), QStringLiteral("_Unit.Unit"));
    n->addRow(QStringLiteral("Unit #"), m_txtUnit);

    QFormLayout* f = nullptr;
    QGroupBox* details = FormFrame(tab, QStringLiteral("Unit Details"), f);
    m_cboUnitStatus = TaggedControl<QComboBox>(details, QStringLiteral("cboUnitStatus"), QStringLiteral("?Unit.Status"));
    f->addRow(QStringLiteral("Status"), m_cboUnitStatus);
    f->addRow(QStringLiteral("Alarm Code"), box(details, 40, QStringLiteral("_Unit.SecTenant")));
    f->addRow(QStringLiteral("Key Type"), pickList(details, 6, QStringLiteral("_Unit.KeyType")));
    f->addRow(QStringLiteral("Key Code"), box(details, 44, QStringLiteral("_Unit.KeyCode")));
    f->addRow(QStringLiteral("SQ Feet"), box(details, 14, QStringLiteral("_Unit.SqFt")));
    f->addRow(QStringLiteral("Faces"), pickList(details, 7, QStringLiteral("_Unit.Faces")));
    f->addRow(QStringLiteral("Garage"), box(details, 9, QStringLiteral("#Unit.Garage")));
    f->addRow(QStringLiteral("Bathrooms"), box(details, 10, QStringLiteral("#Unit.Bathrooms")));
    f->addRow(QStringLiteral("Bedrooms"), box(details, 11, QStringLiteral("#Unit.Bedrooms")));
    f->addRow(QStringLiteral("Market Rent"), box(details, 32, QStringLiteral("$Unit.Rent")));
    auto* checks = new QWidget(details);
    auto* grid = new QGridLayout(checks);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* field;
        const char* caption;
    } unitBoxes[] = {{"Split", "Split"},  {"Fireplace", "Fireplace"},         {"WDHookup", "W/D Hookup"},
                     {"Smoke", "Smoking Allowed"}, {"PetAllowed", "Pets Alowed"}};
    for (int i = 0; i < 5; ++i)
        grid->addWidget(check(checks, i + 7, QStringLiteral("*Unit.") + QLatin1String(unitBoxes[i].field),
                              QLatin1String(unitBoxes[i].caption)),
                        i / 2, i % 2);
    f->addRow(checks);

    // The deposit templates belong to the lease side, which registers their panel.
    auto* deposits = new QGroupBox(QStringLiteral("Deposits"), tab);
    auto* d = new QVBoxLayout(deposits);
    m_ucDeposits = CreatePanel(QStringLiteral("Deposits"), deposits);
    d->addWidget(m_ucDeposits ? static_cast<QWidget*>(m_ucDeposits) : placeholder(deposits, QStringLiteral("ucDeposits")));
    deposits->setEnabled(m_ucDeposits != nullptr);

    return page(tab, {number, details},
                {notesFrame(tab, QStringLiteral("Classified Ad"), 2, QStringLiteral("_Unit.Ad")),
                 notesFrame(tab, QStringLiteral("Notes"), 3, QStringLiteral("_Unit.Notes")), deposits});
}

QWidget* frmBuilding::buildFinancialTab()
{
    auto* tab = new QWidget(this);
    QFormLayout* f = nullptr;
    QGroupBox* purchase = FormFrame(tab, QStringLiteral("Purchase"), f);
    m_dpPurchDate = TaggedControl<DatePicker>(purchase, QStringLiteral("dpPurchDate"), QStringLiteral("@Building.PurchDate"));
    f->addRow(QStringLiteral("Purchase Date"), m_dpPurchDate);
    f->addRow(QStringLiteral("Purchase Price"), box(purchase, 17, QStringLiteral("$Building.PurchPrice")));
    f->addRow(QStringLiteral("Purchased From"), accountCombo(purchase, 0, QStringLiteral("_Building.PurchFrom")));
    f->addRow(QStringLiteral("Closing Agent"), accountCombo(purchase, 5, QStringLiteral("_Building.PurchAgent")));
    f->addRow(QString(), check(purchase, 14, QStringLiteral("*Building.PurchTitleIns"), QStringLiteral("Title Insurance")));

    QGroupBox* holding = FormFrame(tab, QStringLiteral("Holding"), f);
    m_txtMarketValue = TaggedControl<QLineEdit>(holding, QStringLiteral("txtMarketValue"), QStringLiteral("$Building.MktValue"));
    m_txtEquity = TaggedControl<QLineEdit>(holding, QStringLiteral("txtEquity"), QStringLiteral("$Building.Equity"));
    m_txtDeprBasis = TaggedControl<QLineEdit>(holding, QStringLiteral("txtDeprBasis"), QStringLiteral("$Building.DeprBasis"));
    m_cboDeprMethod = TaggedControl<QComboBox>(holding, QStringLiteral("cboDeprMethod"), QStringLiteral("?Building.DeprMethod"));
    m_txtDeprPeriod = TaggedControl<QLineEdit>(holding, QStringLiteral("txtDeprPeriod"), QStringLiteral("&Building.DeprPeriod"));
    f->addRow(QStringLiteral("Market Value"), m_txtMarketValue);
    f->addRow(QStringLiteral("Equity Amount"), m_txtEquity);
    f->addRow(QStringLiteral("Depr Basis"), m_txtDeprBasis);
    f->addRow(QStringLiteral("Depr Method"), m_cboDeprMethod);
    f->addRow(QStringLiteral("Depr Term"), m_txtDeprPeriod);
    auto* buttons = new QWidget(holding);
    auto* b = new QHBoxLayout(buttons);
    b->setContentsMargins(0, 0, 0, 0);
    b->addWidget(AddCommand(5, QStringLiteral("CALCEQUITY"), QStringLiteral("Recalculate E&quity")));
    b->addWidget(AddCommand(4, QStringLiteral("SHOWDEPR"), QStringLiteral("Show Depr &Schedule")));
    f->addRow(buttons);

    QGroupBox* sale = FormFrame(tab, QStringLiteral("Sale"), f);
    f->addRow(QStringLiteral("Sale Date"),
              TaggedControl<DatePicker>(sale, QStringLiteral("dpSaleDate"), QStringLiteral("@Building.SaleDate")));
    f->addRow(QStringLiteral("Sale Price"), box(sale, 19, QStringLiteral("$Building.SalePrice")));
    f->addRow(QStringLiteral("Sold To"), accountCombo(sale, 2, QStringLiteral("_Building.SoldTo")));
    f->addRow(QStringLiteral("Closing Agent"), accountCombo(sale, 1, QStringLiteral("_Building.CloseAgent")));
    f->addRow(QString(), check(sale, 15, QStringLiteral("*Building.SaleTitleIns"), QStringLiteral("Title Insurance")));

    QGroupBox* insurance = FormFrame(tab, QStringLiteral("Insurance"), f);
    m_cboInsurance = TaggedControl<QComboBox>(insurance, QStringLiteral("cboInsurance"), QStringLiteral("!Building.InsAccount"));
    f->addRow(QStringLiteral("Account"), m_cboInsurance);
    f->addRow(QStringLiteral("Policy Number"), box(insurance, 26, QStringLiteral("_Building.InsPolNum")));
    f->addRow(QStringLiteral("Renewal Date"),
              TaggedControl<DatePicker>(insurance, ArrayElementName(QStringLiteral("dp"), 0), QStringLiteral("@Building.InsNextDue")));
    f->addRow(QString(), check(insurance, 13, QStringLiteral("*Building.InsFlood"), QStringLiteral("Flood Insurance")));
    auto* insNotes = notes(insurance, 0, QStringLiteral("_Building.InsNotes"));
    insNotes->setMaximumHeight(insNotes->fontMetrics().height() * 4);
    f->addRow(QStringLiteral("Notes"), insNotes);

    return page(tab, {purchase, holding}, {sale, insurance});
}

QWidget* frmBuilding::buildServiceTab()
{
    auto* tab = new QWidget(this);
    QFormLayout* f = nullptr;
    QGroupBox* hoa = FormFrame(tab, QStringLiteral("Homeowners Association"), f);
    f->addRow(QStringLiteral("Account"), accountCombo(hoa, 3, QStringLiteral("!Building.HOAAccount")));
    f->addRow(QStringLiteral("Next Due"),
              TaggedControl<DatePicker>(hoa, ArrayElementName(QStringLiteral("dp"), 1), QStringLiteral("@Building.HOANextDue")));
    m_cboHOAFrequency = TaggedControl<QComboBox>(hoa, QStringLiteral("cboHOAFrequency"), QStringLiteral("?Building.HOAFrequency"));
    f->addRow(QStringLiteral("Payments Due"), m_cboHOAFrequency);
    f->addRow(QStringLiteral("Payment"), box(hoa, 27, QStringLiteral("$Building.HOAPayment")));

    QGroupBox* alarm = FormFrame(tab, QStringLiteral("Security Alarm"), f);
    f->addRow(QStringLiteral("Account"), accountCombo(alarm, 4, QStringLiteral("!Building.SecAccount")));
    f->addRow(QStringLiteral("Account #"), box(alarm, 28, QStringLiteral("_Building.SecAccountNumber")));
    QLineEdit* password = box(alarm, 31, QStringLiteral("_Building.SecPassword"));
    MakeSecretBox(password);
    f->addRow(QStringLiteral("Password"), password);
    f->addRow(QStringLiteral("Vendor Code"), box(alarm, 30, QStringLiteral("_Building.SecVendor")));
    QLineEdit* master = box(alarm, 29, QStringLiteral("_Building.SecMaster"));
    MakeSecretBox(master);
    f->addRow(QStringLiteral("Master Code"), master);

    auto* utilities = new QGroupBox(QStringLiteral("Utilities"), tab);
    auto* grid = new QGridLayout(utilities);
    grid->addWidget(new QLabel(QStringLiteral("Service Type"), utilities), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Account Number"), utilities), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Provider Account"), utilities), 0, 3);
    const struct {
        const char* caption;
        int pickIndex; // -1: no service type
        const char* typeField;
        int numberIndex;
        const char* field;
    } rows[] = {{"Electric", -1, "", 23, "Electric"}, {"Water", 8, "WaterSource", 22, "Water"},
                {"Sewage", 9, "SewageType", 21, "Sewage"},  {"Gas", 2, "GasType", 25, "Gas"},
                {"Cable", -1, "", 24, "Cable"},             {"Trash", -1, "", 0, "Trash"}};
    m_cboUtility.clear();
    for (int i = 0; i < 6; ++i) {
        const auto& r = rows[i];
        const QString field = QLatin1String(r.field);
        grid->addWidget(new QLabel(QLatin1String(r.caption), utilities), i + 1, 0);
        if (r.pickIndex >= 0) {
            QComboBox* type = pickList(utilities, r.pickIndex, QStringLiteral("_Building.") + QLatin1String(r.typeField));
            type->setMinimumContentsLength(10);
            grid->addWidget(type, i + 1, 1);
        }
        grid->addWidget(box(utilities, r.numberIndex, QStringLiteral("_Building.%1AccountNumber").arg(field)), i + 1, 2);
        auto* provider = TaggedControl<QComboBox>(utilities, ArrayElementName(QStringLiteral("cboUtility"), i),
                                                  QStringLiteral("!Building.%1Account").arg(field));
        m_cboUtility << provider;
        grid->addWidget(provider, i + 1, 3);
    }
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    return page(tab, {hoa, alarm}, {utilities});
}

void frmBuilding::buildMenus()
{
    QMenuBar* bar = BuildStandardMenus();
    // Every title and button of the window keeps an Alt key of its own.
    for (QMenu* menu : bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        if (menu->objectName() == QLatin1String("mnuActions"))
            menu->setTitle(QStringLiteral("Ac&tions"));
        else if (menu->objectName() == QLatin1String("mnuDocuments"))
            menu->setTitle(QStringLiteral("Doc&uments"));
    }
    if (auto* print = findChild<QAction*>(QStringLiteral("mnuPrint"))) {
        print->setObjectName(QStringLiteral("mnuPrintBuilding"));
        print->setText(QStringLiteral("Print &Building Record"));
        auto* unit = new QAction(QStringLiteral("Print Selected &Unit Record"), print->parent());
        unit->setObjectName(QStringLiteral("mnuPrintUnit"));
        unit->setEnabled(false);
        if (auto* file = qobject_cast<QMenu*>(print->parent()))
            file->insertAction(file->actions().value(file->actions().indexOf(print) + 1), unit);
    }
    // The base's report array serves the building; the unit's follows its own separator.
    if (auto* sep = findChild<QAction*>(QStringLiteral("mnuReportSep")))
        sep->setObjectName(QStringLiteral("mnuReportSepB"));
    if (auto* first = findChild<QAction*>(QStringLiteral("mnuReportItem_0")))
        first->setObjectName(QStringLiteral("mnuReportItemB_0"));
    if (auto* reports = findChild<QMenu*>(QStringLiteral("mnuReports"))) {
        reports->addSeparator()->setObjectName(QStringLiteral("mnuReportSepU"));
        QAction* unitFirst = reports->addAction(QString());
        unitFirst->setObjectName(QStringLiteral("mnuReportItemU_0"));
        unitFirst->setVisible(false);
    }
    ActionsMenu()->addSeparator();
    QAction* addUnit = ActionsMenu()->addAction(QStringLiteral("Add &Unit"));
    addUnit->setObjectName(QStringLiteral("mnuAddUnit"));
    connect(addUnit, &QAction::triggered, this, &frmBuilding::AddUnit);
    buildReportMenus();
}

frmBuilding::frmBuilding(QWidget* parent)
    : RecordEditor({QStringLiteral("frmBuilding"), dbType::Building, QStringLiteral("Building"),
                    QStringLiteral("IdBuilding"), QStringLiteral("Building")},
                   parent)
{
    SetAlwaysConfirmClose(true);
    SetDesignHeight(9472);
    buildMenus();
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildTitle());
    m_tab1 = new QTabWidget(body);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tab1->addTab(buildBuildingTab(), QStringLiteral("Building"));
    m_tab1->addTab(buildUnitTab(), QStringLiteral("Unit"));
    m_tab1->addTab(buildFinancialTab(), QStringLiteral("Financial"));
    m_tab1->addTab(buildServiceTab(), QStringLiteral("Service Accounts"));
    // The ledger's own library brings the panel; without it the tab stays empty and disabled.
    m_ucLedger = CreatePanel(QStringLiteral("General_Ledger"), m_tab1);
    if (m_ucLedger)
        m_ucLedger->setObjectName(QStringLiteral("ucLedger"));
    const int ledgerTab = m_tab1->addTab(m_ucLedger ? m_ucLedger : placeholder(m_tab1, QStringLiteral("ucLedger")),
                                         QStringLiteral("Ledger"));
    m_tab1->setTabEnabled(ledgerTab, m_ucLedger != nullptr);
    m_ucFOB = AddHostedPanelTab(m_tab1, QStringLiteral("FileObjects"), QStringLiteral("Files and Pictures"),
                                QStringLiteral("ucFOB"));
    if (m_ucFOB)
        SetTag(m_ucFOB, QStringLiteral("Building"));
    layout->addWidget(m_tab1, 3);
    m_ucRelatedDB = new RelatedDBm(body);
    layout->addWidget(m_ucRelatedDB, 1);
    SetBody(body);
    cmdAction(0)->setText(QStringLiteral("He&lp"));
    cmdAction(2)->setText(QStringLiteral("A&pply"));
    cmdAction(3)->setText(QStringLiteral("Cl&ose"));
    connect(m_tab1, &QTabWidget::currentChanged, this, &frmBuilding::tabChanged);
}
