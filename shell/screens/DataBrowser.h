#pragma once
// The SQL console panel of the database explorer: an expert user types one statement; a SELECT
// fills the grid, INSERT, UPDATE and DELETE are executed, the tables of the database can be
// listed, and the last SELECT that returned rows can be printed through the scratch report. The
// statements are SQLite's, with the suite's functions (DateValue, IIf, Nz ...) and #mm/dd/yyyy#
// date literals. The panel works only in expert mode and once its host has given it the
// connection.
#include <QList>
#include <QString>
#include <QWidget>

class Connection;
class FlexGrid;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class DataBrowser : public QWidget {
    Q_OBJECT
public:
    explicit DataBrowser(QWidget* parent = nullptr);

    // The connection the statements run on; the host gives it the program's connection.
    void SetConnection(Connection* connection) { m_connection = connection; }
    Connection* GetConnection() const { return m_connection; }
    bool IsConnected() const { return m_connected; }
    QString LastQuery() const { return m_lastQuery; }

    // The command buttons: 0 EXECUTE, 1 TABLES, 2 PRINT.
    QPushButton* cmdAction(int index) const;
    // Runs the command a Tag names; nothing while not connected.
    void RunCommand(const QString& tag);

    // The outcome colours of the result line.
    static QColor NeutralColor() { return QColor(0, 0, 0); }
    static QColor SuccessColor() { return QColor(0, 0, 255); }
    static QColor FailureColor() { return QColor(255, 0, 0); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Columns as wide as their header and first rows need, up to a maximum.
    void sizeColumns();
    void ExecuteSQL();
    void ShowTables();
    void PrintResults();
    void CheckConnection();
    void SetResult(const QColor& color, const QString& text);

    Connection* m_connection = nullptr;
    bool m_connected = false;
    QString m_lastQuery;
    QLabel* m_lblConnection = nullptr;
    QLabel* m_lblResult = nullptr;
    QPlainTextEdit* m_txtSQL = nullptr;
    FlexGrid* m_grd = nullptr;
    QList<QPushButton*> m_cmdAction;
};
