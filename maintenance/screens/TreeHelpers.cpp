#include "TreeHelpers.h"

#include <QTreeWidget>

void Tree_ExpandAll(QTreeWidget* trv, bool bValue)
{
    Tree_ForEach(trv, [bValue](QTreeWidgetItem* node) { node->setExpanded(bValue); });
}

void Tree_CheckAll(QTreeWidget* trv, bool bValue)
{
    const Qt::CheckState state = bValue ? Qt::Checked : Qt::Unchecked;
    Tree_ForEach(trv, [state](QTreeWidgetItem* node) { Tree_SetCheck(node, state); });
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
        Tree_SetCheck(node->child(i), state);
        Tree_CheckSubtree(node->child(i), state);
    }
}

void Tree_SetCheck(QTreeWidgetItem* node, Qt::CheckState state)
{
    node->setCheckState(0, state);
    node->setData(0, TreeCheckSeenRole, int(state));
}

bool Tree_TakeCheckChange(QTreeWidgetItem* node)
{
    const QVariant seen = node->data(0, TreeCheckSeenRole);
    const int state = int(node->checkState(0));
    if ((seen.isValid() ? seen.toInt() : int(Qt::Unchecked)) == state)
        return false;
    node->setData(0, TreeCheckSeenRole, state);
    return true;
}
