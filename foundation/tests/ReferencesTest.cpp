#include "References.h"
#include "TestReferences.h"
#include "ScopedHook.h"
#include "PromptScript.h"
#include "Connection.h"
#include "Globals.h"
#include "Processes.h"
#include "Prompt.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class ReferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetAppPathForTests(dir.path());
        MakeTestReferencesDb();
        hashBefore = fileHash();
    }
    void TearDown() override
    {
        // The reference file is only ever read.
        EXPECT_EQ(fileHash(), hashBefore);
        HasReferencesDb = false;
        SetAppPathForTests(QString());
    }
    QByteArray fileHash() const
    {
        QFile file(ReferencesDbPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    QTemporaryDir dir;
    QStringList opened;
    PromptScript prompts;
    ScopedHook<UrlOpener> opener{SetUrlOpener, [this](const QUrl& url) {
                                     opened << url.toString(QUrl::FullyEncoded);
                                     return true;
                                 }};
    QByteArray hashBefore;
};

TEST_F(ReferencesTest, ZipFillsCityStateAndCounty)
{
    struct Case {
        const char* zip;
        const char* city;
        const char* state;
        const char* county;
    };
    const Case cases[] = {
        {"90210", "Beverly Hills", "CA", "Los Angeles"},
        {" 90210 ", "Beverly Hills", "CA", "Los Angeles"},
        {"02134", "Allston", "MA", "Suffolk"},            // a leading zero is the same number
        {"99999", "old city", "old state", "old county"}, // not found: left as they were
        {"90210-1234", "old city", "old state", "old county"},
        {"90210 OR 1=1", "old city", "old state", "old county"},
        {"", "old city", "old state", "old county"},
        {"1234567890123", "old city", "old state", "old county"},
        {"10001", "old city", "NY", "old county"}, // empty stored values do not wipe what is there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip);
        QString city = "old city", state = "old state", county = "old county";
        LookupZip(QString::fromLatin1(c.zip), city, state, county);
        EXPECT_EQ(city, c.city);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(county, c.county);
    }
}

TEST_F(ReferencesTest, TaxPageIsFoundByAbbreviationOrNameWithoutRegardToCase)
{
    OpenTaxUrl("123", "los angeles", "ca");
    OpenTaxUrl("123", "Los Angeles", "California");
    OpenTaxUrl("123", "Los Angeles", "NV");
    OpenTaxUrl("123", "Orange", "CA");
    const QString expected = "https://tax.example.com/la?acct=123&again=123";
    EXPECT_EQ(opened, (QStringList{expected, expected}));
}

TEST_F(ReferencesTest, AccountNumberIsEncodedIntoEveryPlaceholder)
{
    struct Case {
        const char* account;
        const char* url;
    };
    const Case cases[] = {
        {"12-34", "https://tax.example.com/la?acct=12-34&again=12-34"},
        {"", "https://tax.example.com/la?acct=&again="},
        {"1 2&x=evil#frag",
         "https://tax.example.com/la?acct=1%202%26x%3Devil%23frag&again=1%202%26x%3Devil%23frag"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaxUrlFor(QString::fromLatin1(c.account), "Los Angeles", "CA"), c.url) << c.account;
    // A page without the placeholder is opened as it is.
    OpenTaxUrl("77", "Suffolk", "MA");
    EXPECT_EQ(opened, QStringList{"https://tax.example.com/suffolk"});
}

TEST_F(ReferencesTest, WithoutTheReferenceDatabaseNothingHappens)
{
    HasReferencesDb = false;
    QString city = "c", state = "s", county = "k";
    LookupZip("90210", city, state, county);
    EXPECT_EQ(city + state + county, "csk");
    OpenTaxUrl("1", "Los Angeles", "CA");
    EXPECT_TRUE(opened.isEmpty());
    // Flag set but the file gone (or not a database): still nothing, and no file is made.
    HasReferencesDb = true;
    QFile::remove(ReferencesDbPath());
    LookupZip("90210", city, state, county);
    OpenTaxUrl("1", "Los Angeles", "CA");
    EXPECT_EQ(city + state + county, "csk");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(ReferencesDbPath()));
    hashBefore = fileHash();
}
} // namespace
