#include "HighlightedItem.h"

QTreeWidgetItem* HighlightedItem(const QTreeWidget* list)
{
    QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
    return item && item->isSelected() ? item : nullptr;
}

QTreeWidgetItem* OnlyHighlightedItem(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> items = list ? list->selectedItems() : QList<QTreeWidgetItem*>();
    return items.size() == 1 ? items.first() : nullptr;
}
