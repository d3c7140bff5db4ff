#include "FieldBinding.h"

#include "ComboRoutines.h"
#include "ControlTags.h"
#include "DatePicker.h"
#include "Format.h"
#include "Recordset.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <vector>

// What loading showed in a bound control of a stored row, the value it was shown for, the row it
// came from (its table and rowid), and what a save of the control changed since last wrote there.
struct LoadedValue {
    QVariant shown;
    DbValue value;
    QString table;
    qint64 rowId = 0;
    std::optional<DbValue> written;
};
Q_DECLARE_METATYPE(LoadedValue)

namespace {
const char* const kLoadedProperty = "boundAsLoaded";
const QString kBindingKinds = QStringLiteral("_#&$@!?*%:");
const QString kOneDecimal = QStringLiteral("#,###.0");
const QString kPercent = QStringLiteral("#,###.0#");

// A typed figure; an empty or blank text reads as 0.
std::optional<double> typedNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return ReadNumber(text);
}

struct Binding {
    QWidget* control;
    QChar kind;
    QString field;
};

// The tagged controls that take part, in the order of the screen's controls.
std::vector<Binding> selectControls(QWidget* screen, const QString& table)
{
    std::vector<Binding> out;
    if (!screen)
        return out;
    const auto widgets = screen->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString tag = Tag(w);
        if (tag.size() < 2 || !kBindingKinds.contains(tag.at(0)))
            continue;
        QString field = tag.mid(1);
        if (!table.isEmpty()) {
            const qsizetype dot = field.indexOf(u'.');
            if (dot < 0 || field.left(dot) != table)
                continue;
            field = field.mid(dot + 1);
        }
        out.push_back({w, tag.at(0), field});
    }
    return out;
}

QString controlText(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* d = qobject_cast<const DatePicker*>(w))
        return d->DateText();
    return QString();
}

void setControlText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
        e->setCursorPosition(0);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(text);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentText(text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    }
}

void showValue(const Binding& b, const Field& f)
{
    const DbValue v = f.value();
    switch (b.kind.unicode()) {
    case u'_':
    case u'#':
        setControlText(b.control, f.toString());
        break;
    case u'&':
        setControlText(b.control, Format(v.toDouble(), kOneDecimal));
        break;
    case u'$':
        setControlText(b.control, Format(v.toCurrency(), MoneyFormat));
        break;
    case u'%':
        setControlText(b.control, Format(v.toDouble() * 100.0, kPercent));
        break;
    case u'@': {
        // An unreadable stored date shows as no date rather than as a wrong one.
        const QDate date = f.kind() == FieldKind::Date ? f.toDate() : db_ParseDate(v.toString());
        if (auto* picker = qobject_cast<DatePicker*>(b.control))
            picker->SetCurrentDate(date);
        else
            setControlText(b.control, date.isValid() ? db_DateText(date) : QString());
        break;
    }
    case u'!':
        SelectByItemData(b.control, v.toInt(), true);
        break;
    case u'?':
        SelectByText(b.control, v.toString(), false, false);
        break;
    case u'*':
        if (auto* box = qobject_cast<QAbstractButton*>(b.control))
            box->setChecked(v.toBool());
        break;
    case u':':
        if (auto* button = qobject_cast<QAbstractButton*>(b.control);
            button && ControlIndex(button) == v.toInt())
            button->setChecked(true);
        break;
    default:
        break;
    }
}

// The value a control gives its field; nothing (and a problem line) when its text cannot be
// read for the kind; nothing without a problem for an option button that is not set.
struct Reading {
    std::optional<DbValue> value;
    QString problem;
};

QString problemLine(const QString& field, const QString& text, const char* what)
{
    return QStringLiteral("%1: \"%2\" is not %3.").arg(field, text.trimmed(), QLatin1String(what));
}

