// Document templates merged with records: the tags, the values by kind, the template's bytes, and
// the names and links of the merged copies.
#include "DocMerge.h"

#include "Clock.h"
#include "Configuration.h"
#include "Database.h"
#include "Globals.h"
#include "NoticeRecorder.h"
#include "PromptScript.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "TestDatabase.h"
#include "TestRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {
class DocMerge : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(db->isOpen()) << db->error().toStdString();
        Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
        const int building = insertRow("Building", "IdBuilding", {{"Address", "12 Oak St"}, {"City", "Bath"}});
        const int unit = insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "1A"}});
        const int tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Smith"}, {"FirstName", "<<LastName>>"}});
        lease = insertRow("Lease", "IdLease",
                          {{"IdUnit", unit}, {"IdTenant", tenant}, {"Rent", 1234.5}, {"Discount", -20.0},
                           {"OneTimeFee", 0.0}, {"DailyFee", 0.75}, {"Hide", true}, {"DateActive", "02/01/2026"}});
    }
    void TearDown() override { Clock::reset(); }
    RecordsetPtr leaseRow() const
    {
        return db_OpenRecordset("SELECT Lease.*, Tenant.LastName, Tenant.FirstName, DateValue('03/14/2026') AS Due "
                                "FROM Lease, Tenant WHERE Lease.IdTenant = Tenant.IdTenant AND IdLease = ?",
                                {lease});
    }
    QString merged(const QString& text, DocTextKind kind = DocTextKind::Plain) const
    {
        QString out = text;
        RecordsetPtr rs = leaseRow();
        EXPECT_TRUE(rs && !rs->IsEOF());
        MergeDocFields(out, *rs, kind);
        return out;
    }
    int addTemplate(const QString& description, const QString& file, const QByteArray& bytes)
    {
        const QString path = AppPath + file;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return insertRow("Doc", "IdDoc", {{"Description", description}, {"FilePath", path}});
    }
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    std::unique_ptr<TestDatabase> db;
    int lease = 0;
};

