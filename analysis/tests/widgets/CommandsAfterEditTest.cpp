// A command clicked straight after typing in a field, without leaving it first, runs on the
// figures worked out from what was typed: Print reports it, Close stores it with the results it
// gives, and a calculation that fails shows its message once.
#include "AnalysisScreenFixture.h"

#include "Format.h"
#include "ReportServices.h"
#include "ReportWriter.h"
#include "TestRows.h"
#include "TextFile.h"
#include "frmDiscNote.h"
#include "frmLeaseHold.h"

#include <QApplication>
#include <QPushButton>
#include <cstdlib>

namespace {
DbValue stored(const QString& table, const QString& key, int id, const QString& column)
{
    return db_GetResult(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, key), {id});
}

// Replaces a field's text by typing, and stays in it.
void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

QStringList scratchReport()
{
    QStringList lines;
    EXPECT_TRUE(ReadTextLines(ScratchReportPath(), lines));
    return lines;
}

int storeAnalysis()
{
    return insertRow("Analysis", "IdAnalysis",
                     {{"Description", "Mill Road flats"}, {"PurchPrice", 200000}, {"DownPayment", 20},
                      {"IncRent", 24000}, {"HoldingTerm", 5},
                      {"mortgages", "160000:6.5:30:0:False|0:0:0:0:False|0:0:0:0:False"}});
}

int storeNote()
{
    return insertRow("DiscNote", "IdDiscNote",
                     {{"Description", "Harbour note"}, {"BalanceOwed", 85000}, {"IntCharged", 7.5},
                      {"PmtRemaining", 240}, {"PmtAmount", 700}, {"DesiredReturn", 12}});
}

template <class Editor> Editor* openStored(int id)
{
    auto* w = new Editor;
    w->Setup(id);
    return w;
}
} // namespace

