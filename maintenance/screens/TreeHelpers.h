#pragma once
// General helpers of check-box trees (QTreeWidget): expand or tick every node, find a node by its
// key, and tick a node's whole subtree. A node's key is kept in TreeKeyRole.
#include <QString>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

inline constexpr int TreeKeyRole = Qt::UserRole;
// The tick a node was last given, so that a change of its icon or text is not taken for a tick.
inline constexpr int TreeCheckSeenRole = Qt::UserRole + 100;

// Sets every node, folders included, expanded or collapsed.
void Tree_ExpandAll(QTreeWidget* trv, bool bValue);
// Ticks or unticks every node, folders included.
void Tree_CheckAll(QTreeWidget* trv, bool bValue);
// The node whose key equals sKey (without regard to case unless told), nullptr when none does.
QTreeWidgetItem* Tree_FindNode(QTreeWidget* trv, const QString& sKey,
                               Qt::CaseSensitivity cs = Qt::CaseInsensitive);
bool Tree_NodeExists(QTreeWidget* trv, const QString& sKey, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
// Ticks or unticks one node and records the tick as seen.
void Tree_SetCheck(QTreeWidgetItem* node, Qt::CheckState state);
// True when the node's tick differs from the one last seen (every node starts unticked), and
// records it: the tree's item-changed signal also fires for icons and texts.
bool Tree_TakeCheckChange(QTreeWidgetItem* node);
// Gives the node's check state to every node below it: the nodes whose path begins with the
// folder's path, never a file beside it whose name merely begins with this one's.
void Tree_CheckSubtree(QTreeWidgetItem* node, Qt::CheckState state);
// Every node of the tree, parents before their children.
template <typename F> void Tree_ForEach(QTreeWidget* trv, F&& f);

#include <QTreeWidgetItemIterator>
template <typename F> void Tree_ForEach(QTreeWidget* trv, F&& f)
{
    if (!trv)
        return;
    for (QTreeWidgetItemIterator it(trv); *it; ++it)
        f(*it);
}
