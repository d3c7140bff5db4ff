#include "DataBrowser.h"

#include "CheckedChange.h"
#include "CommandButtons.h"
#include "Connection.h"
#include "Database.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "ReportServices.h"
#include "TableUnits.h"
#include "Twips.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The tables and views the database holds, its own system tables among them.
const QString kTablesSql = QStringLiteral(
    "SELECT name AS TABLE_NAME, "
    "CASE WHEN name LIKE 'sqlite!_%' ESCAPE '!' THEN 'SYSTEM TABLE' WHEN type = 'view' THEN 'VIEW' "
    "ELSE 'TABLE' END AS TABLE_TYPE, sql AS DEFINITION "
    "FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name");

// The command word: the text before the first blank or line break.
int firstBlank(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isSpace())
            return i;
    }
    return -1;
}
} // namespace

DataBrowser::DataBrowser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ucDB"));
    m_lblConnection = new QLabel(QStringLiteral("Connection"), this);
    m_lblConnection->setObjectName(QStringLiteral("lblConnection"));
    m_lblResult = new QLabel(QStringLiteral("Results Displayed Here"), this);
    m_lblResult->setObjectName(QStringLiteral("lblResult"));
    m_lblResult->setWordWrap(true);
    m_lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_txtSQL = new QPlainTextEdit(this);
    m_txtSQL->setObjectName(QStringLiteral("txtSQL"));
    m_txtSQL->setMaximumHeight(m_txtSQL->fontMetrics().lineSpacing() * 6);
    m_grd = new FlexGrid(this);
    m_grd->setObjectName(QStringLiteral("grd"));

    QHBoxLayout* bar = MakeCommandBar(
        this,
        {{"EXECUTE", QStringLiteral("&Execute SQL")},
         {"TABLES", QStringLiteral("&Show Tables")},
         {"PRINT", QStringLiteral("&Print Results")}},
        false, [this](const QString& tag) { RunCommand(tag); }, &m_cmdAction);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblConnection);
    layout->addWidget(m_txtSQL);
    layout->addLayout(bar);
    layout->addWidget(m_lblResult);
    layout->addWidget(m_grd, 1);

    SetResult(NeutralColor(), m_lblResult->text());
    CheckConnection();
}

QPushButton* DataBrowser::cmdAction(int index) const
{
    return m_cmdAction.value(index);
}

void DataBrowser::showEvent(QShowEvent* event)
{
    SetGridStyle(m_grd);
    CheckConnection();
    QWidget::showEvent(event);
}

void DataBrowser::CheckConnection()
{
    m_connected = m_connection && m_connection->isOpen();
    m_lblConnection->setText(m_connected ? QStringLiteral("Database connected")
                                         : QStringLiteral("Database not connected"));
    // Typed statements run only for the expert user.
    const bool usable = m_connected && ExpertMode;
    m_cmdAction[0]->setEnabled(usable);
    m_cmdAction[1]->setEnabled(usable);
    m_txtSQL->setEnabled(usable);
    m_cmdAction[2]->setEnabled(false);
}

void DataBrowser::SetResult(const QColor& color, const QString& text)
{
    QPalette palette = m_lblResult->palette();
    palette.setColor(QPalette::WindowText, color);
    m_lblResult->setPalette(palette);
    m_lblResult->setText(text);
}

void DataBrowser::RunCommand(const QString& tag)
{
    if (!m_connected || !ExpertMode)
        return;
    if (tag == QLatin1String("EXECUTE"))
        ExecuteSQL();
    else if (tag == QLatin1String("TABLES"))
        ShowTables();
    else if (tag == QLatin1String("PRINT"))
        PrintResults();
}

void DataBrowser::ExecuteSQL()
{
    const QString sql = m_txtSQL->toPlainText().trimmed();
    m_cmdAction[2]->setEnabled(false);
    if (sql.isEmpty()) {
        SetResult(NeutralColor(), QStringLiteral("SQL Command not specified"));
        return;
    }
    const int blank = firstBlank(sql);
    if (blank < 0) {
        SetResult(NeutralColor(), QStringLiteral("Improper SQL query"));
        return;
    }
    const QString command = sql.left(blank).toUpper();
    const QString statement = db_RewriteUserSql(sql);
    if (command == QLatin1String("SELECT")) {
        RecordsetPtr rs = m_connection->openRecordset(statement);
        if (!rs) {
            // A statement the engine refused is an error, not an empty result.
            SetResult(FailureColor(), QStringLiteral("Command returned error: ") + m_connection->lastError());
            return;
        }
        if (rs->RecordCount() < 1) {
            SetResult(NeutralColor(), QStringLiteral("Command returned 0 records"));
            return;
        }
        SetResult(SuccessColor(), QStringLiteral("Command completed successfully"));
        LoadGridFromRecordset(m_grd, *rs);
        sizeColumns();
        m_lastQuery = sql;
        m_cmdAction[2]->setEnabled(true);
    } else if (command == QLatin1String("INSERT") || command == QLatin1String("DELETE") ||
               command == QLatin1String("UPDATE")) {
        const CheckedChangeResult done = ExecuteCheckedChange(*m_connection, statement);
        if (done.ok)
            SetResult(SuccessColor(), QStringLiteral("Command completed successfully: %1 %2 changed")
                                          .arg(done.rowsChanged)
                                          .arg(done.rowsChanged == 1 ? QStringLiteral("row") : QStringLiteral("rows")));
        else
            SetResult(FailureColor(), QStringLiteral("Command returned error: ") + done.error);
    } else {
        SetResult(FailureColor(), QStringLiteral("Unsupported command: ") + command);
    }
}

void DataBrowser::ShowTables()
{
    m_cmdAction[2]->setEnabled(false);
    RecordsetPtr rs = m_connection->openRecordset(kTablesSql);
    if (!rs) {
        SetResult(FailureColor(), QStringLiteral("Tables retrieval failed"));
        return;
    }
    LoadGridFromRecordset(m_grd, *rs);
    sizeColumns();
    SetResult(SuccessColor(), QStringLiteral("Tables retrieved successfully"));
}

void DataBrowser::sizeColumns()
{
    // Measured on the header and the first rows only, so a long result sizes at once; a long text
    // stops at the maximum, and the user widens its column to read it all.
    constexpr int kRowsMeasured = 50;
    const int maximum = TwipsToPixelsX(4000, m_grd);
    const int padding = m_grd->fontMetrics().averageCharWidth() * 2;
    const QFontMetrics header(m_grd->FontFixed());
    for (int col = 0; col < m_grd->Cols(); ++col) {
        int width = header.horizontalAdvance(m_grd->TextMatrix(0, col));
        const int last = std::min(m_grd->Rows(), m_grd->FixedRows() + kRowsMeasured);
        for (int row = m_grd->FixedRows(); row < last; ++row)
            width = std::max(width, m_grd->fontMetrics().horizontalAdvance(m_grd->TextMatrix(row, col)));
        m_grd->setColumnWidth(col, std::min(width + padding, maximum));
    }
}

void DataBrowser::PrintResults()
{
    QString why;
    if (!WriteScratchTableReport(QStringLiteral("Database Browser Query"), QStringLiteral("Query: ") + m_lastQuery,
                                 m_lastQuery, &why)) {
        SetResult(FailureColor(), QStringLiteral("The report could not be written: ") + why);
        return;
    }
    if (Reports().runReport)
        Reports().runReport(1);
}
