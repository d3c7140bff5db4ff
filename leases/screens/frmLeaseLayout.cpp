// The lease screen's window: the top fields, the four tabs and the Actions menu.
#include "frmLease.h"

#include "ControlTags.h"
#include "DatePicker.h"
#include "EditorControls.h"
#include "HostedPanels.h"
#include "RecordTypes.h"
#include "ReportCatalog.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace {
QLabel* label(QWidget* parent, const QString& text, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QPlainTextEdit* memo(QWidget* parent, const QString& name, const QString& tag, const QString& hint)
{
    auto* m = BindControl(new QPlainTextEdit(parent), name, tag);
    m->setPlaceholderText(hint);
    return m;
}

DatePicker* picker(QWidget* parent, const QString& name, const QString& tag)
{
    return BindControl(new DatePicker(parent), name, tag);
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    return f;
}
} // namespace

QLineEdit* frmLease::box(QWidget* parent, const QString& name, const QString& tag, int maxLength)
{
    auto* b = BindControl(new QLineEdit(parent), name, tag);
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    if (tag.startsWith(u'$') || tag.startsWith(u'#'))
        b->setAlignment(Qt::AlignRight);
    // Day counts and term lengths hold a few digits.
    if (tag.startsWith(u'#') && maxLength > 0 && maxLength <= 3)
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    return b;
}

frmLease::frmLease(QWidget* parent)
    : RecordEditor({QStringLiteral("frmLease"), dbType::Lease, QStringLiteral("Lease"), QStringLiteral("IdLease"),
                    QStringLiteral("Lease")},
                   parent)
{
    BuildStandardMenus();
    buildMenus();
    buildReportMenus();
    BuildDocumentsMenu(dbType::Lease);
    SetDesignHeight(DesignHeightTwips);

    auto* body = new QWidget(this);
    QHBoxLayout* titleRow = MakeTitleRow(body);
    QWidget* top = buildTop(body);

    m_tab1 = new QTabWidget(body);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tab1->addTab(buildGeneral(), QStringLiteral("General"));
    m_tab1->addTab(buildFinancial(), QStringLiteral("Financial"));
    m_tab1->addTab(buildNotes(), QStringLiteral("Notes"));
    m_ucFOB = AddHostedPanelTab(m_tab1, QStringLiteral("FileObjects"), QStringLiteral("Pictures and Files"),
                                QStringLiteral("ucFOB"));
    if (m_ucFOB)
        SetTag(m_ucFOB, QStringLiteral("LEASE"));

    auto* layout = new QVBoxLayout(body);
    layout->addLayout(titleRow);
    layout->addWidget(top);
    layout->addWidget(m_tab1, 1);
    SetBody(body);
    connectHandlers();
    resize(760, height());
}

QWidget* frmLease::buildTop(QWidget* body)
{
    auto* top = new QWidget(body);
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);

    m_txtStatus = box(top, QStringLiteral("txtStatus"), QStringLiteral("_Status"));
    m_txtStatus->setReadOnly(true);
    m_cboIdUnit = BindControl(new QComboBox(top), QStringLiteral("cboIdUnit"), QStringLiteral("!IdUnit"));
    m_cboIdUnit->setProperty("required", true);
    m_cboIdTenant = BindControl(new QComboBox(top), QStringLiteral("cboIdTenant"), QStringLiteral("!IdTenant"));
    m_cboIdTenant->setProperty("required", true);
    m_txtRent = box(top, QStringLiteral("txtRent"), QStringLiteral("$Rent"), 10);
    m_txtRent->setProperty("required", true);
    auto* txtRentStatus = box(top, QStringLiteral("txtRentStatus"), QStringLiteral("_RentStatus"));
    txtRentStatus->setReadOnly(true);
    auto* txtRentDue = box(top, QStringLiteral("txtRentDue"), QStringLiteral("$RentDue"));
    txtRentDue->setReadOnly(true);

    const auto zoomButton = [this, top](int index, const QString& tag) {
        auto* b = new QPushButton(QStringLiteral("..."), top);
        b->setObjectName(ArrayElementName(QStringLiteral("cmdZoom"), index));
        SetTag(b, tag);
        b->setAutoDefault(false);
        b->setFixedWidth(28);
        connect(b, &QPushButton::clicked, this, [this, tag] { zoom(tag); });
        return b;
    };

    grid->addWidget(label(top, QStringLiteral("Unit"), m_cboIdUnit), 0, 0);
    grid->addWidget(m_cboIdUnit, 0, 1);
    grid->addWidget(zoomButton(0, QStringLiteral("UNIT")), 0, 2);
    grid->addWidget(label(top, QStringLiteral("Status"), m_txtStatus), 0, 3);
    grid->addWidget(m_txtStatus, 0, 4);
    grid->addWidget(label(top, QStringLiteral("Rent Amount"), m_txtRent), 0, 5);
    grid->addWidget(m_txtRent, 0, 6);
    grid->addWidget(label(top, QStringLiteral("Tenant"), m_cboIdTenant), 1, 0);
    grid->addWidget(m_cboIdTenant, 1, 1);
    grid->addWidget(zoomButton(1, QStringLiteral("TENANT")), 1, 2);
    grid->addWidget(label(top, QStringLiteral("Rent Status"), txtRentStatus), 1, 3);
    grid->addWidget(txtRentStatus, 1, 4);
    grid->addWidget(label(top, QStringLiteral("Rent Due"), txtRentDue), 1, 5);
    grid->addWidget(txtRentDue, 1, 6);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(6, 1);
    return top;
}