Reading readValue(const Binding& b)
{
    const QString text = controlText(b.control);
    switch (b.kind.unicode()) {
    case u'_':
    case u'?':
        return {DbValue(text), {}};
    case u'#':
    case u'&':
        if (const auto n = typedNumber(text))
            return {DbValue(*n), {}};
        return {std::nullopt, problemLine(b.field, text, "a number")};
    case u'$': {
        if (text.trimmed().isEmpty())
            return {DbValue(Currency()), {}};
        if (const auto c = Currency::parse(text))
            return {DbValue(*c), {}};
        return {std::nullopt, problemLine(b.field, text, "an amount")};
    }
    case u'%':
        if (const auto n = typedNumber(text))
            return {DbValue(*n / 100.0), {}};
        return {std::nullopt, problemLine(b.field, text, "a percentage")};
    case u'@': {
        if (auto* picker = qobject_cast<const DatePicker*>(b.control))
            return {DbValue(picker->DateText()), {}};
        if (text.trimmed().isEmpty())
            return {DbValue(QString()), {}};
        const QDate date = db_ParseDate(text.trimmed());
        if (date.isValid())
            return {DbValue(db_DateText(date)), {}};
        return {std::nullopt, problemLine(b.field, text, "a date")};
    }
    case u'!':
        return {DbValue(GetSelectedItemData(b.control)), {}};
    case u'*':
        if (auto* box = qobject_cast<const QCheckBox*>(b.control))
            return {DbValue(box->checkState() == Qt::Checked), {}};
        if (auto* button = qobject_cast<const QAbstractButton*>(b.control))
            return {DbValue(button->isChecked()), {}};
        return {};
    case u':':
        if (auto* button = qobject_cast<const QAbstractButton*>(b.control); button && button->isChecked())
            return {DbValue(ControlIndex(button)), {}};
        return {};
    default:
        return {};
    }
}

// What a control shows, as far as a later look can tell a change from it.
QVariant shownContent(const QWidget* w)
{
    if (auto* d = qobject_cast<const DatePicker*>(w))
        return d->DateText();
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        const int index = c->currentIndex();
        return QVariantList{c->currentText(), index >= 0 ? c->itemData(index) : QVariant()};
    }
    if (auto* box = qobject_cast<const QCheckBox*>(w))
        return int(box->checkState());
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->isChecked();
    return controlText(w);
}

// Whether the control shows the stored value itself: not a list that fell back to its first
// entry for an id none of its entries carries, nor an option button other than the one set.
bool showsStored(const Binding& b, const DbValue& stored)
{
    switch (b.kind.unicode()) {
    case u'!':
        return GetSelectedItemData(b.control) == stored.toInt();
    case u':': {
        auto* button = qobject_cast<const QAbstractButton*>(b.control);
        return button && button->isChecked();
    }
    default:
        return true;
    }
}

void forgetLoaded(QWidget* control)
{
    control->setProperty(kLoadedProperty, QVariant());
}

// What loading gave a control, whether or not it still shows it.
std::optional<LoadedValue> keptLoad(const QWidget* control)
{
    const QVariant kept = control->property(kLoadedProperty);
    if (!kept.isValid())
        return std::nullopt;
    return kept.value<LoadedValue>();
}

// What loading gave a control that still shows it; nothing for a control changed since.
std::optional<LoadedValue> loadedValue(const QWidget* control)
{
    std::optional<LoadedValue> loaded = keptLoad(control);
    if (loaded && shownContent(control) != loaded->shown)
        return std::nullopt;
    return loaded;
}

// Whether the stored value is the one a save wrote: the table may keep a number written as a
// double as an integer, or the other way round.
bool holdsWritten(const DbValue& stored, const DbValue& written)
{
    if (stored.isNumber() && written.isNumber())
        return stored.toDouble() == written.toDouble();
    return stored == written;
}

// Whether a save into rs is a save of the row the control was loaded from.
bool sameRow(const LoadedValue& loaded, const Recordset& rs)
{
    return loaded.rowId != 0 && loaded.rowId == rs.RowId() &&
           loaded.table.compare(rs.BaseTable(), Qt::CaseInsensitive) == 0;
}

QString missingFieldLine(const QString& field)
{
    return QStringLiteral("%1: the record has no field of that name.").arg(field);
}
} // namespace

QString BoundFieldName(const QString& tag)
{
    if (tag.size() < 2 || !kBindingKinds.contains(tag.at(0)))
        return QString();
    QString field = tag.mid(1);
    const qsizetype dot = field.indexOf(u'.');
    return dot < 0 ? field : field.mid(dot + 1);
}

bool ShowsLoadedValue(const QWidget* control)
{
    return control && loadedValue(control).has_value();
}

