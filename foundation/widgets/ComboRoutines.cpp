#include "ComboRoutines.h"

#include "ControlTags.h"
#include "Registry.h"
#include "WindowPositions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLayout>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <QListWidget>

namespace {
constexpr QChar kPickSeparator(1);

// The list members the routines need, over either kind of list control.
struct ListAccess {
    QComboBox* combo = nullptr;
    QListWidget* list = nullptr;

    explicit ListAccess(const QWidget* w)
        : combo(qobject_cast<QComboBox*>(const_cast<QWidget*>(w))),
          list(qobject_cast<QListWidget*>(const_cast<QWidget*>(w)))
    {
    }
    bool valid() const { return combo || list; }
    int count() const { return combo ? combo->count() : (list ? list->count() : 0); }
    QString text(int i) const { return combo ? combo->itemText(i) : list->item(i)->text(); }
    QVariant data(int i) const { return combo ? combo->itemData(i) : list->item(i)->data(Qt::UserRole); }
    void add(const QString& t)
    {
        if (combo)
            combo->addItem(t);
        else if (list)
            list->addItem(t);
    }
    // Selects an entry; an editable combo also shows its text, replacing anything typed.
    void select(int i)
    {
        if (combo) {
            combo->setCurrentIndex(i);
            if (combo->isEditable())
                combo->setEditText(combo->itemText(i));
        } else if (list) {
            list->setCurrentRow(i);
        }
    }
    // Selects the first entry the test accepts, else entry 0 with firstEntry; False when no
    // entry matched.
    template <class Test> bool selectFirst(Test matches, bool firstEntry)
    {
        for (int i = 0; i < count(); ++i) {
            if (matches(i)) {
                select(i);
                return true;
            }
        }
        if (firstEntry)
            select(0);
        return false;
    }
};

} // namespace

void AddCommaItems(QWidget* list, const QString& text)
{
    ListAccess access(list);
    if (!access.valid())
        return;
    const QStringList pieces = text.split(u',');
    for (const QString& piece : pieces) {
        if (!piece.trimmed().isEmpty())
            access.add(piece);
    }
}

int SelectedIndex(const QWidget* w)
{
    ListAccess access(w);
    if (access.combo) {
        const int index = access.combo->currentIndex();
        if (index < 0)
            return -1;
        if (access.combo->isEditable() && access.combo->currentText() != access.combo->itemText(index))
            return -1;
        return index;
    }
    if (access.list)
        return access.list->currentRow();
    return -1;
}

int GetSelectedItemData(const QWidget* w)
{
    const int index = SelectedIndex(w);
    if (index < 0)
        return 0;
    bool ok = false;
    const int id = ListAccess(w).data(index).toInt(&ok);
    return ok ? id : 0;
}

void SelectByItemData(QWidget* w, int id, bool firstEntry)
{
    ListAccess access(w);
    if (access.count() == 0)
        return;
    access.selectFirst(
        [&](int i) {
            bool ok = false;
            return access.data(i).toInt(&ok) == id && ok;
        },
        firstEntry);
}

void SelectByText(QWidget* w, const QString& text, bool firstEntry, bool setText)
{
    ListAccess access(w);
    if (access.count() == 0)
        return;
    const bool found = access.selectFirst(
        [&](int i) { return access.text(i).compare(text, Qt::CaseInsensitive) == 0; }, firstEntry);
    if (!found && setText && access.combo && access.combo->isEditable())
        access.combo->setEditText(text);
}

