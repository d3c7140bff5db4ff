#include "frmTransaction.h"

#include "AllProg.h"
#include "AutoEvents.h"
#include "Clock.h"
#include "ComboByType.h"
#include "ComboRoutines.h"
#include "Database.h"
#include "DatePicker.h"
#include "EditorControls.h"
#include "FieldBinding.h"
#include "Format.h"
#include "ModalWindows.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "RentLog.h"
#include "TransactionEntry.h"
#include "WindowPositions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kNoCategory = QStringLiteral("No Category Selected");

QComboBox* combo(QWidget* parent, const char* name, const char* tag)
{
    auto* box = BindControl(new QComboBox(parent), QString::fromLatin1(name), QString::fromLatin1(tag));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(18);
    return box;
}

QComboBox* partyBox(QWidget* parent, const char* name, const char* tag)
{
    QComboBox* box = combo(parent, name, tag);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->lineEdit()->setMaxLength(50);
    return box;
}

void fillTypes(QComboBox* box, int selected)
{
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(QStringLiteral("Account"), 1);
    box->addItem(QStringLiteral("Tenant"), 5);
    SelectByItemData(box, selected, true);
}

// A party's id: the chosen entry's, 0 for a text typed freely.
int partyId(const QComboBox* box)
{
    const int index = SelectedIndex(box);
    return index >= 0 ? box->itemData(index).toInt() : 0;
}

void addLabel(QGridLayout* grid, QWidget* parent, const QString& caption, QWidget* buddy, int row, int col)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    grid->addWidget(label, row, col);
}
} // namespace

frmTransaction::Presets frmTransaction::PresetsFromArguments(const QVariantList& args)
{
    const auto i = [&args](int n) { return args.value(n).toInt(); };
    Presets p;
    p.FromType = i(1);
    p.FromId = i(2);
    p.ToType = i(3);
    p.ToId = i(4);
    p.CategoryPipeIEN = args.value(5).toString();
    p.Amount = SafeCCur(args.value(6).toString());
    p.Description = args.value(7).toString();
    p.IdLease = i(8);
    p.IdTenant = i(9);
    p.IdBuilding = i(10);
    p.IdUnit = i(11);
    p.IdMortgage = i(12);
    p.IdWorkOrder = i(13);
    p.Modality = i(14);
    p.IdCopyFrom = i(15);
    p.Class = i(16);
    p.Flags = i(17);
    return p;
}

