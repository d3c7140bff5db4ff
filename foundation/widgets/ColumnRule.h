#pragma once
// Column widths that follow a rule of a list's or grid's width. A list filled before its window is
// laid out is only a few pixels wide, so a rule run once then leaves every column unreadable: the
// rule is run at once, again when the view first gets its real width, and on every resize.
//
//   ShareColumns(list, {0.25, 0.75});   // a quarter and three quarters of the visible width
#include <QAbstractItemView>
#include <functional>
#include <vector>

// The pixel width of every column (0 hides the column) for the view as it is now.
using ColumnWidthsRule = std::function<std::vector<int>(const QAbstractItemView* view)>;

// Gives the view its rule (replacing one it had) and applies it now.
void SetColumnRule(QAbstractItemView* view, ColumnWidthsRule rule);
// Shares of the visible width, one per column from column 0 (0 hides that column).
void ShareColumns(QAbstractItemView* view, std::vector<double> shares);
// The viewport width at which every column's share shows its widest text and header whole.
int WidthForShares(const QAbstractItemView* view, const std::vector<double>& shares);
// The view keeps the widths it has from now on.
void DropColumnRule(QAbstractItemView* view);
bool HasColumnRule(const QAbstractItemView* view);
// What the view's rule gives for its present width; empty when it has no rule.
std::vector<int> ColumnRuleWidths(const QAbstractItemView* view);
// The view's present column widths (0 for a hidden column), as the rule counts them.
std::vector<int> ColumnWidths(const QAbstractItemView* view);
