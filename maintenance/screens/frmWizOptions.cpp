#include "frmWizOptions.h"

#include "Compaction.h"
#include "RestoreScreen.h"
#include "ScreenDiagnostics.h"

#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
enum Page { ChoicePage = 0, CompressPage = 1, FinishPage = 2 };
enum Option { CompressOption = 0, DiagnosticsOption = 1, RestoreOption = 2 };
} // namespace

frmWizOptions::frmWizOptions(QWidget* parent)
    : MaintenanceWizard(QStringLiteral("frmWizOptions"), QStringLiteral("Moravex Cordexin"),
                        QStringLiteral("Moravex Cordexin"), 3, false, parent)
{
    buildPages();
    Start_Options();
}

void frmWizOptions::buildPages()
{
    m_pageText[ChoicePage] = AddPageText(
        ChoicePage, QStringLiteral("lblText_0"),
        QStringLiteral(
            "This tool may be used to compress the database to conserve disk space and possibly "
            "increase performance, or to run diagnostics if you suspect there may be a problem with "
            "the database."));
    const char* const captions[] = {"Compress the Database", "Run Database Diagnostics",
                                    "Restore the Database"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(captions[i]), fraWiz(ChoicePage));
        option->setObjectName("optOptions_" + QString::number(i));
        PageLayout(ChoicePage)->addWidget(option, 0, Qt::AlignLeft);
        connect(option, &QRadioButton::clicked, this, &frmWizOptions::optionChosen);
        m_options[i] = option;
    }
    m_options[CompressOption]->setChecked(true);
    // The restore screen is a program part of its own; without it there is nothing to open.
    m_options[RestoreOption]->setEnabled(RestoreScreenAvailable());

    m_pageText[CompressPage] = AddPageText(
        CompressPage, QStringLiteral("lblText_1"),
        QStringLiteral("Please be sure all other Moravex programs are closed before beginning database "
                       "compression. Press the Start button when ready."));
    auto* result = new QWidget(fraWiz(CompressPage));
    auto* row = new QHBoxLayout(result);
    row->setContentsMargins(0, 0, 0, 0);
    m_imgSuccess = new QLabel(result);
    m_imgSuccess->setObjectName(QStringLiteral("imgSuccess"));
    m_imgSuccess->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    m_imgSuccess->setAlignment(Qt::AlignTop);
    m_lblResult = new QLabel(result);
    m_lblResult->setObjectName(QStringLiteral("lblResult"));
    m_lblResult->setWordWrap(true);
    m_lblResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_imgSuccess);
    row->addWidget(m_lblResult, 1);
    PageLayout(CompressPage)->addWidget(result);

    m_lblFinish = AddPageText(FinishPage, QStringLiteral("lblFinish"));
    PageLayout(FinishPage)->addStretch(1);
    AddPageText(FinishPage, QStringLiteral("lblPressFinish"),
                QStringLiteral("Press Finish to close this wizard."));
    for (int page = ChoicePage; page < FinishPage; ++page)
        PageLayout(page)->addStretch(1);
}

bool frmWizOptions::RunOwnCommand(const QString& tag)
{
    static const PageWord<frmWizOptions> pages[] = {{"START_OPTIONS", &frmWizOptions::Start_Options},
                                                    {"COMPRESS_1", &frmWizOptions::Compress_1},
                                                    {"COMPRESS_2", &frmWizOptions::Compress_2},
                                                    {"FINISH_SUCCESS", &frmWizOptions::Finish_Success},
                                                    {"FINISH_FAILURE", &frmWizOptions::Finish_Failure},
                                                    {"DIAGS", &frmWizOptions::Diags},
                                                    {"RUNDIAGS", &frmWizOptions::runDiagnostics},
                                                    {"RESTORE", &frmWizOptions::Restore},
                                                    {"START_RESTORE", &frmWizOptions::startRestore}};
    return RunPageWord(this, tag, pages);
}

QString frmWizOptions::optionTag() const
{
    if (m_options[CompressOption]->isChecked())
        return QStringLiteral("COMPRESS_1");
    if (m_options[DiagnosticsOption]->isChecked())
        return QStringLiteral("DIAGS");
    return QStringLiteral("RESTORE");
}

void frmWizOptions::optionChosen()
{
    SetNextTag(optionTag());
}

void frmWizOptions::Start_Options()
{
    ResetAll(false, true, true, NextCaption);
    SetNextTag(optionTag());
    ShowPage(ChoicePage);
}

void frmWizOptions::Compress_1()
{
    m_lblResult->hide();
    m_imgSuccess->hide();
    m_pageText[CompressPage]->show();
    ResetAll(true, true, true, StartCaption);
    SetPrevTag(QStringLiteral("START_OPTIONS"));
    SetNextTag(QStringLiteral("COMPRESS_2"));
    ShowPage(CompressPage);
}

void frmWizOptions::Compress_2()
{
    m_lblResult->hide();
    m_imgSuccess->hide();
    ResetAll(false, false, false, NextCaption);
    ShowPage(CompressPage);

    QString message;
    const bool ok = RunLoggedOperation([&message] { return CompressDatabase(message); });

    ResetAll(false, true, false, NextCaption);
    m_pageText[CompressPage]->hide();
    m_lblResult->setText(QString(message).replace("\r\n", "\n"));
    m_lblResult->show();
    m_imgSuccess->setVisible(ok);
    SetNextTag(ok ? QStringLiteral("FINISH_SUCCESS") : QStringLiteral("FINISH_FAILURE"));
    ShowPage(CompressPage);
    EndOperation();
}

void frmWizOptions::Diags()
{
    ResetAll(true, true, true, FinishExit);
    SetPrevTag(QStringLiteral("START_OPTIONS"));
    SetNextTag(QStringLiteral("RUNDIAGS"));
    m_lblFinish->setText(
        QStringLiteral("You have selected to run database diagnostics. When you press the Finish button "
                       "the diagnostics will begin and may take a few minues. When it has completed "
                       "the results will be displayed for you to review or send to support for help."));
    ShowPage(FinishPage);
}

void frmWizOptions::Restore()
{
    ResetAll(true, true, true, FinishExit);
    SetPrevTag(QStringLiteral("START_OPTIONS"));
    SetNextTag(QStringLiteral("START_RESTORE"));
    m_lblFinish->setText(
        QStringLiteral("You have selected to restore database files. When you press the Finish button "
                       "the restore screen will start. It is recommended you close all other applications "
                       "before initiating a restore."));
    ShowPage(FinishPage);
}

void frmWizOptions::Finish_Success()
{
    ResetAll(false, true, false, FinishExit);
    ShowPage(FinishPage);
    m_lblFinish->setText(
        SuccessText(QStringLiteral("The database compression was successful.")).replace("\r\n", "\n"));
}

void frmWizOptions::Finish_Failure()
{
    ResetAll(false, true, false, FinishExit);
    ShowPage(FinishPage);
    m_lblFinish->setText(FailureText(QStringLiteral("Database compression failure.")).replace("\r\n", "\n"));
}

void frmWizOptions::runDiagnostics()
{
    BeginOperation();
    RunDiagnostics(ScreenDiagnosticsHost());
    EndOperation();
    close();
}

void frmWizOptions::startRestore()
{
    // The restore screen keeps the program running once this window has gone.
    if (!OpenRestoreScreen())
        return;
    close();
}
