#include "Template.h"
#include "MaintenanceFixture.h"

#include <QFile>
#include <QSet>

namespace {
class TemplateTest : public MaintenanceFixture {};

TEST_F(TemplateTest, FieldLinesAreReadWithTypeLengthAndIndex)
{
    writeFile("Moravex.ddf",
              {"# a comment, with commas", "", "   ", "no comma here", "Lease,IdLease,LONG,,idx",
               " Lease , TermType , text ,10,idx", "Lease,Notes,MEMO", "Lease,DateActive,DATE",
               "Lease,LastPaid,FLOAT", "Lease,Rent,Currency", "Lease,Hide,  boolean  ", "Lease,Term,Integer",
               "Lease,Kids,", "Lease,Size,LONG,40"});
    ASSERT_TRUE(LoadTemplate(FieldState::Add));
    ASSERT_EQ(TemplateCount(), 10);
    struct Expect {
        const char* field;
        int type;
        int size;
        bool indexed;
    };
    const Expect expected[] = {
        {"IdLease", FieldType::Integer, 0, true},  {"TermType", FieldType::Text, 10, true},
        {"Notes", FieldType::Memo, 0, false},      {"DateActive", FieldType::Date, 0, false},
        {"LastPaid", FieldType::Double, 0, false}, {"Rent", FieldType::Currency, 0, false},
        {"Hide", FieldType::Boolean, 0, false},    {"Term", FieldType::Integer, 0, false},
        {"Kids", FieldType::Integer, 0, false},    {"Size", FieldType::Integer, 0, false},
    };
    for (int i = 0; i < 10; ++i) {
        const FieldDef& f = TemplateFields[i];
        SCOPED_TRACE(expected[i].field);
        EXPECT_EQ(f.TableName, "Lease");
        EXPECT_EQ(f.FieldName, expected[i].field);
        EXPECT_EQ(f.FieldType, expected[i].type);
        EXPECT_EQ(f.FieldSize, expected[i].size);
        EXPECT_EQ(f.Indexed, expected[i].indexed);
        EXPECT_EQ(f.State, FieldState::Add);
    }
}

TEST_F(TemplateTest, IndexMarkCountsOnlyWhenExact)
{
    writeFile("Moravex.ddf", {"T,A,LONG,,idx", "T,B,LONG,, idx", "T,C,LONG,,IDX", "T,D,LONG,,idx ",
                              "T,E,LONG,,idx,extra parts,ignored"});
    ASSERT_TRUE(LoadTemplate(FieldState::Unchanged));
    ASSERT_EQ(TemplateCount(), 5);
    EXPECT_TRUE(TemplateFields[0].Indexed);
    EXPECT_FALSE(TemplateFields[1].Indexed);
    EXPECT_FALSE(TemplateFields[2].Indexed);
    EXPECT_FALSE(TemplateFields[3].Indexed);
    EXPECT_TRUE(TemplateFields[4].Indexed);
}

TEST_F(TemplateTest, LinesOfTheSkippedKindsAreSkipped)
{
    writeFile("Moravex.ddf", {"#Lease,Hidden,TEXT,10", "Lease,,TEXT,10", ",Orphan,TEXT,10",
                              "   #Odd,Field,TEXT,5", "Lease,Short"});
    ASSERT_TRUE(LoadTemplate(FieldState::Unchanged));
    ASSERT_EQ(TemplateCount(), 2);
    // A "#" after blanks is not a comment: the table name runs from "#" to the comma.
    EXPECT_EQ(TemplateFields[0].TableName, "#Odd");
    EXPECT_EQ(TemplateFields[0].FieldSize, 5);
    // A line that stops after the field name takes the integer type and no index.
    EXPECT_EQ(TemplateFields[1].FieldName, "Short");
    EXPECT_EQ(TemplateFields[1].FieldType, FieldType::Integer);
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(TemplateTest, ATextLengthThatIsNoNumberLeavesTheLineOutWithALogLine)
{
    writeFile("Moravex.ddf", {"T,A,TEXT,abc", "T,B,TEXT,-5", "T,C,TEXT,12"});
    ASSERT_TRUE(LoadTemplate(FieldState::Unchanged));
    ASSERT_EQ(TemplateCount(), 1);
    EXPECT_EQ(TemplateFields[0].FieldName, "C");
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].startsWith("{*} ")) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith("T,A,TEXT,abc"));
}

