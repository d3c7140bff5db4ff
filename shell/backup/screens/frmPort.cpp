#include "frmPort.h"

#include "CommonDialogs.h"
#include "ControlTags.h"
#include "Prompt.h"
#include "Shell.h"
#include "TextExport.h"
#include "WindowPositions.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
QLabel* note(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}
} // namespace

frmPort::frmPort(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmPort"));
    setWindowTitle(QStringLiteral("Export / Import Database"));

    m_tab1 = new QTabBar(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tab1->addTab(QStringLiteral("Export"));
    m_tab1->addTab(QStringLiteral("Import"));

    const auto button = [this](int index, const char* tag, const char* caption, QWidget* parent) {
        auto* b = new QPushButton(QString::fromLatin1(caption), parent);
        b->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), index));
        SetTag(b, QString::fromLatin1(tag));
        connect(b, &QPushButton::clicked, this, &frmPort::cmdAction_Click);
        m_cmdAction << b;
        return b;
    };

    m_fraPort[0] = new QGroupBox(QStringLiteral("Export"), this);
    m_fraPort[0]->setObjectName(QStringLiteral("fraPort_0"));
    m_lstTables = new QListWidget(m_fraPort[0]);
    m_lstTables->setObjectName(QStringLiteral("lstTables"));
    m_lstTables->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* exportLayout = new QHBoxLayout(m_fraPort[0]);
    exportLayout->addWidget(m_lstTables, 1);
    auto* exportSide = new QVBoxLayout;
    exportSide->addWidget(note(
        m_fraPort[0], QStringLiteral("Select tables for export from the list at the left. Once the selection "
                                     "is complete, click on the 'Execute' button and you will be prompted "
                                     "for a file name to export to.")));
    auto* selectRow = new QHBoxLayout;
    selectRow->addWidget(button(4, "SELALL", "&All", m_fraPort[0]));
    selectRow->addWidget(button(5, "SELNONE", "&None", m_fraPort[0]));
    exportSide->addLayout(selectRow);
    exportSide->addStretch(1);
    exportLayout->addLayout(exportSide, 1);

    m_fraPort[1] = new QGroupBox(QStringLiteral("Import"), this);
    m_fraPort[1]->setObjectName(QStringLiteral("fraPort_1"));
    m_txtImportFile = new QLineEdit(m_fraPort[1]);
    m_txtImportFile->setObjectName(QStringLiteral("txtImportFile"));
    auto* browse = new QPushButton(QStringLiteral("..."), m_fraPort[1]);
    browse->setObjectName(QStringLiteral("cmdImportFile"));
    connect(browse, &QPushButton::clicked, this, &frmPort::cmdImportFile_Click);
    const char* modes[] = {"Append to database", "Overwrite existing records"};
    auto* importLayout = new QVBoxLayout(m_fraPort[1]);
    importLayout->addWidget(
        note(m_fraPort[1],
             QStringLiteral("Select input file and overwrite options then press 'Test' or 'Execute'")));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_txtImportFile, 1);
    fileRow->addWidget(browse);
    importLayout->addLayout(fileRow);
    for (int i = 0; i < 2; ++i) {
        m_optOverwrite[i] = new QRadioButton(QString::fromLatin1(modes[i]), m_fraPort[1]);
        m_optOverwrite[i]->setObjectName(ArrayElementName(QStringLiteral("optOverwrite"), i));
        importLayout->addWidget(m_optOverwrite[i]);
    }
    m_optOverwrite[1]->setChecked(true);
    importLayout->addStretch(1);

    m_txtStatus = new QPlainTextEdit(this);
    m_txtStatus->setObjectName(QStringLiteral("txtStatus"));
    m_txtStatus->setReadOnly(true);
    m_txtStatus->setPlainText(QStringLiteral("Status: Waiting for Selection"));
    m_pgbStatus = new QProgressBar(this);
    m_pgbStatus->setObjectName(QStringLiteral("pgbStatus"));
    m_pgbStatus->setRange(0, 100);
    m_pgbStatus->setValue(0);

    auto* commands = new QHBoxLayout;
    commands->addWidget(button(0, "HELP", "&Help", this));
    commands->addStretch(1);
    m_cmdTest = button(1, "TEST", "&Test", this);
    m_cmdExecute = button(2, "EXPORT", "E&xecute", this);
    commands->addWidget(m_cmdTest);
    commands->addWidget(m_cmdExecute);
    commands->addWidget(button(3, "CLOSE", "&Close", this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tab1);
    layout->addWidget(m_fraPort[0], 1);
    layout->addWidget(m_fraPort[1], 1);
    layout->addWidget(m_txtStatus);
    layout->addWidget(m_pgbStatus);
    layout->addLayout(commands);
    resize(560, 420);

    RestoreFormPosition(this);
    m_tab1->setCurrentIndex(0);
    tab1_Click(0);
    connect(m_tab1, &QTabBar::currentChanged, this, &frmPort::tab1_Click);
    int tables = 0, fields = 0, records = 0;
    QStringList names;
    db_GetSchema(tables, fields, records, &names);
    m_lstTables->addItems(names);
    setStatus(
        QStringLiteral("Status: Database configuration read.\r\nTotal Tables = %1\r\nTotal Fields = %2\r\n"
                       "Total Records = %3\r\n")
            .arg(tables)
            .arg(fields)
            .arg(records));
}

