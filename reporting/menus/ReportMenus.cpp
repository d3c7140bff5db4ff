#include "ReportMenus.h"

#include "ReportCatalog.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {
QAction* findItem(QWidget* form, const QString& name)
{
    return form->findChild<QAction*>(name);
}

// A menu item array: item 0 stands in the menu from the start; loaded items follow it in the
// order of their indexes.
class ItemArray {
public:
    ItemArray(QWidget* form, const char* name) : m_form(form), m_name(QLatin1String(name)) {}

    QAction* item(int index) const { return findItem(m_form, itemName(index)); }

    // Unloads every item above 0, hides item 0.
    void reset() const
    {
        QList<QAction*> loaded;
        for (QAction* action : m_form->findChildren<QAction*>()) {
            if (indexOf(action) > 0)
                loaded.append(action);
        }
        for (QAction* action : loaded)
            delete action;
        if (QAction* first = item(0))
            first->setVisible(false);
    }

    // Loads item index with its caption and tag, visible, after the highest item below it.
    QAction* load(int index, const QString& caption, int tag) const
    {
        QAction* before = nullptr;
        for (int k = index - 1; k >= 0 && !before; --k)
            before = item(k);
        QMenu* menu = before ? menuOf(before) : nullptr;
        if (!menu)
            return nullptr;
        auto* action = new QAction(caption, menu);
        action->setObjectName(itemName(index));
        action->setProperty("Tag", tag);
        const QList<QAction*> actions = menu->actions();
        menu->insertAction(actions.value(actions.indexOf(before) + 1), action);
        return action;
    }

private:
    QString itemName(int index) const { return m_name + QLatin1Char('_') + QString::number(index); }
    // The index of an item of this array, -1 for any other action.
    int indexOf(const QAction* action) const
    {
        const QString name = action->objectName();
        if (!name.startsWith(m_name + QLatin1Char('_')))
            return -1;
        bool ok = false;
        const int index = name.mid(m_name.size() + 1).toInt(&ok);
        return ok ? index : -1;
    }
    static QMenu* menuOf(QAction* action)
    {
        for (QObject* owner : action->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(owner))
                return menu;
        }
        return nullptr;
    }

    QWidget* m_form;
    QString m_name;
};

void setVisible(QWidget* form, const char* name, bool visible)
{
    if (QAction* action = findItem(form, QLatin1String(name)))
        action->setVisible(visible);
}

void setPrint(QWidget* form, const char* name, int tag)
{
    if (QAction* print = findItem(form, QLatin1String(name))) {
        print->setEnabled(tag > 0);
        print->setProperty("Tag", tag);
    }
}

QString numbered(int n, const QString& text)
{
    return QStringLiteral("(&%1) ").arg(n) + text;
}
} // namespace

void BuildReportMenu(QWidget* form, int formCode)
{
    if (!form)
        return;
    if (QAction* print = findItem(form, QStringLiteral("mnuPrint")))
        print->setEnabled(false);
    const ItemArray items(form, "mnuReportItem");
    items.reset();
    setVisible(form, "mnuReportSep", false);
    const int printable = FindPrintableReport(formCode);
    if (printable > 0)
        setPrint(form, "mnuPrint", printable);
    int n = 0;
    for (int index = 1; index <= ReportCount; ++index) {
        const ReportCatalogEntry* entry = ReportCatalogAt(index);
        if (entry->FormCode != formCode || entry->Kind != ReportKind::Report)
            continue;
        ++n;
        items.load(n, numbered(n, entry->Description), index);
    }
    if (n >= 1)
        setVisible(form, "mnuReportSep", true);
}

void BuildReceiptMenu(QWidget* form, int formCode)
{
    if (!form)
        return;
    const ItemArray items(form, "mnuReceiptItem");
    items.reset();
    int n = 0;
    for (int index = 1; index <= ReportCount; ++index) {
        const ReportCatalogEntry* entry = ReportCatalogAt(index);
        if (entry->FormCode == formCode && entry->Kind == ReportKind::Receipt)
            items.load(++n, QStringLiteral("Print ") + entry->Description, index);
    }
}

void BuildBuildingReportMenus(QWidget* form)
{
    if (!form)
        return;
    setPrint(form, "mnuPrintBuilding", 0);
    setPrint(form, "mnuPrintUnit", 0);
    const ItemArray building(form, "mnuReportItemB");
    const ItemArray unit(form, "mnuReportItemU");
    building.reset();
    unit.reset();
    for (const char* sep : {"mnuReportSepB", "mnuReportSepU"})
        setVisible(form, sep, false);
    // Every printable report is looked at, so the last of each form code wins.
    for (int index = 1; index <= ReportCount; ++index) {
        const ReportCatalogEntry* entry = ReportCatalogAt(index);
        if (entry->Kind != ReportKind::Printable)
            continue;
        if (entry->FormCode == ReportForm::Building)
            setPrint(form, "mnuPrintBuilding", index);
        else if (entry->FormCode == ReportForm::Unit)
            setPrint(form, "mnuPrintUnit", index);
    }
    int n = 0;
    const auto fill = [&n](const ItemArray& items, int formCode, const QString& label) {
        for (int index = 1; index <= ReportCount; ++index) {
            const ReportCatalogEntry* entry = ReportCatalogAt(index);
            if (entry->FormCode == formCode && entry->Kind == ReportKind::Report) {
                ++n;
                items.load(n, numbered(n, label + entry->Description), index);
            }
        }
    };
    fill(building, ReportForm::Building, QStringLiteral("[Building] "));
    if (n > 0)
        setVisible(form, "mnuReportSepB", true);
    fill(unit, ReportForm::Unit, QStringLiteral("[Selected Unit] "));
    if (n >= 1)
        setVisible(form, "mnuReportSepU", true);
}

int ReportMenuTag(const QAction* action)
{
    if (!action)
        return 0;
    const QString name = action->objectName();
    static const QStringList prints = {QStringLiteral("mnuPrint"), QStringLiteral("mnuPrintBuilding"),
                                       QStringLiteral("mnuPrintUnit")};
    static const QStringList arrays = {QStringLiteral("mnuReportItem_"), QStringLiteral("mnuReceiptItem_"),
                                       QStringLiteral("mnuReportItemB_"), QStringLiteral("mnuReportItemU_")};
    bool ours = prints.contains(name);
    for (const QString& prefix : arrays)
        ours = ours || name.startsWith(prefix);
    return ours ? action->property("Tag").toInt() : 0;
}