frmTransaction::frmTransaction(QWidget* parent)
    : RecordEditor({QStringLiteral("frmTransaction"), dbType::Transaction, QStringLiteral("Transactions"),
                    QStringLiteral("IdTransaction"), QStringLiteral("Transaction")},
                   parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Transaction"));
    BuildStandardMenus();
    BuildDocumentsMenu(dbType::Transaction);
    buildReportMenus();
    SetDesignHeight(DesignHeightTwips);
    auto* body = new QWidget(this);
    m_tab1 = new QTabWidget(body);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tab1->addTab(buildGeneral(m_tab1), QStringLiteral("General"));
    m_tab1->addTab(buildReferences(m_tab1), QStringLiteral("References"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tab1);
    SetBody(body);
    // The menus take F, A, D, R and H; the buttons move clear of them.
    cmdAction(0)->setText(QStringLiteral("He&lp"));
    cmdAction(2)->setText(QStringLiteral("A&pply"));
    cmdAction(3)->setText(QStringLiteral("Cl&ose"));
    resize(560, height());
}

frmTransaction::~frmTransaction() = default;

QWidget* frmTransaction::buildGeneral(QWidget* parent)
{
    auto* fra = new QWidget(parent);
    fra->setObjectName(QStringLiteral("fraGeneral"));
    auto* grid = new QGridLayout(fra);
    m_dpEffectiveDate = BindControl(new DatePicker(fra), QStringLiteral("dpEffectiveDate"),
                                    QStringLiteral("@DateEffective"));
    m_dpEffectiveDate->SetAllowEmpty(false);
    addLabel(grid, fra, QStringLiteral("&Effective"), m_dpEffectiveDate, 0, 0);
    grid->addWidget(m_dpEffectiveDate, 0, 1);
    m_txtCheckNumber = BindControl(new QLineEdit(fra), QStringLiteral("txtCheckNumber"), QStringLiteral("_CheckNum"));
    m_txtCheckNumber->setMaxLength(10);
    addLabel(grid, fra, QStringLiteral("Chec&k #"), m_txtCheckNumber, 0, 3);
    grid->addWidget(m_txtCheckNumber, 0, 4);

    m_cboFromType = combo(fra, "cboFromType", "!DebitType");
    m_cboFromType->setMinimumContentsLength(8);
    m_cboFrom = partyBox(fra, "cboFrom", "_DebitDesc");
    addLabel(grid, fra, QStringLiteral("Fro&m"), m_cboFrom, 1, 0);
    grid->addWidget(m_cboFromType, 1, 1);
    grid->addWidget(m_cboFrom, 1, 2, 1, 3);
    m_cboToType = combo(fra, "cboToType", "!CreditType");
    m_cboToType->setMinimumContentsLength(8);
    m_cboTo = partyBox(fra, "cboTo", "_CreditDesc");
    addLabel(grid, fra, QStringLiteral("&To"), m_cboTo, 2, 0);
    grid->addWidget(m_cboToType, 2, 1);
    grid->addWidget(m_cboTo, 2, 2, 1, 3);

    m_txtAmount = BindControl(new QLineEdit(fra), QStringLiteral("txtAmount"), QStringLiteral("$Amount"));
    m_txtAmount->setMaxLength(15);
    m_txtAmount->installEventFilter(this);
    addLabel(grid, fra, QStringLiteral("Amo&unt"), m_txtAmount, 3, 0);
    grid->addWidget(m_txtAmount, 3, 1);
    m_cboCategory = combo(fra, "cboCategory", "?TaxCategory");
    addLabel(grid, fra, QStringLiteral("Categor&y"), m_cboCategory, 3, 3);
    grid->addWidget(m_cboCategory, 3, 4);
    m_txtDescription = BindControl(new QLineEdit(fra), QStringLiteral("txtDescription"), QStringLiteral("_Description"));
    m_txtDescription->setMaxLength(50);
    addLabel(grid, fra, QStringLiteral("Descr&iption"), m_txtDescription, 4, 0);
    grid->addWidget(m_txtDescription, 4, 1, 1, 4);
    m_chkMileage = new QCheckBox(QStringLiteral("Automatically create a mileage entry for this transaction"), fra);
    m_chkMileage->setObjectName(QStringLiteral("chkMileage"));
    grid->addWidget(m_chkMileage, 5, 1, 1, 4);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(6, 1);

    connect(m_cboFromType, &QComboBox::currentIndexChanged, this, [this] { fillParties(m_cboFromType, m_cboFrom); });
    connect(m_cboToType, &QComboBox::currentIndexChanged, this, [this] { fillParties(m_cboToType, m_cboTo); });
    connect(m_chkMileage, &QCheckBox::toggled, this, &frmTransaction::SetDirty);
    return fra;
}

QWidget* frmTransaction::buildReferences(QWidget* parent)
{
    auto* fra = new QWidget(parent);
    fra->setObjectName(QStringLiteral("fraReferences"));
    auto* grid = new QGridLayout(fra);
    const auto add = [&](QComboBox*& box, const char* name, const char* tag, const QString& caption, int row,
                         int col) {
        box = combo(fra, name, tag);
        addLabel(grid, fra, caption, box, row, col * 2);
        grid->addWidget(box, row, col * 2 + 1);
    };
    add(m_cboLease, "cboLease", "!IdLease", QStringLiteral("Lea&se"), 0, 0);
    add(m_cboTenant, "cboTenant", "!IdTenant", QStringLiteral("Tenant"), 0, 1);
    add(m_cboBuilding, "cboBuilding", "!IdBuilding", QStringLiteral("&Building"), 1, 0);
    add(m_cboUnit, "cboUnit", "!IdUnit", QStringLiteral("U&nit"), 1, 1);
    add(m_cboMortgage, "cboMortgage", "!IdMortgage", QStringLiteral("Mort&gage"), 2, 0);
    add(m_cboWorkOrder, "cboWorkOrder", "!IdWorkOrder", QStringLiteral("&Work Order"), 2, 1);
    auto* note = new QLabel(
        QStringLiteral("References are used to associate transactions to other database items for reporting purposes. "),
        fra);
    note->setObjectName(QStringLiteral("lblReferences"));
    note->setWordWrap(true);
    grid->addWidget(note, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
    // A choice of the user's: setting the lease at load leaves the stored references alone.
    connect(m_cboLease, &QComboBox::activated, this, &frmTransaction::cboLease_Click);
    connect(m_cboUnit, &QComboBox::currentIndexChanged, this, &frmTransaction::cboUnit_Click);
    return fra;
}

void frmTransaction::Setup(int recordId, int parentId)
{
    Q_UNUSED(parentId);
    Setup(recordId, Presets{});
}

void frmTransaction::Setup(int IdTransaction, const Presets& presets)
{
    m_presets = presets;
    m_class = presets.Class;
    m_flags = presets.Flags;
    m_idMileage = 0;
    m_cancelPressed = true;
    if (presets.Modality == 1 && !m_modalHost) {
        m_modalHost = new QDialog(parentWidget());
        m_modalHost->setObjectName(objectName());
        setParent(m_modalHost, Qt::Widget);
        auto* hostLayout = new QVBoxLayout(m_modalHost);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        hostLayout->addWidget(this);
        connect(this, &QWidget::windowTitleChanged, m_modalHost, &QWidget::setWindowTitle);
    }
    RecordEditor::Setup(IdTransaction, 0);
    if (RecordId() == 0 && presets.IdCopyFrom != 0) {
        CopyRecord(presets.IdCopyFrom);
        SetDirty();
    }
    if (m_modalHost)
        showModal();
}

void frmTransaction::showModal()
{
    m_modalHost->setWindowTitle(windowTitle());
    m_modalHost->resize(sizeHint().expandedTo(size()));
    RunModal(*m_modalHost);
    // The opener reads CancelPressed and then releases the screen; the host goes now.
    QDialog* host = m_modalHost;
    m_modalHost = nullptr;
    hide();
    setParent(nullptr, Qt::Window);
    delete host;
}

void frmTransaction::NewRecord()
{
    const Presets& p = m_presets;
    m_tab1->setCurrentIndex(0);
    m_dpEffectiveDate->SetCurrentDate(Clock::today());

    fillTypes(m_cboFromType, p.FromType);
    fillParties(m_cboFromType, m_cboFrom);
    fillTypes(m_cboToType, p.ToType);
    fillParties(m_cboToType, m_cboTo);
    for (auto [box, id] : {std::pair{m_cboFrom, p.FromId}, std::pair{m_cboTo, p.ToId}}) {
        if (id != 0) {
            SelectByItemData(box, id, true);
        } else {
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
    }

    FillComboByType(dbType::TransCategory, m_cboCategory, 0, false, false);
    m_cboCategory->addItem(kNoCategory, 0);
    m_cboCategory->setCurrentIndex(m_cboCategory->count() - 1);
    if (!p.CategoryPipeIEN.isEmpty()) {
        // Appended even when listed: the preset's class is the one the row stores.
        m_cboCategory->addItem(GetToken(p.CategoryPipeIEN, QStringLiteral("|"), 1),
                               NumOrZeroLng(GetToken(p.CategoryPipeIEN, QStringLiteral("|"), 2)));
        m_cboCategory->setCurrentIndex(m_cboCategory->count() - 1);
    }
    m_txtAmount->setText(Format(p.Amount, QStringLiteral("0.00")));
    m_txtDescription->setText(p.Description);
    m_txtCheckNumber->clear();
    m_chkMileage->setChecked(false);

    FillComboByType(dbType::Lease, m_cboLease, p.IdLease, true, false);
    FillComboByType(dbType::Tenant, m_cboTenant, p.IdTenant, true, false);
    FillComboByType(dbType::Building, m_cboBuilding, p.IdBuilding, true, false);
    FillComboByType(dbType::Unit, m_cboUnit, p.IdUnit, true, false);
    FillComboByType(dbType::Mortgage, m_cboMortgage, p.IdMortgage, true, false);
    FillComboByType(dbType::WorkOrder, m_cboWorkOrder, p.IdWorkOrder, true, false);
    cboUnit_Click();
    RecordEditor::NewRecord();
}

QString frmTransaction::Description(const Recordset& rs) const
{
    return rs.field(QStringLiteral("Description")).toString();
}

void frmTransaction::AfterLoad(const Recordset& rs)
{
    LoadSelections(rs.field(QStringLiteral("DebitId")).toInt(), rs.field(QStringLiteral("CreditId")).toInt(),
                   rs.field(QStringLiteral("TaxCategory")).toString(), rs.field(QStringLiteral("IEN")).toInt());
    const auto stored = [&rs](const char* field, int& into) {
        const DbValue value = rs.field(QLatin1String(field)).value();
        if (!value.isNull())
            into = value.toInt();
    };
    stored("Class", m_class);
    stored("Flags", m_flags);
    stored("IdMileage", m_idMileage);
}

void frmTransaction::CopyRecord(int IdCopyFrom)
{
    const RecordsetPtr rs =
        db_OpenRecordset(QStringLiteral("SELECT * FROM Transactions WHERE IdTransaction = ?"), {IdCopyFrom});
    if (!rs || rs->IsEOF())
        return;
    RecordToForm(this, *rs);
    LoadSelections(rs->field(QStringLiteral("DebitId")).toInt(), rs->field(QStringLiteral("CreditId")).toInt(),
                   rs->field(QStringLiteral("TaxCategory")).toString(), rs->field(QStringLiteral("IEN")).toInt());
    m_dpEffectiveDate->SetCurrentDate(Clock::today());
}

void frmTransaction::LoadSelections(int DebitId, int CreditId, const QString& TaxCategory, int IEN)
{
    if (TaxCategory != m_cboCategory->currentText()) {
        m_cboCategory->addItem(TaxCategory, IEN);
        m_cboCategory->setCurrentIndex(m_cboCategory->count() - 1);
    }
    if (DebitId != 0)
        SelectByItemData(m_cboFrom, DebitId, true);
    if (CreditId != 0)
        SelectByItemData(m_cboTo, CreditId, true);
}

void frmTransaction::fillParties(QComboBox* type, QComboBox* party)
{
    FillComboByType(GetSelectedItemData(type), party, 0, false, true);
    SetDirty();
}

void frmTransaction::cboLease_Click()
{
    int idTenant = 0, idUnit = 0, idBuilding = 0;
    GetLeaseRefs(GetSelectedItemData(m_cboLease), idTenant, idUnit, idBuilding);
    SelectByItemData(m_cboTenant, idTenant, true);
    SelectByItemData(m_cboUnit, idUnit, true);
    SelectByItemData(m_cboBuilding, idBuilding, true);
}

void frmTransaction::cboUnit_Click()
{
    const int idUnit = GetSelectedItemData(m_cboUnit);
    // A unit decides its building.
    if (idUnit >= 1)
        SelectByItemData(m_cboBuilding, db_GetUnitBuilding(idUnit), true);
    m_cboBuilding->setEnabled(idUnit < 1);
}

void frmTransaction::RefreshState()
{
    {
        const QSignalBlocker quiet(m_chkMileage);
        m_chkMileage->setChecked(m_idMileage != 0);
    }
    RecordEditor::RefreshState();
}

bool frmTransaction::ValidateRecord()
{
    return true; // any content is stored, an amount of 0 and no parties included
}

TransactionRow frmTransaction::rowFromControls() const
{
    // A row removed meanwhile is written anew from the controls as they stand.
    const std::optional<TransactionRow> storedRow =
        RecordId() != 0 ? LoadTransactionRow(RecordId()) : std::nullopt;
    const bool stored = storedRow.has_value();
    TransactionRow row = storedRow.value_or(TransactionRow{});
    row.IdTransaction = RecordId();
    // A stored row keeps the fields whose controls still show what was loaded (a description
    // longer than its box, an amount with more decimals than shown, a category no longer listed).
    const auto take = [stored](const QWidget* control, auto& field, auto value) {
        if (!stored || !ShowsLoadedValue(control))
            field = std::move(value);
    };
    // A stored date text that is no date cannot be kept (no ledger could list the row): the date
    // the picker shows instead is saved.
    if (!row.DateEffective.isValid())
        row.DateEffective = m_dpEffectiveDate->CurrentDate();
    else
        take(m_dpEffectiveDate, row.DateEffective, m_dpEffectiveDate->CurrentDate());
    take(m_cboFromType, row.DebitType, GetSelectedItemData(m_cboFromType));
    take(m_cboFrom, row.DebitDesc, m_cboFrom->currentText());
    take(m_cboFrom, row.DebitId, partyId(m_cboFrom));
    take(m_txtCheckNumber, row.CheckNum, m_txtCheckNumber->text());
    take(m_cboToType, row.CreditType, GetSelectedItemData(m_cboToType));
    take(m_cboTo, row.CreditDesc, m_cboTo->currentText());
    take(m_cboTo, row.CreditId, partyId(m_cboTo));
    take(m_txtAmount, row.Amount, SafeCCur(m_txtAmount->text()));
    take(m_cboCategory, row.TaxCategory, m_cboCategory->currentText());
    take(m_cboCategory, row.IEN, GetSelectedItemData(m_cboCategory));
    take(m_txtDescription, row.Description, m_txtDescription->text());
    take(m_cboLease, row.IdLease, GetSelectedItemData(m_cboLease));
    take(m_cboTenant, row.IdTenant, GetSelectedItemData(m_cboTenant));
    take(m_cboBuilding, row.IdBuilding, GetSelectedItemData(m_cboBuilding));
    take(m_cboUnit, row.IdUnit, GetSelectedItemData(m_cboUnit));
    take(m_cboMortgage, row.IdMortgage, GetSelectedItemData(m_cboMortgage));
    take(m_cboWorkOrder, row.IdWorkOrder, GetSelectedItemData(m_cboWorkOrder));
    row.Class = m_class;
    row.Flags = m_flags;
    row.IdMileage = m_idMileage;
    return row;
}

bool frmTransaction::SaveRecord()
{
    TransactionRow row = rowFromControls();
    const TransactionSaveResult result = SaveTransactionEntry(row, m_chkMileage->isChecked());
    if (!result.ok) {
        ShowMessage(SaveFailedText() + QStringLiteral("\n\n") + result.why, QStringLiteral("Whoa!"),
                    PromptKind::Critical, this);
        return false;
    }
    SetRecordId(row.IdTransaction);
    m_idMileage = row.IdMileage.value_or(0);
    m_cancelPressed = false;
    ClearDirty();
    ReportFailedAutoEvents(result.failedEvents);
    return true;
}

void frmTransaction::OnNotifyUpdate(int type, int, int)
{
    switch (type) {
    case dbType::TransCategory: {
        const QString text = m_cboCategory->currentText();
        const QVariant data = m_cboCategory->currentData();
        FillComboByType(dbType::TransCategory, m_cboCategory, 0, false, false);
        m_cboCategory->addItem(text, data);
        m_cboCategory->setCurrentIndex(m_cboCategory->count() - 1);
        break;
    }
    case dbType::Tenant:
        FillComboByType(dbType::Tenant, m_cboTenant, 0, true, false);
        [[fallthrough]];
    case dbType::Account:
        fillParties(m_cboToType, m_cboTo);
        fillParties(m_cboFromType, m_cboFrom);
        break;
    case dbType::Lease:
        FillComboByType(dbType::Lease, m_cboLease, 0, true, false);
        break;
    case dbType::Building:
        FillComboByType(dbType::Building, m_cboBuilding, 0, true, false);
        break;
    case dbType::Unit:
        FillComboByType(dbType::Unit, m_cboUnit, 0, true, false);
        break;
    case dbType::Mortgage:
        FillComboByType(dbType::Mortgage, m_cboMortgage, 0, true, false);
        break;
    case dbType::WorkOrder:
        FillComboByType(dbType::WorkOrder, m_cboWorkOrder, 0, true, false);
        break;
    case dbType::Document:
        BuildDocumentsMenu(dbType::Transaction);
        break;
    default:
        break;
    }
}

bool frmTransaction::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtAmount && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_txtAmount, &QLineEdit::selectAll);
    return RecordEditor::eventFilter(watched, event);
}

void frmTransaction::closeEvent(QCloseEvent* event)
{
    // No question about unsaved edits on this screen; a modal one is only hidden, so that its
    // opener can read CancelPressed.
    if (m_modalHost) {
        event->ignore();
        m_modalHost->done(m_cancelPressed ? QDialog::Rejected : QDialog::Accepted);
        return;
    }
    SaveFormPosition(this);
    event->accept();
}