TEST_F(AnalysisScreenTest, PrintStraightAfterTypingReportsTheTypedFigures)
{
    const ReportServices previous = SetReportServices({});
    struct Case {
        bool note;
        const char* field;
        const char* typed;
        const char* printButton;
        const char* reportLine;
    };
    const Case cases[] = {
        {false, "txtField_24", "150000", "cmdAction_3", "Append=Purchase Price|150,000.00"},
        {true, "txtPaymentAmount", "800", "cmdAction_1", "Payment Amount|800.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        prompts.clear();
        AnalysisEditor* w = c.note ? static_cast<AnalysisEditor*>(openStored<frmDiscNote>(storeNote()))
                                   : openStored<frmLeaseHold>(storeAnalysis());
        activate(w);
        typeInto(child<QLineEdit>(w, c.field), c.typed);
        QTest::mouseClick(child<QPushButton>(w, c.printButton), Qt::LeftButton);
        const QStringList lines = scratchReport();
        EXPECT_TRUE(lines.filter(QLatin1String(c.reportLine)).size() == 1) << lines.join('\n').toStdString();
        // The screen shows the same figures the report was made of, and a later leave changes nothing.
        const QString shown = w->findChild<QLineEdit*>(c.note ? "txtData_3" : "txtField_26")->text();
        QTest::qWait(60);
        EXPECT_EQ(w->findChild<QLineEdit*>(c.note ? "txtData_3" : "txtField_26")->text(), shown);
        EXPECT_EQ(0, prompts.titles().count("Calculation Error"));
        if (c.note)
            EXPECT_TRUE(lines.filter("Discounted Price|" + shown).size() == 1) << shown.toStdString();
        else
            EXPECT_EQ("30,000.00", shown) << "20 % down of the typed price";
        w->close();
    }
    SetReportServices(previous);
}

TEST_F(AnalysisScreenTest, CloseStraightAfterTypingStoresTheTypedFiguresAndTheirResults)
{
    // Types into the field and clicks Close straight after, then lets the closed window go.
    const auto typeThenClose = [this](AnalysisEditor* w, const char* field, const char* text, const char* close) {
        activate(w);
        typeInto(child<QLineEdit>(w, field), text);
        QTest::mouseClick(child<QPushButton>(w, close), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The note: Payment Amount 800 stored with the discounted price 800 gives, as the reopened
    // window works it out from the stored inputs.
    const int note = storeNote();
    const QString before = stored("DiscNote", "IdDiscNote", note, "DiscountPrice").toString();
    typeThenClose(openStored<frmDiscNote>(note), "txtPaymentAmount", "800", "cmdAction_3");
    EXPECT_DOUBLE_EQ(800, stored("DiscNote", "IdDiscNote", note, "PmtAmount").toDouble());
    const QString price = stored("DiscNote", "IdDiscNote", note, "DiscountPrice").toString();
    EXPECT_NE(before, price);
    auto* again = openStored<frmDiscNote>(note);
    EXPECT_EQ(child<QLineEdit>(again, "txtData_3")->text().remove(',').toDouble(), price.toDouble());
    again->close();

    // The analysis: the typed price and the down payment it gives.
    const int analysis = storeAnalysis();
    typeThenClose(openStored<frmLeaseHold>(analysis), "txtField_24", "150000", "cmdAction_8");
    EXPECT_DOUBLE_EQ(150000, stored("Analysis", "IdAnalysis", analysis, "PurchPrice").toDouble());
    EXPECT_TRUE(prompts.requests.isEmpty());
}

// The menus take the pending edit too; a calculation that fails shows one message, not one for
// the command and another for the leave that follows.
TEST_F(AnalysisScreenTest, MenuCommandsTakeThePendingEditWithOneMessageAtMost)
{
    const ReportServices previous = SetReportServices({});
    auto* w = openStored<frmLeaseHold>(storeAnalysis());
    activate(w);
    typeInto(child<QLineEdit>(w, "txtField_24"), "180000");
    w->findChild<QAction*>("mnuPrint")->trigger();
    EXPECT_TRUE(scratchReport().contains("Append=Purchase Price|180,000.00"));

    w->close();

    // A rent growing 20 % a year calculates for 5 years and overflows the yearly table for 99.
    auto* growing = openStored<frmLeaseHold>(insertRow(
        "Analysis", "IdAnalysis",
        {{"Description", "Tower block"}, {"PurchPrice", 750000}, {"DownPayment", 20}, {"IncRent", 10000000},
         {"RentIncEscalator", 20}, {"HoldingTerm", 5},
         {"mortgages", "600000:6.5:30:0:False|0:0:0:0:False|0:0:0:0:False"}}));
    activate(growing);
    ASSERT_EQ(0, prompts.titles().count("Calculation Error"));
    typeInto(child<QLineEdit>(growing, "txtField_0"), "99");
    QTest::mouseClick(child<QPushButton>(growing, "cmdAction_3"), Qt::LeftButton);
    QTest::qWait(60);
    EXPECT_EQ(prompts.titles().count("Calculation Error"), 1);
    SetReportServices(previous);
}

// Random typing, leaving, clicking Print and choosing File > Print (fixed seeds) against the rule:
// every print reports the price and the down payment the boxes hold at that moment, worked out.
TEST_F(AnalysisScreenTest, RandomEditsAndPrintsAlwaysReportTheBoxes)
{
    const ReportServices previous = SetReportServices({});
    const char* const prices[] = {"150000", "175000.5", "90000", "200000"};
    const char* const downs[] = {"10", "25", "20.5"};
    for (unsigned seed : {7u, 8u, 9u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        auto* w = openStored<frmLeaseHold>(storeAnalysis());
        activate(w);
        auto* price = child<QLineEdit>(w, "txtField_24");
        auto* down = child<QLineEdit>(w, "txtDefault_25");
        for (int step = 0; step < 16; ++step) {
            switch (std::rand() % 5) {
            case 0:
                typeInto(price, QLatin1String(prices[std::rand() % 4]));
                break;
            case 1:
                typeInto(down, QLatin1String(downs[std::rand() % 3]));
                break;
            case 2:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                break;
            default: {
                const double typedPrice = price->text().remove(',').toDouble();
                const double typedDown = down->text().toDouble();
                if (std::rand() % 2)
                    QTest::mouseClick(child<QPushButton>(w, "cmdAction_3"), Qt::LeftButton);
                else
                    w->findChild<QAction*>("mnuPrint")->trigger();
                const QStringList lines = scratchReport();
                EXPECT_TRUE(lines.contains("Append=Purchase Price|" + Format(typedPrice, MoneyFormat)))
                    << lines.filter("Purchase Price").join(' ').toStdString();
                const QString downPayment = Format(typedPrice * typedDown / 100.0, MoneyFormat);
                EXPECT_TRUE(lines.contains("Append=;Down Payment|" + downPayment))
                    << downPayment.toStdString() << " " << lines.filter("Down Payment").join(' ').toStdString();
                break;
            }
            }
        }
        EXPECT_EQ(0, prompts.titles().count("Calculation Error"));
        w->close();
    }
    SetReportServices(previous);
}

// The keyboard roads to a command take the typed value too: Enter in the field then the button's
// Alt key, the menu opened from the keyboard, Tab then Alt key; Close by its Alt key stores it.
TEST_F(AnalysisScreenTest, KeyboardCommandsStraightAfterTypingUseTheTypedFigures)
{
    const ReportServices previous = SetReportServices({});
    auto* w = openStored<frmLeaseHold>(storeAnalysis());
    activate(w);
    auto* price = child<QLineEdit>(w, "txtField_24");
    typeInto(price, "150000");
    QTest::keyClick(price, Qt::Key_Return);
    QTest::keyClick(price, Qt::Key_P, Qt::AltModifier);
    QTest::qWait(200); // a button's Alt key clicks it as a mouse would, a moment later
    EXPECT_TRUE(scratchReport().contains("Append=Purchase Price|150,000.00"));
    typeInto(price, "160000");
    QTest::keyClick(price, Qt::Key_F, Qt::AltModifier);
    QTest::qWait(20);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_TRUE(menu);
    QTest::keyClick(menu, Qt::Key_P);
    QTest::qWait(20);
    EXPECT_TRUE(scratchReport().contains("Append=Purchase Price|160,000.00"));
    typeInto(price, "170000");
    QTest::keyClick(price, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    QTest::qWait(200);
    EXPECT_TRUE(scratchReport().contains("Append=Purchase Price|170,000.00"));
    typeInto(price, "180000");
    QTest::keyClick(price, Qt::Key_L, Qt::AltModifier);
    QTest::qWait(200);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_DOUBLE_EQ(180000, db_GetResult("SELECT PurchPrice FROM Analysis ORDER BY IdAnalysis DESC").toDouble());
    EXPECT_EQ(0, prompts.titles().count("Calculation Error"));
    EXPECT_FALSE(prompts.titles().contains("Whoa!")) << "Close saved, it asked nothing";
    prompts.clear();

    // Escape and the window's close box drop nothing unasked: the question comes first.
    auto* note = openStored<frmDiscNote>(storeNote());
    activate(note);
    typeInto(child<QLineEdit>(note, "txtPaymentAmount"), "800");
    prompts.answers = {PromptAnswer::No};
    QTest::keyClick(child<QLineEdit>(note, "txtPaymentAmount"), Qt::Key_Escape);
    note->close();
    EXPECT_TRUE(prompts.titles().contains("Whoa!"));
    EXPECT_TRUE(note->isVisible()) << "No keeps the window and the typed figure";
    EXPECT_EQ(child<QLineEdit>(note, "txtPaymentAmount")->text().remove(',').toDouble(), 800);
    prompts.answers = {PromptAnswer::Yes};
    note->close();
    SetReportServices(previous);
}
