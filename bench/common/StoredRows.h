#pragma once
// The floor of a catch-up benchmark: the rows a catch-up wrote, read back once as stored, and
// written again with one prepared INSERT in one transaction, with nothing else around them.
#include <sqlite3.h>

#include <string>
#include <vector>

class StoredRows {
public:
    StoredRows(sqlite3* db, const std::string& table) : m_table(table)
    {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\" ORDER BY rowid").c_str(), -1, &select, nullptr);
        m_columns = sqlite3_column_count(select);
        for (int c = 0; c < m_columns; ++c)
            m_names.push_back(sqlite3_column_name(select, c));
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int c = 0; c < m_columns; ++c)
                m_values.push_back(sqlite3_value_dup(sqlite3_column_value(select, c)));
        }
        sqlite3_finalize(select);
    }
    ~StoredRows()
    {
        for (sqlite3_value* v : m_values)
            sqlite3_value_free(v);
    }
    StoredRows(const StoredRows&) = delete;
    StoredRows& operator=(const StoredRows&) = delete;

    size_t rows() const { return m_columns ? m_values.size() / m_columns : 0; }

    // Empties the table (not timed by the caller).
    void clear(sqlite3* db) const { sqlite3_exec(db, ("DELETE FROM \"" + m_table + "\"").c_str(), nullptr, nullptr, nullptr); }

    // Writes the rows back in one transaction through one prepared statement.
    void writeBack(sqlite3* db) const
    {
        std::string columns, marks;
        for (int c = 0; c < m_columns; ++c) {
            columns += (c ? ", \"" : "\"") + m_names[c] + "\"";
            marks += c ? ", ?" : "?";
        }
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, ("INSERT INTO \"" + m_table + "\" (" + columns + ") VALUES (" + marks + ")").c_str(),
                           -1, &insert, nullptr);
        for (size_t row = 0; row < rows(); ++row) {
            for (int c = 0; c < m_columns; ++c)
                sqlite3_bind_value(insert, c + 1, m_values[row * m_columns + c]);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    std::string m_table;
    int m_columns = 0;
    std::vector<std::string> m_names;
    std::vector<sqlite3_value*> m_values;
};
