#pragma once
// The charge lists of the payment screen and the mortgage log panel: a list with several rows
// selectable at once, whose date column sorts by a hidden "yyyymmdd" key and whose amount columns
// sort by value, and whose column widths are shares of the list's width.
#include "ColumnRule.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVector>

namespace ChargeList {
constexpr int SortKeyRole = Qt::UserRole + 1; // text the column sorts by
constexpr int IdRole = Qt::UserRole + 2;      // the row's IdMortgageLog or position

class Item : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, SortKeyRole);
        const QVariant theirs = other.data(column, SortKeyRole);
        if (mine.isValid() && theirs.isValid()) {
            if (mine.typeId() == QMetaType::Double)
                return mine.toDouble() < theirs.toDouble();
            return mine.toString() < theirs.toString();
        }
        return QTreeWidgetItem::operator<(other);
    }
};

inline QTreeWidget* make(const QString& name, const QStringList& headers, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHeaderLabels(headers);
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

// Column widths kept at their shares (percent) of the list's real width.
inline void keepColumnShares(QTreeWidget* list, const QVector<int>& shares)
{
    std::vector<double> fractions;
    for (const int share : shares)
        fractions.push_back(share / 100.0);
    ShareColumns(list, std::move(fractions));
}

// The highlighted rows, in list order.
inline QList<QTreeWidgetItem*> selectedInOrder(QTreeWidget* list)
{
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            items << list->topLevelItem(i);
    return items;
}
} // namespace ChargeList