QString PickListName(const QWidget* combo)
{
    if (const QVariant named = combo->property("PickList"); named.isValid())
        return named.toString();
    const QString tag = Tag(combo);
    if (tag.size() < 2)
        return QString();
    QString name = tag.mid(1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name = name.mid(dot + 1);
    return name;
}

void LoadPickList(QWidget* combo)
{
    ListAccess access(combo);
    const QString name = PickListName(combo);
    if (!access.valid() || name.isEmpty())
        return;
    const QString stored = RegGetString(RegKey::PickLists, name, QString());
    if (stored.isEmpty())
        return;
    // Typed entries are kept in the store, not added to the combo's own list on Enter.
    if (access.combo)
        access.combo->setInsertPolicy(QComboBox::NoInsert);
    const QString typed = access.combo ? access.combo->currentText() : QString();
    const int selected = access.combo ? access.combo->currentIndex() : -1;
    for (const QString& entry : stored.split(kPickSeparator))
        access.add(entry);
    // Adding to an empty combo selects the first entry; keep what the screen showed.
    if (access.combo && access.combo->currentIndex() != selected) {
        access.combo->setCurrentIndex(selected);
        if (access.combo->isEditable())
            access.combo->setEditText(typed);
    }
}

void SavePickList(QWidget* combo)
{
    auto* box = qobject_cast<QComboBox*>(combo);
    if (!box)
        return;
    const QString typed = box->currentText().trimmed();
    const QString name = PickListName(combo);
    if (typed.isEmpty() || SelectedIndex(box) >= 0 || name.isEmpty())
        return;
    QString stored = RegGetString(RegKey::PickLists, name, QString());
    if (stored.toUpper().contains(typed.toUpper()))
        return;
    if (!stored.isEmpty())
        stored += kPickSeparator;
    stored += typed;
    RegSetString(RegKey::PickLists, name, stored);
}

namespace {
const char* const kFitting = "FitsEntries";

// A tab page not shown keeps the sizes its layouts measured before and passes no change up, so
// the window would widen only on the first visit to the page: every frame up to the window is
// measured again (activating a layout measures its nested layouts afresh). The window's own
// layout, which sets the window's least size, is activated only when `window` is true.
QWidget* remeasureUpToWindow(QComboBox* combo, bool window)
{
    for (QWidget* w = combo->parentWidget(); w; w = w->parentWidget()) {
        if (QLayout* layout = w->layout()) {
            layout->invalidate();
            if (window || !w->isWindow())
                layout->activate();
        }
        w->updateGeometry();
        if (w->isWindow())
            return w;
    }
    return nullptr;
}

// The least width the combo's window would take with the combo as wide as it is now.
int leastWindowWidth(QComboBox* combo)
{
    QWidget* window = remeasureUpToWindow(combo, false);
    if (!window || !window->layout())
        return 0;
    return window->layout()->totalMinimumSize().width();
}

// Widens the combo for its entries first to last (only these are measured: a list is filled one
// entry at a time, and the width never narrows).
void fitToEntries(QComboBox* combo, int first, int last)
{
    const QFontMetrics metrics = combo->fontMetrics();
    int widest = 0;
    for (int i = std::max(0, first); i <= last && i < combo->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(combo->itemText(i).left(MaxFittedChars)));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    // A width the screen set for the combo stays its greatest.
    const int width = std::min(
        combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), combo).width(),
        combo->maximumWidth());
    const int before = combo->minimumWidth();
    if (width <= before)
        return;
    combo->setMinimumWidth(width);
    if (combo->view())
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + combo->view()->frameWidth() * 2);
    // The window never grows past the room inside its frame for it: the box then stays narrower
    // (its open list still shows its entries whole).
    if (const int over = leastWindowWidth(combo) - AvailableRoom(combo->window()).width(); over > 0)
        combo->setMinimumWidth(std::max(before, width - over));
    remeasureUpToWindow(combo, true);
}
} // namespace

void KeepComboFitToEntries(QComboBox* combo)
{
    if (!combo || combo->property(SizedByScreen).toBool())
        return;
    fitToEntries(combo, 0, combo->count() - 1);
    if (combo->property(kFitting).toBool() || !combo->model())
        return;
    combo->setProperty(kFitting, true);
    QAbstractItemModel* model = combo->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, combo,
                     [combo](const QModelIndex&, int first, int last) { fitToEntries(combo, first, last); });
    QObject::connect(model, &QAbstractItemModel::dataChanged, combo,
                     [combo](const QModelIndex& from, const QModelIndex& to) {
                         fitToEntries(combo, from.row(), to.row());
                     });
}
