#include "HighlightedItem.h"

QTreeWidgetItem* HighlightedItem(const QTreeWidget* list)
{
    QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
    return item && item->isSelected() ? item : nullptr;
}
