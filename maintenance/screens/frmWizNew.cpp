#include "frmWizNew.h"

#include "CommonDialogs.h"
#include "DatabaseCreation.h"
#include "DatabaseFileCheck.h"
#include "Globals.h"
#include "MaintenanceLog.h"
#include "MaintenanceServices.h"
#include "Prompt.h"
#include "Registry.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace WizNewText {
const QString InvalidDirectoryTitle = QStringLiteral("Invalid Directory");
const QString InvalidDirectory =
    QStringLiteral("The directory path selected is not valid. Please select a directory\r\n"
                   "that exists and you have access rights to, and also make sure\r\n"
                   "there is disk space avaliable.\r\n"
                   "\r\n"
                   "Press OK to continue.");
const QString DatabaseExistsTitle = QStringLiteral("Database Exists");
const QString DatabaseExists =
    // One paragraph: the message box wraps it to its own width.
    QStringLiteral("A database already exists at the selected location. If you choose to "
                   "create a new database the old one will be overwritten and you will lose "
                   "all existing data.\r\n"
                   "\r\n"
                   "Do you want to continue creating a new database?");
const QString InvalidDatabaseTitle = QStringLiteral("Invalid Database");
} // namespace WizNewText

namespace {
enum Page {
    ChoicePage = 0,
    NewPathPage = 1,
    CreatePage = 2,
    ConnectPathPage = 3,
    ConnectedPage = 4,
    FinishPage = 5
};
enum ExtraButton { ChangeNewPath = 4, ChangeConnectPath = 5 };

const QString kPressNext = QStringLiteral("Press Next when ready to continue.");

// The folder a path box names, ending in "/"; empty when it is not an absolute path, since a
// relative one would depend on the folder the program happened to be started from.
QString folderOf(const QLineEdit* box)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty() || !QDir::isAbsolutePath(text))
        return QString();
    return AddBackslash(QDir::cleanPath(text));
}

// Why a file cannot be connected; empty when it can.
QString refusalOf(const QString& file)
{
    switch (CheckDatabaseFile(file)) {
    case DatabaseFileKind::Database:
        return QString();
    case DatabaseFileKind::Missing:
        return "No database was found at " + file +
               ".\r\n\r\nPlease select the directory where the database is located.";
    case DatabaseFileKind::Unreadable:
        return "The database " + file +
               " cannot be read.\r\n\r\n"
               "Make sure that you have access rights to it and press Next again.";
    case DatabaseFileKind::NotSqlite:
        return "The file " + file +
               " is not a Moravex database, so it cannot be connected.\r\n\r\n"
               "Please select the directory of a database made by Moravex Cordexin.";
    case DatabaseFileKind::OtherSqlite:
        break;
    }
    return "The file " + file +
           " is the database of another program, or it is damaged, so it cannot be "
           "connected.\r\n\r\nPlease select the directory of a database made by Moravex Cordexin.";
}

} // namespace

frmWizNew::frmWizNew(QWidget* parent)
    : MaintenanceWizard(QStringLiteral("frmWizNew"), QStringLiteral(" Moravex Cordexin"),
                        QStringLiteral("New Database Required"), 6, true, parent)
{
    buildPages();
    NODB();
}

