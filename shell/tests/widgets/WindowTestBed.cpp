#include "WindowTestBed.h"

#include "Configuration.h"
#include "Globals.h"
#include "WindowCloser.h"

#include <QApplication>
#include <QLabel>

void WindowTest::SetUp()
{
    RegDeleteKey(RegKey::Root);
    ResetPreferences();
    ClearScreens();
    SetReportServices(ReportServices());
    Clock::setNow(QDateTime(QDate(2024, 6, 10), QTime(9, 30)));
    db = std::make_unique<TestDatabase>();
    ASSERT_TRUE(db->isOpen()) << db->error().toStdString();
    prompts = std::make_unique<PromptScript>();
    processes = std::make_unique<ProcessRecorder>();

    owner = InsertRow("Account", "IdAccount", {{"ShowAs", "Ann Owner"}, {"AccountType", "Building Owner"}});
    lender = InsertRow("Account", "IdAccount", {{"ShowAs", "First Bank"}, {"AccountType", "Mortgagee"}});
    InsertRow("Account", "IdAccount", {{"ShowAs", "Old Vendor"}, {"AccountType", "Vendor"}, {"Hide", true}});
    building = InsertRow("Building", "IdBuilding", {{"Address", "12 Elm"}, {"City", "Troy"}});
    const int other = InsertRow("Building", "IdBuilding", {{"Address", "7 Oak"}, {"City", "Troy"}});
    unitA = InsertRow("Unit", "IdUnit",
                      {{"IdBuilding", building}, {"Unit", "1A"}, {"Status", "Leased"}, {"Rent", 900.0}});
    unitB = InsertRow("Unit", "IdUnit",
                      {{"IdBuilding", other}, {"Unit", "2"}, {"Status", "Leased"}, {"Rent", 700.0}});
    InsertRow("Unit", "IdUnit", {{"IdBuilding", other}, {"Unit", "3"}, {"Status", "Hold"}, {"Hide", true}});
    tenantA =
        InsertRow("Tenant", "IdTenant",
                  {{"LastName", "O'Brien"}, {"FirstName", "Pat"}, {"Initial", "Q"}, {"Status", "Current"}});
    tenantB =
        InsertRow("Tenant", "IdTenant",
                  {{"LastName", "Adams"}, {"FirstName", "Lee"}, {"Initial", "R"}, {"Status", "Current"}});
    leaseA = InsertRow("Lease", "IdLease",
                       {{"IdUnit", unitA},
                        {"IdTenant", tenantA},
                        {"Status", "Contracted"},
                        {"RentStatus", "Warning"},
                        {"Rent", 900.0},
                        {"DateActive", "01/01/2024"}});
    leaseB = InsertRow("Lease", "IdLease",
                       {{"IdUnit", unitB},
                        {"IdTenant", tenantB},
                        {"Status", "MTM"},
                        {"RentStatus", "OK"},
                        {"Rent", 700.0},
                        {"DateActive", "02/01/2024"}});
    mortgage = InsertRow("Mortgage", "IdMortgage",
                         {{"IdBuilding", building},
                          {"IdMortgagee", lender},
                          {"IdMortgagor", owner},
                          {"Status", "Current"},
                          {"PmtStatus", "Late"},
                          {"CurrentPV", 80000.0},
                          {"AccountNumber", "L-1"}});
    InsertRow("WorkOrder", "IdWorkOrder",
              {{"IdUnit", unitA}, {"ShortDesc", "Leaky tap"}, {"Status", "Open"}});
    const auto transaction = [&](const char* date, const char* to, double amount, int idBuilding) {
        InsertRow("Transactions", "IdTransaction",
                  {{"DateEffective", date},
                   {"Amount", amount},
                   {"DebitDesc", "Pat"},
                   {"CreditDesc", to},
                   {"TaxCategory", "Repairs"},
                   {"IdBuilding", idBuilding}});
    };
    transaction("06/01/2024", "O'Hara Supply", 12.5, building);
    transaction("05/20/2024", "Hardware", 30.0, other);
    transaction("01/15/2024", "Hardware", 45.0, building); // older than 90 days

    window = new frmHollimar;
    window->Setup();
}

void WindowTest::TearDown()
{
    CloseTopLevelWindows([](QWidget* w) { return dynamic_cast<FakeEditor*>(w) != nullptr; });
    delete window;
    window = nullptr;
    ClearScreens();
    SetReportServices(ReportServices());
    processes.reset();
    prompts.reset();
    db.reset();
    Clock::reset();
}

void WindowTest::registerEditor(const QString& screen)
{
    RegisterScreen(screen, [this, screen](const QVariantList& args) -> QObject* {
        auto* editor = new FakeEditor(screen, args, &log);
        editor->show();
        return editor;
    });
}

QList<FakeEditor*> WindowTest::editors() const
{
    QList<FakeEditor*> list;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* e = dynamic_cast<FakeEditor*>(w); e && e->isVisible())
            list << e;
    }
    return list;
}

QAction* WindowTest::action(const QString& name) const
{
    auto* found = window->findChild<QAction*>(name);
    EXPECT_TRUE(found) << name.toStdString();
    return found;
}

void WindowTest::trigger(const QString& name)
{
    QAction* a = action(name);
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->isEnabled()) << name.toStdString() << " is disabled";
    a->trigger();
}

QComboBox* WindowTest::combo(const char* name) const
{
    return window->findChild<QComboBox*>(QLatin1String(name));
}

void WindowTest::pick(const char* comboName, const QString& text)
{
    QComboBox* box = combo(comboName);
    ASSERT_TRUE(box);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

int WindowTest::columnOf(const QString& caption) const
{
    for (int c = 0; c < grid()->Cols(); ++c) {
        if (grid()->TextMatrix(0, c) == caption)
            return c;
    }
    return -1;
}

QStringList WindowTest::column(const QString& caption) const
{
    const int col = columnOf(caption);
    QStringList texts;
    if (col < 0)
        return texts;
    for (int r = 1; r < grid()->Rows(); ++r)
        texts << grid()->TextMatrix(r, col).trimmed();
    return texts;
}

void WindowTest::clickHeader(const QString& caption)
{
    const int col = columnOf(caption);
    ASSERT_GE(col, 0) << caption.toStdString();
    QHeaderView* header = grid()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void WindowTest::selectRow(const QString& caption, const QString& text)
{
    const int at = column(caption).indexOf(text);
    ASSERT_GE(at, 0) << text.toStdString();
    grid()->SetRow(at + 1);
}

QString WindowTest::statusText() const
{
    auto* label = window->findChild<QLabel*>(QStringLiteral("stb_1"));
    return label ? label->text() : QString();
}