TEST_F(TemplateTest, MissingTemplateLogsItsPathAndGivesFalse)
{
    writeFile("Moravex.ddf", {"T,A,LONG"});
    ASSERT_TRUE(LoadTemplate(FieldState::Unchanged));
    QFile::remove(AppPath + "Moravex.ddf");
    EXPECT_FALSE(LoadTemplate(FieldState::Unchanged));
    // The count is set back first, so nothing of the earlier load remains.
    EXPECT_EQ(TemplateCount(), 0);
    EXPECT_EQ(logLines(), QStringList{"{*} Database template file not found: " + AppPath + "Moravex.ddf"});
}

TEST_F(TemplateTest, TemplateOfCommentsAndBlanksOnlyGivesFalse)
{
    writeFile("Moravex.ddf", {"# nothing but a comment", "", "    "});
    EXPECT_FALSE(LoadTemplate(FieldState::Add));
    EXPECT_EQ(logLines(), QStringList{"{*} No fields found in template file: " + AppPath + "Moravex.ddf"});
}

TEST_F(TemplateTest, WindowsCodePageTemplateIsRead)
{
    QFile file(AppPath + "Moravex.ddf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Caf\xe9,Men\x80,TEXT,5\n");
    file.close();
    ASSERT_TRUE(LoadTemplate(FieldState::Unchanged));
    EXPECT_EQ(TemplateFields[0].TableName, QString::fromUtf8("Caf\u00e9"));
    EXPECT_EQ(TemplateFields[0].FieldName, QString::fromUtf8("Men\u20ac"));
    EXPECT_EQ(TemplateFields[0].FieldSize, 5);
}

TEST(ShippedTemplate, NamesEachTableAndFieldOnceWithTextLengthsAndNoReservedName)
{
    ASSERT_TRUE(LoadTemplateFrom(QStringLiteral(MORAVEX_DDF_SOURCE), FieldState::Add));
    QSet<QString> pairs;
    QSet<QString> tables;
    QString previousTable;
    for (const FieldDef& f : TemplateFields) {
        const QString key = (f.TableName + "." + f.FieldName).toLower();
        EXPECT_FALSE(pairs.contains(key)) << key.toStdString();
        pairs.insert(key);
        EXPECT_NE(f.FieldName.toLower(), "t_column");
        if (f.FieldType == FieldType::Text) {
            EXPECT_GE(f.FieldSize, 10) << key.toStdString();
        }
        // Each table's lines stand together.
        if (f.TableName != previousTable) {
            EXPECT_FALSE(tables.contains(f.TableName)) << f.TableName.toStdString();
            tables.insert(f.TableName);
            previousTable = f.TableName;
        }
    }
    const QStringList expectedTables = {
        "Configuration", "Building",    "Unit",        "Room",       "Appliance",   "Content",
        "OwnerLink",     "ManagerLink", "SvcContract", "WorkOrder",  "WOItem",      "Incident",
        "Account",       "Tenant",      "Contact",     "FileObject", "Doc",         "Alerts",
        "Users",         "StatusLog",   "Lease",       "RentLog",    "Deposit",     "Transactions",
        "TransCategory", "AutoEvent",   "Mileage",     "Mortgage",   "MortgageLog", "Analysis",
        "DiscNote"};
    EXPECT_EQ(QSet<QString>(expectedTables.begin(), expectedTables.end()), tables);
    // Old fields and old tables stay out.
    EXPECT_FALSE(pairs.contains("building.idproperty"));
    EXPECT_FALSE(pairs.contains("configuration.defaultmortgagepmt"));
    EXPECT_FALSE(pairs.contains("property.idproperty"));
    // Paths need room for at least 255 characters.
    EXPECT_TRUE(pairs.contains("fileobject.filepath"));
    for (const FieldDef& f : TemplateFields) {
        if (f.FieldName == "FilePath") {
            EXPECT_GE(f.FieldSize, 255);
        }
    }
}
} // namespace
