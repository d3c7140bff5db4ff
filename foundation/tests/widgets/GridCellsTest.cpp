// The cell texts of a grid held in one block: texts come back as they were put in, whatever
// their characters, through replacing, putting in and taking out cells.
#include "GridCells.h"

#include <gtest/gtest.h>

namespace {
std::vector<QString> textsOf(const GridCells& cells)
{
    std::vector<QString> out;
    for (size_t i = 0; i < cells.size(); ++i)
        out.push_back(cells.text(i));
    return out;
}
} // namespace

TEST(GridCells, KeepsLatinWideAndEmptyTexts)
{
    const std::vector<QString> texts = {QStringLiteral("Oak Street"), QString(), QStringLiteral("Café €5"),
                                        QStringLiteral("Zoë"), QStringLiteral("日本"), QStringLiteral("(1,200.00)")};
    GridCells cells(texts);
    EXPECT_EQ(textsOf(cells), texts);
    cells.resize(8);
    EXPECT_EQ(cells.text(7), QString()) << "growing adds empty cells";
}

TEST(GridCells, ReplacedInsertedAndErasedCellsKeepTheOthers)
{
    GridCells cells;
    std::vector<QString> expected;
    for (int i = 0; i < 2000; ++i) {
        cells.append(QStringLiteral("Line %1").arg(i));
        expected.push_back(QStringLiteral("Line %1").arg(i));
    }
    // Enough replacing that the old characters are most of the block and get dropped.
    for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < expected.size(); i += 2) {
            expected[i] = QStringLiteral("Row %1 → round %2").arg(i).arg(round);
            cells.set(i, expected[i]);
        }
    }
    EXPECT_EQ(textsOf(cells), expected);

    cells.insertEmpty(3, 2);
    cells.set(3, QStringLiteral("new"));
    expected.insert(expected.begin() + 3, {QStringLiteral("new"), QString()});
    cells.erase(10, 1500);
    expected.erase(expected.begin() + 10, expected.begin() + 1500);
    for (size_t i = 0; i < expected.size(); ++i)
        cells.set(i, expected[i] + u'!');
    for (QString& t : expected)
        t += u'!';
    EXPECT_EQ(textsOf(cells), expected);

    cells.clear();
    EXPECT_EQ(cells.size(), expected.size()) << "clearing keeps the cells, empty";
    EXPECT_EQ(cells.text(0), QString());
}