void ClearBoundControls(QWidget* screen, const QString& table)
{
    for (const Binding& b : selectControls(screen, table)) {
        QWidget* w = b.control;
        forgetLoaded(w);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->clear();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            plain->clear();
        else if (auto* rich = qobject_cast<QTextEdit*>(w))
            rich->clear();
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->clear();
        else if (auto* picker = qobject_cast<DatePicker*>(w))
            picker->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A list-only combo shows no entry; one with typed text shows none either.
            combo->setCurrentIndex(-1);
            if (combo->isEditable())
                combo->setEditText(QString());
        } else if (auto* check = qobject_cast<QCheckBox*>(w))
            check->setChecked(false);
    }
}

QStringList RecordToForm(QWidget* screen, const Recordset& rs, const QString& table, bool fieldCheck)
{
    QStringList problems;
    // What each control showed right after its own value; a later control's load that changes
    // it (a list refilled, a rule of the screen) makes it a value the screen set, to be saved.
    std::vector<std::pair<QWidget*, LoadedValue>> shown;
    const QString baseTable = rs.BaseTable();
    const qint64 rowId = rs.RowId();
    for (const Binding& b : selectControls(screen, table)) {
        forgetLoaded(b.control);
        if (!rs.hasField(b.field)) {
            if (!fieldCheck)
                problems << missingFieldLine(b.field);
            continue;
        }
        const Field f = rs.field(b.field);
        DbValue value = f.value();
        if (!value.isNull())
            showValue(b, f);
        // A Null leaves the control as the screen had it, blank or with a default of a new
        // record; left so, it is no edit and the field stays Null.
        if (value.isNull() || showsStored(b, value))
            shown.emplace_back(b.control, LoadedValue{shownContent(b.control), std::move(value), baseTable, rowId, {}});
    }
    for (const auto& [control, loaded] : shown) {
        if (shownContent(control) == loaded.shown)
            control->setProperty(kLoadedProperty, QVariant::fromValue(loaded));
    }
    return problems;
}

QStringList CheckFormFields(QWidget* screen, const QString& table)
{
    QStringList problems;
    for (const Binding& b : selectControls(screen, table)) {
        if (ShowsLoadedValue(b.control))
            continue;
        const Reading r = readValue(b);
        if (!r.problem.isEmpty())
            problems << r.problem;
    }
    return problems;
}

QStringList FormToRecord(QWidget* screen, Recordset& rs, const QString& table, bool fieldCheck)
{
    QStringList problems;
    std::vector<std::pair<QString, DbValue>> writes;
    // Controls set back to what was loaded give their fields back the value loaded where an
    // earlier save of this screen wrote another (a field changed elsewhere is left alone); never
    // over another control of the same field that was changed.
    std::vector<std::pair<QString, DbValue>> restores;
    // Changed controls of the row loaded, to remember what they wrote once the save is made.
    std::vector<std::pair<QWidget*, DbValue>> changed;
    // A row being added, or another row than the one shown, takes every control as it stands.
    const bool adding = rs.IsAdding();
    for (const Binding& b : selectControls(screen, table)) {
        if (!rs.hasField(b.field)) {
            if (!fieldCheck)
                problems << missingFieldLine(b.field);
            continue;
        }
        const std::optional<LoadedValue> kept = adding ? std::nullopt : keptLoad(b.control);
        const bool ofThisRow = kept && sameRow(*kept, rs);
        if (ofThisRow && shownContent(b.control) == kept->shown) {
            const DbValue stored = rs.field(b.field).value();
            if (kept->written && holdsWritten(stored, *kept->written) && !(stored == kept->value))
                restores.emplace_back(b.field, kept->value);
            continue;
        }
        Reading r = readValue(b);
        if (!r.problem.isEmpty())
            problems << r.problem;
        else if (r.value) {
            if (ofThisRow)
                changed.emplace_back(b.control, *r.value);
            writes.emplace_back(b.field, std::move(*r.value));
        }
    }
    for (auto& restore : restores) {
        const auto written = [&restore](const auto& w) { return w.first.compare(restore.first, Qt::CaseInsensitive) == 0; };
        if (std::none_of(writes.begin(), writes.end(), written))
            writes.push_back(std::move(restore));
    }
    if (!problems.isEmpty())
        return problems;
    for (const auto& [field, value] : writes) {
        if (!rs.setField(field, value))
            problems << rs.lastError();
    }
    for (auto& [control, value] : changed) {
        LoadedValue kept = *keptLoad(control);
        kept.written = std::move(value);
        control->setProperty(kLoadedProperty, QVariant::fromValue(kept));
    }
    return problems;
}
