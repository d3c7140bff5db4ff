#pragma once
// The texts of a grid's cells in one shared block of characters: a long list then costs a few
// bytes a cell plus its characters (one byte each when they fit Latin-1), where a QString a cell
// costs a heap block apiece. A text is made when a cell is read.
//
//   GridCells cells;
//   cells.append(QStringLiteral("Amount"));
//   cells.set(0, QStringLiteral("Paid"));   // cells.text(0) == "Paid"
#include <QString>
#include <cstdint>
#include <vector>

class GridCells {
public:
    GridCells() = default;
    explicit GridCells(size_t count) : m_spans(count) {}
    explicit GridCells(const std::vector<QString>& texts);

    size_t size() const { return m_spans.size(); }
    void reserve(size_t count) { m_spans.reserve(count); }
    // Cells added by growing are empty.
    void resize(size_t count) { m_spans.resize(count); }
    void clear();

    QString text(size_t i) const;
    void set(size_t i, const QString& text);
    void append(const QString& text);
    // Empty cells put in before cell `at`, and cells taken out.
    void insertEmpty(size_t at, size_t count);
    void erase(size_t from, size_t to);

private:
    // Where a cell's characters lie in the block; wide ones are UTF-16, others Latin-1.
    struct Span {
        uint32_t start = 0;
        uint32_t length : 31 = 0;
        uint32_t wide : 1 = 0;
    };
    Span store(const QString& text);
    static size_t bytesOf(const Span& s) { return size_t(s.length) << s.wide; }
    void compactIfWasteful();

    std::vector<Span> m_spans;
    std::vector<char> m_chars;
    size_t m_unused = 0; // bytes of the block no cell points at any more
};