QWidget* frmLease::buildGeneral()
{
    auto* page = new QWidget(m_tab1);

    auto* fraDates = frame(page, QStringLiteral("fraDates"), QStringLiteral("Dates"));
    auto* dates = new QGridLayout(fraDates);
    m_dpDateActive = picker(fraDates, QStringLiteral("dpDateActive"), QStringLiteral("@DateActive"));
    m_dpDateActive->SetAllowEmpty(false);
    m_dpDateRenewed = picker(fraDates, QStringLiteral("dpDateRenewed"), QStringLiteral("@DateRenewed"));
    m_dpDateNextDue = picker(fraDates, QStringLiteral("dpDateNextDue"), QStringLiteral("@DateNextDue"));
    m_dpDateNextDue->SetAllowEmpty(false);
    // A vacating date may be taken back: the picker can be emptied.
    m_dpDateVacating = picker(fraDates, QStringLiteral("dpDateVacating"), QStringLiteral("@DateVacating"));
    m_lblDateActive = label(fraDates, QStringLiteral("Lease Start Date\n(move in date)"), m_dpDateActive);
    m_lblDateActive->setObjectName(QStringLiteral("lblDateActive"));
    m_lblDateRenewed = label(fraDates, QStringLiteral("Last Renewed"), m_dpDateRenewed);
    m_lblDateRenewed->setObjectName(QStringLiteral("lblDateRenewed"));
    m_lblDateVacating = label(fraDates, QStringLiteral("Vacating Date\n(move out date)"), m_dpDateVacating);
    m_lblDateVacating->setObjectName(QStringLiteral("lblDateVacating"));
    dates->addWidget(m_lblDateActive, 0, 0);
    dates->addWidget(m_dpDateActive, 0, 1);
    dates->addWidget(m_lblDateRenewed, 1, 0);
    dates->addWidget(m_dpDateRenewed, 1, 1);
    dates->addWidget(label(fraDates, QStringLiteral("Next Rent Due"), m_dpDateNextDue), 2, 0);
    dates->addWidget(m_dpDateNextDue, 2, 1);
    dates->addWidget(m_lblDateVacating, 3, 0);
    dates->addWidget(m_dpDateVacating, 3, 1);

    auto* fraTerm = frame(page, QStringLiteral("fraTerm"), QStringLiteral("Lease Term and Expiration"));
    auto* term = new QGridLayout(fraTerm);
    m_txtTerm = box(fraTerm, QStringLiteral("txtTerm"), QStringLiteral("#Term"), 3);
    m_cboTermType = BindControl(new QComboBox(fraTerm), QStringLiteral("cboTermType"), QStringLiteral("?TermType"));
    m_cboExpireOption =
        BindControl(new QComboBox(fraTerm), QStringLiteral("cboExpireOption"), QStringLiteral("?ExpireOption"));
    m_lblExpireOption = label(fraTerm, QStringLiteral("Expire Action"), m_cboExpireOption);
    m_lblExpireOption->setObjectName(QStringLiteral("lblExpireOption"));
    m_txtNoticeDays = box(fraTerm, QStringLiteral("txtNoticeDays"), QStringLiteral("#NoticeDays"), 3);
    term->addWidget(label(fraTerm, QStringLiteral("Lease Length"), m_txtTerm), 0, 0);
    term->addWidget(m_txtTerm, 0, 1);
    term->addWidget(m_cboTermType, 0, 2);
    term->addWidget(m_lblExpireOption, 1, 0);
    term->addWidget(m_cboExpireOption, 1, 1, 1, 2);
    term->addWidget(label(fraTerm, QStringLiteral("Notice Required"), m_txtNoticeDays), 2, 0);
    term->addWidget(m_txtNoticeDays, 2, 1);
    term->addWidget(label(fraTerm, QStringLiteral("days prior to move out date")), 2, 2);

    auto* fraFees = frame(page, QStringLiteral("fraFees"), QStringLiteral("Discounts and Penalties"));
    auto* fees = new QGridLayout(fraFees);
    const struct {
        const char* name;
        const char* tag;
        const char* caption;
        int max;
        const char* dayName;
        const char* dayTag;
        const char* before;
        const char* after;
    } rows[] = {
        {"txtDiscount", "$Discount", "Rent Discount", 10, "txtDiscountDays", "#DiscountDays", "if rent paid", "days early"},
        {"txtOneTimeFee", "$OneTimeFee", "One Time Late Fee", 10, "txtOneTimeDays", "#OneTimeDays", "applies after",
         "days late"},
        {"txtDailyFee", "$DailyFee", "Daily Late Fee", 10, "txtDailyDays", "#DailyDays", "applies after", "days late"},
        {nullptr, nullptr, nullptr, 0, "txtEvictDays", "#EvictDays", "Evict after", "days late"},
        {"txtBreakFee", "$BreakFee", "Break Lease Fee", 10, nullptr, nullptr, nullptr, nullptr},
    };
    int row = 0;
    for (const auto& r : rows) {
        if (r.name) {
            QLineEdit* b = box(fraFees, QString::fromLatin1(r.name), QString::fromLatin1(r.tag), r.max);
            fees->addWidget(label(fraFees, QString::fromLatin1(r.caption), b), row, 0);
            fees->addWidget(b, row, 1);
        }
        if (r.dayName) {
            QLineEdit* days = box(fraFees, QString::fromLatin1(r.dayName), QString::fromLatin1(r.dayTag), 2);
            fees->addWidget(label(fraFees, QString::fromLatin1(r.before), days), row, r.name ? 2 : 0);
            fees->addWidget(days, row, 3);
            fees->addWidget(label(fraFees, QString::fromLatin1(r.after)), row, 4);
        }
        ++row;
    }

    m_chkSubsidy = BindControl(new QCheckBox(page), QStringLiteral("chkSubsidy"), QStringLiteral("*Subs"));
    m_fraSubsidy = frame(page, QStringLiteral("fraSubsidy"), QStringLiteral("Subsidized Rent"));
    auto* subsidy = new QGridLayout(m_fraSubsidy);
    m_cboSubsidyType =
        BindControl(new QComboBox(m_fraSubsidy), QStringLiteral("cboSubsidyType"), QStringLiteral("!SubsidyType"));
    m_cboSubsidy = BindControl(new QComboBox(m_fraSubsidy), QStringLiteral("cboSubsidy"), QStringLiteral("!SubsidyId"));
    QLineEdit* txt = box(m_fraSubsidy, QStringLiteral("txt"), QStringLiteral("$SubsAmt"), 10);
    QLineEdit* txtSubsDue = box(m_fraSubsidy, QStringLiteral("txtSubsDue"), QStringLiteral("$SubsDue"));
    txtSubsDue->setReadOnly(true);
    subsidy->addWidget(label(m_fraSubsidy, QStringLiteral("Payor Type"), m_cboSubsidyType), 0, 0);
    subsidy->addWidget(m_cboSubsidyType, 0, 1);
    subsidy->addWidget(label(m_fraSubsidy, QStringLiteral("Subsidy Payor"), m_cboSubsidy), 1, 0);
    subsidy->addWidget(m_cboSubsidy, 1, 1);
    subsidy->addWidget(label(m_fraSubsidy, QStringLiteral("Subsidy Amount"), txt), 2, 0);
    subsidy->addWidget(txt, 2, 1);
    subsidy->addWidget(label(m_fraSubsidy, QStringLiteral("Amount Due"), txtSubsDue), 3, 0);
    subsidy->addWidget(txtSubsDue, 3, 1);

    m_chkPurchaseOption =
        BindControl(new QCheckBox(page), QStringLiteral("chkPurchaseOption"), QStringLiteral("*Option"));
    m_fraLeaseOption = frame(page, QStringLiteral("fraLeaseOption"), QStringLiteral("Lease Option"));
    auto* option = new QGridLayout(m_fraLeaseOption);
    QLineEdit* price = box(m_fraLeaseOption, QStringLiteral("txtOptionPrice"), QStringLiteral("$OptionPrice"), 12);
    DatePicker* expire =
        picker(m_fraLeaseOption, QStringLiteral("dpOptionExpireDate"), QStringLiteral("@OptionExpireDate"));
    QLineEdit* credit = box(m_fraLeaseOption, QStringLiteral("txtOptionCredit"), QStringLiteral("$OptionCredit"), 12);
    QLineEdit* balance = box(m_fraLeaseOption, QStringLiteral("txtOptionBal"), QStringLiteral("$OptionBalance"));
    balance->setReadOnly(true);
    auto* renews = BindControl(new QCheckBox(QStringLiteral("Option Renewable"), m_fraLeaseOption),
                               QStringLiteral("chkOptionRenews"), QStringLiteral("*OptionRenews"));
    option->addWidget(label(m_fraLeaseOption, QStringLiteral("Option Price"), price), 0, 0);
    option->addWidget(price, 0, 1);
    option->addWidget(label(m_fraLeaseOption, QStringLiteral("Expiration Date"), expire), 1, 0);
    option->addWidget(expire, 1, 1);
    option->addWidget(label(m_fraLeaseOption, QStringLiteral("Monthly Rent Credit"), credit), 2, 0);
    option->addWidget(credit, 2, 1);
    option->addWidget(label(m_fraLeaseOption, QStringLiteral("Rent Credit Balance"), balance), 3, 0);
    option->addWidget(balance, 3, 1);
    option->addWidget(renews, 4, 0, 1, 2);

    // Each check box sits on its frame's title line.
    const auto switched = [page](QCheckBox* check, QGroupBox* fra) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        auto* head = new QHBoxLayout;
        head->addWidget(check);
        head->addWidget(label(page, fra->title()), 1);
        fra->setTitle(QString());
        column->addLayout(head);
        column->addWidget(fra);
        return column;
    };

    auto* grid = new QGridLayout(page);
    grid->addWidget(fraDates, 0, 0);
    grid->addWidget(fraTerm, 0, 1);
    grid->addLayout(switched(m_chkSubsidy, m_fraSubsidy), 0, 2);
    grid->addWidget(fraFees, 1, 0, 1, 2);
    grid->addLayout(switched(m_chkPurchaseOption, m_fraLeaseOption), 1, 2);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* frmLease::buildFinancial()
{
    auto* page = new QWidget(m_tab1);
    auto* layout = new QVBoxLayout(page);
    m_ucLL = CreatePanel(QStringLiteral("Lease_Ledger"), page);
    if (m_ucLL) {
        m_ucLL->setObjectName(QStringLiteral("ucLL"));
        layout->addWidget(m_ucLL, 1);
    } else {
        // The ledger panel is not there yet: its place stays empty and disabled.
        auto* empty = new QWidget(page);
        empty->setObjectName(QStringLiteral("ucLL"));
        empty->setEnabled(false);
        layout->addWidget(empty, 1);
    }
    auto* fraDeposits = frame(page, QStringLiteral("fraDeposits"), QStringLiteral("Deposits"));
    auto* deposits = new QGridLayout(fraDeposits);
    const struct {
        const char* array;
        int index;
        const char* tag;
        const char* caption;
    } boxes[] = {{"txtTotalDeposit", 1, "$DepositTotal", "Total Deposit"},
                 {"txtField", 0, "$DepositPaid", "Deposit Paid"},
                 {"txtData", 0, "$DepositDue", "Deposit Due"},
                 {"txtData", 1, "$DepositCharged", "Deposit Charged"},
                 {"txtField", 1, "$DepositRefunded", "Deposit Refunded"},
                 {"txtData", 2, "$DepositBalance", "Balance Held"}};
    int at = 0;
    for (const auto& b : boxes) {
        QLineEdit* e = box(fraDeposits, ArrayElementName(QString::fromLatin1(b.array), b.index),
                           QString::fromLatin1(b.tag));
        e->setReadOnly(true);
        deposits->addWidget(label(fraDeposits, QString::fromLatin1(b.caption), e), at / 3, (at % 3) * 2);
        deposits->addWidget(e, at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    layout->addWidget(fraDeposits);
    return page;
}

QWidget* frmLease::buildNotes()
{
    auto* page = new QWidget(m_tab1);
    m_chkPets = BindControl(new QCheckBox(QStringLiteral("Pets Allowed"), page), QStringLiteral("chkPets"),
                            QStringLiteral("*Pets"));
    m_mtxtPets = memo(page, QStringLiteral("mtxtPets"), QStringLiteral("_PetList"),
                      QStringLiteral("Pet names, type, size, whether they are indoor or outdoor."));
    auto* chk = BindControl(new QCheckBox(QStringLiteral("Sublet Allowed"), page), QStringLiteral("chk"),
                            QStringLiteral("*SubLet"));
    QPlainTextEdit* residents =
        memo(page, ArrayElementName(QStringLiteral("mtxt"), 1), QStringLiteral("_Residents"),
             QStringLiteral("Spouses, children (including ages) and any other residents living on the property."));
    QPlainTextEdit* notes =
        memo(page, ArrayElementName(QStringLiteral("mtxt"), 0), QStringLiteral("_Notes"),
             QStringLiteral("Use this area to describe special circumstances, vehicles, payment arrangements, etc."));
    auto* grid = new QGridLayout(page);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_chkPets);
    checks->addStretch(1);
    checks->addWidget(chk);
    grid->addLayout(checks, 0, 0);
    grid->addWidget(m_mtxtPets, 1, 0);
    grid->addWidget(label(page, QStringLiteral("Resident Information"), residents), 2, 0);
    grid->addWidget(residents, 3, 0);
    grid->addWidget(label(page, QStringLiteral("General Notes"), notes), 0, 1);
    grid->addWidget(notes, 1, 1, 3, 1);
    return page;
}

void frmLease::buildMenus()
{
    QMenu* actions = ActionsMenu();
    QMenu* financial = actions->addMenu(QStringLiteral("&Financial"));
    financial->setObjectName(QStringLiteral("mnuFinancial"));
    const auto entry = [this](QMenu* menu, const char* name, const QString& caption, void (frmLease::*run)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    m_mnuRollForward = entry(financial, "mnuRollForward", QStringLiteral("Roll &Forward"), &frmLease::RollForward);
    m_mnuReprocess = entry(financial, "mnuReprocess", QStringLiteral("&Reprocess"), &frmLease::Reprocess);
    actions->addSeparator()->setObjectName(QStringLiteral("mnuActionSep1"));
    m_mnuGiveNotice = entry(actions, "mnuGiveNotice", QStringLiteral("&Give Notice"), &frmLease::GiveNotice);
    m_mnuCancelNotice = entry(actions, "mnuCancelNotice", QStringLiteral("&Cancel Notice"), &frmLease::CancelNotice);
    m_mnuBreakLease = entry(actions, "mnuBreakLease", QStringLiteral("&Break Lease"), &frmLease::BreakLease);
    m_mnuRenewLease = entry(actions, "mnuRenewLease", QStringLiteral("&Renew Lease"), &frmLease::RenewLease);
}

void frmLease::buildReportMenus()
{
    // The record's reports come from the editor base; the document manager opens by name.
    if (auto* item = findChild<QAction*>(QStringLiteral("mnuDocMgmt"))) {
        item->setEnabled(HasScreen(QStringLiteral("frmDocMgmt")));
        connect(item, &QAction::triggered, this, [] { OpenScreen(QStringLiteral("frmDocMgmt")); });
    }
}
