// Stored analyses and notes whose figures cannot be calculated: they open with what they hold,
// save it unchanged, and recalculate when the user moves within the window, not when another
// window is activated.
#include "AnalysisScreenFixture.h"

#include "TestRows.h"
#include "frmDiscNote.h"
#include "frmLeaseHold.h"

#include <QPushButton>

namespace {
const QString kCalculationError = QStringLiteral("Calculation Error");

// A cash-flow analysis whose yearly table overflows: a huge rent growing 20 % a year for 99 years.
int storeOverflowingAnalysis()
{
    return insertRow("Analysis", "IdAnalysis",
                     {{"Description", "Tower block"},
                      {"PurchPrice", 750000},
                      {"DownPayment", 20},
                      {"IncRent", 10000000},
                      {"RentIncEscalator", 20},
                      {"HoldingTerm", 99},
                      {"mortgages", "600000:6.5:30:0:False|0:0:0:0:False|0:0:0:0:False"}});
}

// A note of 40000 payments remaining, more than its schedule can hold.
int storeOverlongNote()
{
    return insertRow("DiscNote", "IdDiscNote",
                     {{"Description", "Long note"},
                      {"BalanceOwed", 85000},
                      {"IntCharged", 7.5},
                      {"PmtRemaining", 40000},
                      {"PmtAmount", 600},
                      {"DesiredReturn", 12}});
}

DbValue stored(const QString& table, const QString& key, int id, const QString& column)
{
    return db_GetResult(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, key), {id});
}

int calculationErrors(const PromptScript& prompts)
{
    return int(prompts.titles().count(kCalculationError));
}
} // namespace

TEST_F(AnalysisScreenTest, AStoredRecordThatFailsToCalculateOpensWithItsInputsAndSavesThemUnchanged)
{
    struct Case {
        const char* table;
        const char* key;
        int id;
        const char* closeButton;
        QList<std::pair<const char*, const char*>> boxes; // input box and the column it shows
        const char* resultBox;                             // a computed field, empty after the failure
        QStringList columns;
    };
    const Case cases[] = {
        {"Analysis", "IdAnalysis", storeOverflowingAnalysis(), "cmdAction_8",
         {{"txtField_24", "PurchPrice"}, {"txtField_9", "IncRent"}, {"txtField_0", "HoldingTerm"}},
         "txtField_28",
         {"PurchPrice", "DownPayment", "IncRent", "RentIncEscalator", "HoldingTerm", "mortgages"}},
        {"DiscNote", "IdDiscNote", storeOverlongNote(), "cmdAction_3",
         {{"txtBalanceOwed", "BalanceOwed"}, {"txtPaymentsRemaining", "PmtRemaining"}, {"txtPaymentAmount", "PmtAmount"}},
         "txtData_3",
         {"BalanceOwed", "IntCharged", "PmtRemaining", "PmtAmount", "DesiredReturn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        QMap<QString, QString> before;
        for (const QString& column : c.columns)
            before[column] = stored(c.table, c.key, c.id, column).toString();
        prompts.clear();
        AnalysisEditor* w = nullptr;
        if (QLatin1String(c.table) == QLatin1String("Analysis")) {
            auto* cfa = new frmLeaseHold;
            cfa->Setup(c.id);
            w = cfa;
        } else {
            auto* note = new frmDiscNote;
            note->Setup(c.id);
            w = note;
        }
        activate(w);
        EXPECT_EQ(1, calculationErrors(prompts)) << "the message once, as the record opens";
        for (const auto& [box, column] : c.boxes) {
            const QString shown = child<QLineEdit>(w, box)->text();
            EXPECT_EQ(stored(c.table, c.key, c.id, column).toDouble(), QString(shown).remove(',').toDouble())
                << box << " shows " << shown.toStdString();
        }
        EXPECT_EQ("", child<QLineEdit>(w, c.resultBox)->text()) << "no result of a failed calculation";

        auto* description = child<QLineEdit>(w, "txtDescription");
        description->selectAll();
        QTest::keyClicks(description, "Renamed");
        QPointer<AnalysisEditor> guard(w);
        child<QPushButton>(w, c.closeButton)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()) << "saved and closed at the first press";
        EXPECT_EQ("Renamed", stored(c.table, c.key, c.id, "Description").toString());
        for (const QString& column : c.columns)
            EXPECT_EQ(before[column], stored(c.table, c.key, c.id, column).toString()) << column.toStdString();
    }
}

TEST_F(AnalysisScreenTest, RecalculationFollowsFocusMovesWithinTheWindowOnly)
{
    auto* w = new frmLeaseHold;
    w->Setup(storeOverflowingAnalysis());
    activate(w);
    ASSERT_EQ(1, calculationErrors(prompts));

    // Moving on to another field recalculates once, changed or not.
    auto* rent = child<QLineEdit>(w, "txtField_9");
    rent->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(rent, Qt::Key_Tab);
    EXPECT_EQ(2, calculationErrors(prompts));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(3, calculationErrors(prompts));

    // Another window taking the focus and giving it back recalculates nothing.
    QWidget other;
    other.setObjectName("other");
    other.resize(200, 100);
    activate(&other);
    EXPECT_FALSE(rent->hasFocus());
    activate(w);
    activate(&other);
    EXPECT_EQ(3, calculationErrors(prompts));

    // While the message is up, nothing raises a second one.
    activate(w);
    rent->setFocus(Qt::MouseFocusReason);
    int nested = 0;
    prompts.onPrompt = [&](const PromptRequest&) {
        if (nested++ == 0) // the focus moving on inside the window while the box is showing
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    QTest::keyClick(rent, Qt::Key_Tab);
    EXPECT_EQ(4, calculationErrors(prompts));
    EXPECT_EQ(1, nested) << "one box at a time";
}