void frmWizNew::buildPages()
{
    for (int page = 0; page < PageCount(); ++page) {
        if (page != FinishPage)
            m_pageText[page] = AddPageText(page, QStringLiteral("lblText_%1").arg(page));
    }

    m_opt0 = new QRadioButton(QStringLiteral("This is a new installation, create a new database"),
                              fraWiz(ChoicePage));
    m_opt0->setObjectName(QStringLiteral("optNODB_0"));
    m_opt1 = new QRadioButton(QStringLiteral("Connect to an existing database"), fraWiz(ChoicePage));
    m_opt1->setObjectName(QStringLiteral("optNODB_1"));
    m_opt0->setChecked(true);
    PageLayout(ChoicePage)->addWidget(m_opt0);
    PageLayout(ChoicePage)->addWidget(m_opt1);
    connect(m_opt0, &QRadioButton::toggled, this, &frmWizNew::optionChosen);

    auto pathRow = [this](int page, const QString& boxName, int buttonIndex, const QString& tag) {
        auto* box = new QLineEdit(fraWiz(page));
        box->setObjectName(boxName);
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(AddActionButton(buttonIndex, QStringLiteral("C&hange Path"), tag, fraWiz(page)));
        PageLayout(page)->addLayout(row);
        return box;
    };
    m_txtNewDBPath =
        pathRow(NewPathPage, QStringLiteral("txtNewDBPath"), ChangeNewPath, QStringLiteral("CHANGENEWPATH"));
    m_pageSecond[NewPathPage] = AddPageText(NewPathPage, QStringLiteral("lblNext_1"));

    m_progress = AddProgressControls(CreatePage, QStringLiteral("Database creation started:"));

    m_txtConnectPath = pathRow(ConnectPathPage, QStringLiteral("txtConnectPath"), ChangeConnectPath,
                               QStringLiteral("CHANGECONNECTPATH"));
    connect(m_txtConnectPath, &QLineEdit::textChanged, this, &frmWizNew::connectPathChanged);

    auto* picture = new QLabel(fraWiz(ConnectedPage));
    picture->setObjectName(QStringLiteral("imgConnected"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
    PageLayout(ConnectedPage)->insertWidget(0, picture);
    m_pageSecond[ConnectedPage] = AddPageText(ConnectedPage, QStringLiteral("lblNext_4"));

    m_lblFinish = AddPageText(FinishPage, QStringLiteral("lblFinish"));
    PageLayout(FinishPage)->addStretch(1);
    AddPageText(FinishPage, QStringLiteral("lblPressFinish"),
                QStringLiteral("Press Finish to close this wizard."));

    for (int page = 0; page < FinishPage; ++page)
        PageLayout(page)->addStretch(1);
}

void frmWizNew::setPageText(const QString& text, const QString& second)
{
    const int page = VisiblePage();
    if (page < 0)
        return;
    if (m_pageText[page])
        m_pageText[page]->setText(text);
    if (m_pageSecond[page])
        m_pageSecond[page]->setText(second);
}

bool frmWizNew::RunOwnCommand(const QString& tag)
{
    if (tag == QLatin1String("CHANGENEWPATH")) {
        choosePath(QStringLiteral("Select directory for new database:"), m_txtNewDBPath);
        return true;
    }
    if (tag == QLatin1String("CHANGECONNECTPATH")) {
        choosePath(QStringLiteral("Select directory where database is located:"), m_txtConnectPath);
        return true;
    }
    static const PageWord<frmWizNew> pages[] = {{"NODB", &frmWizNew::NODB},
                                                {"NEWDBPATH", &frmWizNew::NewDBPath},
                                                {"CREATEDB_1", &frmWizNew::CreateDB_1},
                                                {"CREATEDB_2", &frmWizNew::CreateDB_2},
                                                {"BROWSECONNECT", &frmWizNew::BROWSECONNECT},
                                                {"CONNECTDB", &frmWizNew::MakeConnect},
                                                {"FINISH_SUCCESS", &frmWizNew::Finish_Success},
                                                {"FINISH_FAILURE", &frmWizNew::Finish_Failure}};
    return RunPageWord(this, tag, pages);
}

void frmWizNew::OnExit()
{
    RestartCaller();
}

void frmWizNew::choosePath(const QString& title, QLineEdit* box)
{
    clsCDL* cdl = CommonDialogs();
    cdl->SetTitle(title);
    cdl->SetPath(box->text().trimmed());
    if (cdl->ShowFolder())
        box->setText(cdl->Path());
    // Back to the command that asked, whether chosen or cancelled, never to Cancel.
    if (auto* asking = qobject_cast<QWidget*>(sender()))
        asking->setFocus(Qt::OtherFocusReason);
    else
        box->setFocus(Qt::OtherFocusReason);
}

void frmWizNew::optionChosen()
{
    SetNextTag(m_opt0->isChecked() ? QStringLiteral("NEWDBPATH") : QStringLiteral("BROWSECONNECT"));
}

void frmWizNew::connectPathChanged()
{
    const QString folder = folderOf(m_txtConnectPath);
    cmdAction(Next)->setEnabled(!folder.isEmpty() && FileExists(folder + "Moravex.mdb"));
}

void frmWizNew::NODB()
{
    ResetAll(false, true, true, NextCaption);
    ShowPage(ChoicePage);
    setPageText(
        QStringLiteral("No database was found. This wizard will allow you to create a new database or "
                       "connect to an existing one. Please select an option below and press Next."));
    optionChosen();
}

void frmWizNew::NewDBPath()
{
    m_txtNewDBPath->setText(AppPath + "db/");
    ResetAll(true, true, true, NextCaption);
    SetPrevTag(QStringLiteral("NODB"));
    SetNextTag(QStringLiteral("CREATEDB_1"));
    ShowPage(NewPathPage);
    setPageText(
        QStringLiteral("The new database will be created in the default path shown below. If you wish to "
                       "change the location of the database you may do so at this time. It is recommended "
                       "you use the default setting."),
        kPressNext);
}

void frmWizNew::CreateDB_1()
{
    const QString folder = folderOf(m_txtNewDBPath);
    // The wizard never creates folders: one that does not exist is refused here too.
    if (folder.isEmpty() || !DOS_FolderWritable(folder)) {
        ShowMessage(WizNewText::InvalidDirectory, WizNewText::InvalidDirectoryTitle, PromptKind::Information,
                    this);
        return;
    }
    if (FileExists(folder + "Moravex.mdb")) {
        PromptRequest question;
        question.kind = PromptKind::Question;
        question.buttons = PromptButtons::YesNo;
        question.title = WizNewText::DatabaseExistsTitle;
        question.text = WizNewText::DatabaseExists;
        question.defaultAnswer = PromptAnswer::No;
        question.owner = this;
        if (Prompt(question) != PromptAnswer::Yes)
            return;
    }
    ResetAll(true, true, true, StartCaption);
    SetPrevTag(QStringLiteral("NEWDBPATH"));
    SetNextTag(QStringLiteral("CREATEDB_2"));
    m_progress.setVisible(false);
    ShowPage(CreatePage);
    setPageText(
        QStringLiteral("Press Start to create the new database. This process may take a minute or more "
                       "depending on your system speed. Please do not disrupt this process once it has "
                       "started."));
}

void frmWizNew::CreateDB_2()
{
    m_progress.setVisible(true);
    m_progress.bar->setValue(0);
    m_progress.status->clear();
    ResetAll(false, false, false, NextCaption);
    ShowPage(CreatePage);
    const QString folder = folderOf(m_txtNewDBPath);

    const bool ok = RunLoggedOperation(m_progress, [&folder](const CreationProgress& progress) {
        return !folder.isEmpty() && CreateNewDB(progress, folder);
    });

    ResetAll(false, true, false, NextCaption);
    ShowPage(CreatePage);
    if (ok) {
        RegSetString(RegKey::Databases, AltDbName, folder);
        SetNextTag(QStringLiteral("FINISH_SUCCESS"));
    } else {
        // A refused creation is no finished one.
        m_progress.bar->setValue(0);
        SetNextTag(QStringLiteral("FINISH_FAILURE"));
    }
    EndOperation();
}

void frmWizNew::BROWSECONNECT()
{
    ResetAll(true, true, true, NextCaption);
    SetPrevTag(QStringLiteral("NODB"));
    SetNextTag(QStringLiteral("CONNECTDB"));
    ShowPage(ConnectPathPage);
    setPageText(
        QStringLiteral("Please select the directory where the database is located. Once a valid directory "
                       "has been selected you will be able to press the Next button to continue."));
    m_txtConnectPath->setText(AppPath + "db");
    // Also when the text was already there and no change is signalled.
    connectPathChanged();
}

void frmWizNew::MakeConnect()
{
    const QString folder = folderOf(m_txtConnectPath);
    if (folder.isEmpty()) {
        ShowMessage(WizNewText::InvalidDirectory, WizNewText::InvalidDirectoryTitle, PromptKind::Information,
                    this);
        return;
    }
    // Only a database of this system is recorded: a file of another kind is refused unopened.
    const QString refusal = refusalOf(folder + "Moravex.mdb");
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, WizNewText::InvalidDatabaseTitle, PromptKind::Warning, this);
        return;
    }
    RegSetString(RegKey::Databases, AltDbName, folder);
    ResetAll(false, true, false, NextCaption);
    SetNextTag(QStringLiteral("FINISH_SUCCESS"));
    ShowPage(ConnectedPage);
    setPageText(
        QStringLiteral("The database connection has been established. If a database upgrade is required "
                       "it will be performed after this wizard has completed."),
        kPressNext);
}

void frmWizNew::Finish_Success()
{
    ResetAll(false, true, false, FinishExit);
    ShowPage(FinishPage);
    m_lblFinish->setText(
        SuccessText(QStringLiteral("The Moravex database is now ready for use.")).replace("\r\n", "\n"));
}

void frmWizNew::Finish_Failure()
{
    ResetAll(false, true, false, FinishFailed);
    ShowPage(FinishPage);
    m_lblFinish->setText(FailureText(QStringLiteral("Database creation failure.")).replace("\r\n", "\n"));
}
