#include "ColumnRule.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTreeView>

#include <cmath>

namespace {
QHeaderView* columnHeader(const QAbstractItemView* view)
{
    if (auto* table = qobject_cast<const QTableView*>(view))
        return table->horizontalHeader();
    if (auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->header();
    return nullptr;
}

// Runs the rule whenever the view or its visible area changes width.
class RuleKeeper : public QObject {
public:
    RuleKeeper(QAbstractItemView* view, ColumnWidthsRule rule) : QObject(view), m_view(view), m_rule(std::move(rule))
    {
        setObjectName(QStringLiteral("columnRule"));
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
    std::vector<int> widths() const { return m_rule(m_view); }
    void apply()
    {
        if (m_applying)
            return;
        m_applying = true;
        QHeaderView* header = columnHeader(m_view);
        const std::vector<int> widths = m_rule(m_view);
        const int count = m_view->model() ? m_view->model()->columnCount(m_view->rootIndex()) : 0;
        for (int c = 0; c < count && c < int(widths.size()); ++c) {
            const bool hide = widths[size_t(c)] <= 0;
            if (header->isSectionHidden(c) != hide)
                header->setSectionHidden(c, hide);
            if (!hide && header->sectionSize(c) != widths[size_t(c)])
                header->resizeSection(c, widths[size_t(c)]);
        }
        m_applying = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || (event->type() == QEvent::Show && watched == m_view))
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* m_view;
    ColumnWidthsRule m_rule;
    bool m_applying = false;
};

RuleKeeper* keeperOf(const QAbstractItemView* view)
{
    return view ? view->findChild<RuleKeeper*>(QStringLiteral("columnRule"), Qt::FindDirectChildrenOnly) : nullptr;
}
} // namespace

void SetColumnRule(QAbstractItemView* view, ColumnWidthsRule rule)
{
    if (!view || !columnHeader(view) || !rule)
        return;
    DropColumnRule(view);
    (new RuleKeeper(view, std::move(rule)))->apply();
}

void ShareColumns(QAbstractItemView* view, std::vector<double> shares)
{
    SetColumnRule(view, [shares = std::move(shares)](const QAbstractItemView* v) {
        const int width = v->viewport()->width();
        std::vector<int> widths;
        for (double share : shares)
            widths.push_back(share <= 0 ? 0 : std::max(1, int(std::floor(width * share))));
        return widths;
    });
}

int WidthForShares(const QAbstractItemView* view, const std::vector<double>& shares)
{
    if (!view)
        return 0;
    const QHeaderView* header = view->findChild<QHeaderView*>();
    double width = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        if (shares[i] <= 0)
            continue;
        int needs = view->sizeHintForColumn(int(i));
        if (header && !header->isHidden())
            needs = std::max(needs, header->sectionSizeHint(int(i)));
        width = std::max(width, needs / shares[i]);
    }
    return int(std::ceil(width));
}

void DropColumnRule(QAbstractItemView* view)
{
    if (RuleKeeper* keeper = keeperOf(view)) {
        view->removeEventFilter(keeper);
        view->viewport()->removeEventFilter(keeper);
        keeper->setObjectName(QString());
        keeper->deleteLater();
    }
}

bool HasColumnRule(const QAbstractItemView* view)
{
    return keeperOf(view) != nullptr;
}

std::vector<int> ColumnRuleWidths(const QAbstractItemView* view)
{
    const RuleKeeper* keeper = keeperOf(view);
    return keeper ? keeper->widths() : std::vector<int>();
}

std::vector<int> ColumnWidths(const QAbstractItemView* view)
{
    std::vector<int> widths;
    const QHeaderView* header = columnHeader(view);
    if (!header)
        return widths;
    for (int c = 0; c < header->count(); ++c)
        widths.push_back(header->isSectionHidden(c) ? 0 : header->sectionSize(c));
    return widths;
}
