// The message every catch-up builds from what it skipped, and the guard against re-entering one.
#include "PromptScript.h"
#include "SkippedRecords.h"

#include <gtest/gtest.h>

namespace {
const SkippedWording Wording{
    "Update", "These were left:\n", "The list", "Record %1", "\"%1\"", ".", "\n\nCorrect them.",
};

TEST(SkippedRecords, EachRecordIsNamedByLabelIdOrAsTheList)
{
    EXPECT_EQ(SkippedRecordsMessage({}, Wording), QString());
    EXPECT_EQ(SkippedRecordsMessage({{0, "", "unreadable"}, {5, "  ", "no date"}, {6, " Roof ", "refused"}}, Wording),
              "These were left:\n"
              "\nThe list: unreadable."
              "\nRecord 5: no date."
              "\n\"Roof\": refused."
              "\n\nCorrect them.");
    // Without a name for the list its reason stands alone.
    SkippedWording bare = Wording;
    bare.listName.clear();
    bare.lineEnd.clear();
    bare.closing.clear();
    EXPECT_EQ(SkippedRecordsMessage({{0, "", "The list could not be read"}}, bare),
              "These were left:\n\nThe list could not be read");
}

TEST(SkippedRecords, TheReportIsOneWarningAndNothingWhenNoneWasSkipped)
{
    PromptScript prompts;
    ReportSkippedRecords({}, Wording);
    ReportSkippedRecords({{5, "", "no date"}}, Wording);
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(prompts.requests[0].title, "Update");
    EXPECT_EQ(prompts.requests[0].kind, PromptKind::Warning);
    EXPECT_TRUE(prompts.requests[0].text.contains("Record 5: no date."));
}

TEST(SkippedRecords, ABusyGuardHoldsOnlyWhenTheWorkWasNotRunning)
{
    bool busy = false;
    {
        const BusyGuard outer(busy);
        EXPECT_TRUE(outer.held());
        EXPECT_TRUE(busy);
        {
            const BusyGuard inner(busy);
            EXPECT_FALSE(inner.held());
        }
        EXPECT_TRUE(busy) << "the call that came back in must not clear the flag";
    }
    EXPECT_FALSE(busy);
}
} // namespace
