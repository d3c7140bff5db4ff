#pragma once
// The item of a tree list that the user chose: the current item while it is also highlighted. A
// current item alone is no choice: the list makes its first item current when the focus arrives,
// and a Ctrl+click takes the highlight away and leaves only the focus frame.
#include <QObject>
#include <QTreeWidget>

// That item, or nullptr.
QTreeWidgetItem* HighlightedItem(const QTreeWidget* list);

// In a list where several rows can be highlighted: the one row highlighted, or nullptr when none
// or several are. What Edit and a single Delete act on, never a row whose highlight has gone.
QTreeWidgetItem* OnlyHighlightedItem(const QTreeWidget* list);

// Calls back with HighlightedItem (which may be nullptr) whenever it may have changed: the current
// item moved or the highlight came or went.
template <class Callback> void OnHighlightChanged(QTreeWidget* list, QObject* context, Callback callback)
{
    const auto note = [list, callback] { callback(HighlightedItem(list)); };
    QObject::connect(list, &QTreeWidget::currentItemChanged, context, note);
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, context, note);
}
