#pragma once
// The charge lists of the payment screen and the mortgage log panel: a list with several rows
// selectable at once, whose date column sorts by a hidden "yyyymmdd" key and whose amount columns
// sort by value, and whose column widths are shares of the list's width.
#include <QEvent>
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

// Column widths as shares (percent) of the list's width.
inline void fitColumns(QTreeWidget* list, const QVector<int>& shares)
{
    const int width = list->viewport()->width();
    for (int i = 0; i < shares.size(); ++i)
        list->setColumnWidth(i, width * shares[i] / 100);
}

// Keeps the column widths at their shares of the list's width whenever the list itself changes
// size: that is once its layout has given it its real width, which a window's own resize comes
// before.
class ColumnShares : public QObject {
public:
    ColumnShares(QTreeWidget* list, const QVector<int>& shares) : QObject(list), m_list(list), m_shares(shares)
    {
        list->viewport()->installEventFilter(this);
        fitColumns(list, m_shares);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fitColumns(m_list, m_shares);
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeWidget* m_list;
    QVector<int> m_shares;
};

inline void keepColumnShares(QTreeWidget* list, const QVector<int>& shares)
{
    new ColumnShares(list, shares);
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
