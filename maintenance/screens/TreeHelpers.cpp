#include "TreeHelpers.h"

#include <QTreeWidget>

void Tree_ExpandAll(QTreeWidget* trv, bool bValue)
{
    Tree_ForEach(trv, [bValue](QTreeWidgetItem* node) { node->setExpanded(bValue); });
}

void Tree_CheckAll(QTreeWidget* trv, bool bValue)
{
    const Qt::CheckState state = bValue ? Qt::Checked : Qt::Unchecked;
    Tree_ForEach(trv, [state](QTreeWidgetItem* node) { node->setCheckState(0, state); });
}

QTreeWidgetItem* Tree_FindNode(QTreeWidget* trv, const QString& sKey, Qt::CaseSensitivity cs)
{
    QTreeWidgetItem* found = nullptr;
    Tree_ForEach(trv, [&](QTreeWidgetItem* node) {
        if (!found && node->data(0, TreeKeyRole).toString().compare(sKey, cs) == 0)
            found = node;
    });
    return found;
}

bool Tree_NodeExists(QTreeWidget* trv, const QString& sKey, Qt::CaseSensitivity cs)
{
    return Tree_FindNode(trv, sKey, cs) != nullptr;
}

void Tree_CheckSubtree(QTreeWidgetItem* node, Qt::CheckState state)
{
    if (!node)
        return;
    for (int i = 0; i < node->childCount(); ++i) {
        node->child(i)->setCheckState(0, state);
        Tree_CheckSubtree(node->child(i), state);
    }
}