TEST_F(DocMerge, EveryKindOfTagTakesItsValue)
{
    ConfigurationRecord.CompanyName = "Harbour Homes";
    ConfigurationRecord.DefaultCounty = "Sagadahoc";
    const struct {
        const char* tag;
        const char* value;
    } cases[] = {
        {"<<LastName>>", "Smith"},      {"<<lastname>>", "Smith"},      {"<<LASTNAME>>", "Smith"},
        {"<< LastName >>", "<< LastName >>"},
        {"<<Rent>>", "1,234.50"},       {"<<Discount>>", "(20.00)"},     {"<<OneTimeFee>>", "0.00"},
        {"<<DailyFee>>", ".75"},        {"<<Hide>>", "Yes"},            {"<<Subs>>", "No"},
        {"<<DateActive>>", "02/01/2026"}, {"<<Due>>", "03/14/2026"},
        {"<<DateVacating>>", "<<DateVacating>>"}, // Null keeps its tag
        {"<<Weather>>", "<<Weather>>"},           {"<<>>", "<<>>"},     {"<<a>>", "<<a>>"},
        {"<<!DATE>>", "03/04/2026"},    {"<<!longdate>>", "03/04/2026"}, {"<<!day>>", "4"},
        {"<<!month>>", "3"},            {"<<!monthname>>", "March"},    {"<<!year>>", "2026"},
        {"<<!time>>", "09:05:07"},      {"<<!CompanyName>>", "Harbour Homes"}, {"<<!county>>", "Sagadahoc"},
        {"<<!>>", "Invalid Tag"},       {"<<!weather>>", "Invalid Tag"},
        {"<<FirstName>>", "<<LastName>>"}, // a merged value is not merged again
        {"a << b <<LastName>> c", "a << b <<LastName>> c"}, // a stray "<<" swallows the tag
        {"<<LastName", "<<LastName"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(merged(c.tag), QString::fromUtf8(c.value)) << c.tag;
    EXPECT_EQ(merged("Dear <<FirstName>> <<LastName>>, pay <<Rent>>."), "Dear <<LastName>> Smith, pay 1,234.50.");
}

TEST_F(DocMerge, RichTextValuesAreEscapedAndTemplateBytesOutsideTheTagsStay)
{
    db_Execute("UPDATE Tenant SET LastName = ?", {QString::fromUtf8("Zoë {x}\\y")});
    EXPECT_EQ(merged("{\\rtf1 <<LastName>>}", DocTextKind::Rtf), QString("{\\rtf1 Zo\\u235? \\{x\\}\\\\y}"));

    // A Windows-1252 text template stays Windows-1252; a UTF-8 one stays UTF-8.
    for (const QByteArray& bytes : {QByteArray("Caf\xe9 <<LastName>> \x80"), QByteArray("Caf\xc3\xa9 <<LastName>>")}) {
        DocText text = DecodeDocTemplate(bytes, DocTextKind::Plain);
        RecordsetPtr rs = leaseRow();
        MergeDocFields(text.text, *rs);
        QByteArray expected = bytes;
        expected.replace("<<LastName>>", "Zo\xeb {x}\\y");
        if (text.utf8)
            expected = QString::fromUtf8(bytes).replace("<<LastName>>", QString::fromUtf8("Zoë {x}\\y")).toUtf8();
        EXPECT_EQ(EncodeDocTemplate(text, DocTextKind::Plain), expected);
    }
    const QByteArray rtf("{\\rtf1\\ansi caf\\'e9 \xff <<Nope>>}");
    EXPECT_EQ(EncodeDocTemplate(DecodeDocTemplate(rtf, DocTextKind::Rtf), DocTextKind::Rtf), rtf);
}

TEST_F(DocMerge, KeptCopyNamesStayInTheirFolderAndCountUp)
{
    const QString folder = AppPath + "Kept/";
    QDir().mkpath(folder);
    const QString name = KeptDocName(folder, "Lease/../Form", "../../etc/passwd", "rtf");
    EXPECT_EQ(QFileInfo(name).absolutePath() + "/", folder);
    EXPECT_EQ(QFileInfo(name).fileName(), QStringLiteral("Lease_.._Form - _._.._etc_passwd.rtf"));
    EXPECT_EQ(QFileInfo(KeptDocName(folder, "..", "..", "")).absolutePath() + "/", folder);
    EXPECT_EQ(QFileInfo(KeptDocName(folder, "a:b*c", "d?\"<>|", "txt")).fileName(), QStringLiteral("a_b_c - d_____.txt"));

    EXPECT_EQ(GetTempDocName("txt"), AppPath + "tmp_1.txt");
    QFile(AppPath + "tmp_1.txt").open(QIODevice::WriteOnly);
    EXPECT_EQ(GetTempDocName("txt"), AppPath + "tmp_2.txt");
}

TEST_F(DocMerge, KeptCopiesAreNumberedAndLinkedToTheRecord)
{
    ConfigurationRecord.AssociateDocs = true;
    ConfigurationRecord.DocDirectory = AppPath + "Kept/";
    QDir().mkpath(AppPath + "Kept");
    const int doc = addTemplate("Lease Form", "lease.rtf", "{\\rtf1 Tenant: <<LastName>>, rent <<Rent>>}");
    NoticeRecorder notices;
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << OpenDoc(dbType::Lease, lease, doc);
    const QString kept = AppPath + "Kept/Lease Form - Smith - 12 Oak St";
    EXPECT_EQ(names, QStringList({kept + ".rtf", kept + "(1).rtf", kept + "(2).rtf"}));
    EXPECT_EQ(bytesOf(names[2]), QByteArray("{\\rtf1 Tenant: Smith, rent 1,234.50}"));
    RecordsetPtr rs = db_OpenRecordset("SELECT FilePath FROM FileObject WHERE dbType = 2 AND IdOwner = ? ORDER BY IdFileObject",
                                       {lease});
    QStringList linked;
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        linked << rs->field(0).toString();
    EXPECT_EQ(linked, names);
    EXPECT_EQ(notices.types(), QList<int>(3, dbType::FileObject));
}

// An empty folder, or the root an empty box was once stored as, keeps the copies in the
// program's Docs folder; never at the filesystem's root.
TEST_F(DocMerge, AnEmptyOrRootFolderKeepsCopiesInDocs)
{
    ConfigurationRecord.AssociateDocs = true;
    const int doc = addTemplate("Note", "note.txt", "Dear <<LastName>>");
    const QString docs = AppPath + "Docs/";
    const struct {
        const char* folder;
        const char* kept;
    } cases[] = {{"", "Note - Smith - 12 Oak St.txt"}, {"  ", "Note - Smith - 12 Oak St(1).txt"},
                 {"/", "Note - Smith - 12 Oak St(2).txt"}};
    for (const auto& c : cases) {
        ConfigurationRecord.DocDirectory = QString::fromLatin1(c.folder);
        EXPECT_EQ(DocFolderFor(ConfigurationRecord.DocDirectory), docs) << c.folder;
        EXPECT_EQ(OpenDoc(dbType::Lease, lease, doc), docs + QString::fromLatin1(c.kept)) << c.folder;
    }
    EXPECT_FALSE(QFile::exists("/Note - Smith - 12 Oak St.txt"));
    EXPECT_EQ(DocFolderFor(AppPath + "Kept"), AppPath + "Kept/");
    EXPECT_EQ(db_GetResult("SELECT COUNT(*) FROM FileObject").toInt(), 3);
}

// A folder is writable when a file can be made in it; a missing one is made first.
TEST_F(DocMerge, AFolderIsWritableOnlyWhenAFileCanBeMadeInIt)
{
    EXPECT_TRUE(DocFolderIsWritable(AppPath + "New/Deeper"));
    EXPECT_TRUE(QDir(AppPath + "New/Deeper").isEmpty()) << "the probe leaves nothing behind";
    QFile blocker(AppPath + "plain.txt");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(DocFolderIsWritable(AppPath + "plain.txt/Docs"));
}

TEST_F(DocMerge, ScratchCopiesAreNumberedInTheProgramFolderAndLinkNothing)
{
    ConfigurationRecord.AssociateDocs = false;
    const int doc = addTemplate("Notice", "notice.txt", "Dear <<LastName>>");
    const int empty = addTemplate("Blank", "blank.txt", "");
    EXPECT_EQ(OpenDoc(dbType::Lease, lease, doc), AppPath + "tmp_1.txt");
    EXPECT_EQ(OpenDoc(dbType::Lease, lease, doc), AppPath + "tmp_2.txt");
    EXPECT_EQ(bytesOf(AppPath + "tmp_2.txt"), QByteArray("Dear Smith"));
    EXPECT_EQ(OpenDoc(dbType::Lease, lease, empty), AppPath + "tmp_3.txt");
    EXPECT_EQ(bytesOf(AppPath + "tmp_3.txt"), QByteArray());
    EXPECT_EQ(db_GetResult("SELECT COUNT(*) FROM FileObject").toInt(), 0);
}

TEST_F(DocMerge, AFailedWriteOrAMissingTemplateIsToldAndAttachesNothing)
{
    PromptScript prompts;
    ConfigurationRecord.AssociateDocs = true;
    ConfigurationRecord.DocDirectory = AppPath + "Kept/";
    QDir().mkpath(AppPath + "Kept");
    // Names too long for the file system: the copy cannot be written.
    const int doc = addTemplate(QString(100, QChar(0xe9)), "long.txt", "x");
    db_Execute("UPDATE Tenant SET LastName = ?", {QString(100, QChar(0xe9))});
    EXPECT_EQ(OpenDoc(dbType::Lease, lease, doc), QString());
    const int missing = insertRow("Doc", "IdDoc", {{"Description", "Gone"}, {"FilePath", AppPath + "gone.rtf"}});
    EXPECT_EQ(OpenDoc(dbType::Lease, lease, missing), QString());
    EXPECT_EQ(prompts.titles(), QStringList({"Document Error", "Document Error"}));
    EXPECT_TRUE(prompts.texts().value(1).startsWith("An error occured opening the selected document."));
    EXPECT_EQ(db_GetResult("SELECT COUNT(*) FROM FileObject").toInt(), 0);
    EXPECT_TRUE(QDir(AppPath + "Kept").isEmpty());
}
} // namespace
