#pragma once
// What the schedules need of a grid control to show themselves. The screens hand in an adapter
// over their grid; the engines stay headless and tests watch the calls.
#include <QString>
#include <Qt>

class GridTarget {
public:
    virtual ~GridTarget() = default;
    virtual void setRedraw(bool on) = 0;
    virtual void setCols(int count) = 0;
    virtual void setRows(int count) = 0;
    virtual void setFixedCols(int count) = 0;
    virtual void setFixedRows(int count) = 0;
    // Alignment of a column's body cells and of its header cell.
    virtual void setColAlignment(int col, Qt::Alignment alignment) = 0;
    virtual void setFixedAlignment(int col, Qt::Alignment alignment) = 0;
    virtual void setTextMatrix(int row, int col, const QString& text) = 0;
    // Colour as red + 256 * green + 65536 * blue.
    virtual void setCellBackColor(int row, int col, unsigned int colour) = 0;
};

// Red 226, green 254, blue 235: the pale green of every other schedule row.
inline constexpr unsigned int PaleGreen = 226 + 256 * 254 + 65536 * 235;