void frmPort::NotifyUpdate(int, int, int) {}

void frmPort::tab1_Click(int index)
{
    if (index == m_currentTab || index < 0 || index > 1)
        return;
    m_currentTab = index;
    m_fraPort[0]->setVisible(index == 0);
    m_fraPort[1]->setVisible(index == 1);
    const bool exporting = m_tab1->tabText(index) == QLatin1String("Export");
    m_cmdTest->setEnabled(!exporting);
    SetTag(m_cmdExecute, exporting ? QStringLiteral("EXPORT") : QStringLiteral("IMPORT"));
}

void frmPort::cmdAction_Click()
{
    const QString tag = Tag(sender());
    if (tag == QLatin1String("SELALL") || tag == QLatin1String("SELNONE")) {
        for (int i = 0; i < m_lstTables->count(); ++i)
            m_lstTables->item(i)->setSelected(tag == QLatin1String("SELALL"));
    } else if (tag == QLatin1String("CLOSE")) {
        close();
    } else if (tag == QLatin1String("TEST")) {
        Import(true);
    } else if (tag == QLatin1String("IMPORT")) {
        Import(false);
    } else if (tag == QLatin1String("EXPORT")) {
        ExportTables();
    } else if (tag == QLatin1String("HELP")) {
        HelpTopic(this, HelpContextId);
    }
}

void frmPort::cmdImportFile_Click()
{
    clsCDL* cdl = CommonDialogs();
    cdl->SetTitle(QStringLiteral("Select Import File"));
    cdl->SetFilter(QStringLiteral("Database Export File (*.csv)|*.csv|All Files (*.*)|*.*"));
    if (cdl->ShowOpen())
        m_txtImportFile->setText(cdl->FileName());
}

bool frmPort::ExportTables()
{
    m_pgbStatus->setValue(0);
    QStringList tables;
    for (int i = 0; i < m_lstTables->count(); ++i) {
        if (m_lstTables->item(i)->isSelected())
            tables << m_lstTables->item(i)->text();
    }
    if (tables.isEmpty()) {
        ShowMessage(
            QStringLiteral("No table selected for export.\r\n\r\nYou must select at least one database\r\n"
                           "table for the database export to work."),
            QStringLiteral("Export Error"), PromptKind::Information, this);
        return false;
    }
    clsCDL* cdl = CommonDialogs();
    cdl->SetTitle(QStringLiteral("Select Export File"));
    cdl->SetFilter(QStringLiteral("Database Export File (database.csv)|database.csv"));
    cdl->SetFileName(QStringLiteral("database.csv"));
    if (!cdl->ShowSave() || cdl->FileName().isEmpty()) {
        ShowMessage(QStringLiteral("The export was cancelled due to no file name being specified."),
                    QStringLiteral("Export Error"), PromptKind::Information, this);
        return false;
    }
    PortFeedback feedback;
    feedback.status = [this](const QString& text) { setStatus(text); };
    feedback.progress = [this](int percent) { m_pgbStatus->setValue(percent); };
    feedback.yield = [] { QCoreApplication::processEvents(); };
    setBusy(true);
    const bool ok = db_ExportTables(tables, cdl->FileName(), feedback);
    setBusy(false);
    return ok;
}

void frmPort::Import(bool testOnly)
{
    PortFeedback feedback;
    feedback.status = [this](const QString& text) { setStatus(text); };
    feedback.progress = [this](int percent) { m_pgbStatus->setValue(percent); };
    setBusy(true);
    db_ImportFile(m_txtImportFile->text(), feedback, testOnly, !testOnly && m_optOverwrite[1]->isChecked(),
                  false);
    setBusy(false);
}

void frmPort::setStatus(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_txtStatus->setPlainText(shown);
}

void frmPort::setBusy(bool busy)
{
    // The export yields to the event loop after every record; no second command may start then,
    // and the screen may not close (the main window's exit would close the database under it).
    m_busy = busy;
    for (QPushButton* b : m_cmdAction)
        b->setEnabled(!busy && (b != m_cmdTest || m_currentTab == 1));
}

void frmPort::closeEvent(QCloseEvent* event)
{
    if (m_busy) {
        event->ignore();
        return;
    }
    SaveFormPosition(this);
    event->accept();
}
