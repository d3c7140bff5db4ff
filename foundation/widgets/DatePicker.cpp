#include "DatePicker.h"

#include "Clock.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
// The earliest date Qt's date edits accept; with empty allowed it stands for "no date".
const QDate kEmptyMarker(100, 1, 1);
// The usual lower bound when empty is not allowed.
const QDate kEarliestDate(1752, 9, 14);
} // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setCalendarPopup(true);
    setMaximumDate(QDate(9999, 12, 31));
    // The typed text is read by the picker itself (typeKey), never half-typed by the date edit.
    setKeyboardTracking(false);
    SetAllowEmpty(true);
    QDateEdit::setDate(emptyMarker());
    connect(this, &QDateEdit::dateChanged, this, [this](QDate) { emit CurrentDateChanged(CurrentDate()); });
}

QDate DatePicker::emptyMarker()
{
    return kEmptyMarker;
}

QDate DatePicker::CurrentDate() const
{
    return IsEmpty() ? QDate() : date();
}

void DatePicker::SetCurrentDate(const QDate& value)
{
    if (!value.isValid() || value <= emptyMarker()) {
        if (m_allowEmpty)
            setDate(emptyMarker());
        return;
    }
    setDate(value);
}

bool DatePicker::IsEmpty() const
{
    return m_allowEmpty && date() <= emptyMarker();
}

void DatePicker::SetAllowEmpty(bool allow)
{
    const bool wasEmpty = IsEmpty();
    m_allowEmpty = allow;
    if (allow) {
        setMinimumDate(emptyMarker());
        // A single blank: Qt shows the special text only when it is not empty.
        setSpecialValueText(QStringLiteral(" "));
    } else {
        setSpecialValueText(QString());
        setMinimumDate(kEarliestDate);
        if (wasEmpty)
            setDate(Clock::today());
    }
}

QString DatePicker::DateText() const
{
    return IsEmpty() ? QString() : date().toString(QStringLiteral("MM/dd/yyyy"));
}

void DatePicker::clear()
{
    if (m_allowEmpty)
        setDate(emptyMarker());
}

namespace {
constexpr int kPartLength[3] = {2, 2, 4};

QString partOf(const QDate& d, int part)
{
    switch (part) {
    case 0: return QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
    case 1: return QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
    default: return QString::number(d.year());
    }
}

// A part is done when no further digit could make it a valid month (day).
bool partFull(int part, const QString& text)
{
    if (text.size() >= kPartLength[part])
        return true;
    if (part == 2 || text.size() != 1)
        return false;
    return text.at(0) > QLatin1Char(part == 0 ? '1' : '3');
}
} // namespace

void DatePicker::beginTyping()
{
    m_typing = true;
    m_partDone = false;
    m_before = CurrentDate();
    const QLineEdit* edit = lineEdit();
    const int cursor = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    // Typing where a part of a shown date starts keeps the parts before it.
    m_part = 0;
    if (m_before.isValid() && !(edit->hasSelectedText() && edit->selectedText() == edit->text()))
        m_part = cursor >= 6 ? 2 : (cursor >= 3 ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        m_parts[i] = i < m_part ? partOf(m_before, i) : QString();
}

void DatePicker::showTyped()
{
    QString text;
    for (int i = 0; i <= m_part && i < 3; ++i) {
        if (i > 0)
            text += QLatin1Char('/');
        // A finished one-digit month or day is shown as the two digits it stands for.
        text += i < m_part && m_parts[i].size() == 1 ? QLatin1Char('0') + m_parts[i] : m_parts[i];
    }
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(int(text.size()));
}

bool DatePicker::typeKey(QKeyEvent* event)
{
    const QString text = event->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    const bool slash = text == QLatin1String("/");
    const bool back = event->key() == Qt::Key_Backspace;
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !(digit || slash || (back && m_typing)))
        return false;
    if (!m_typing) {
        if (slash)
            return true; // nothing typed yet: a "/" has no part to end
        beginTyping();
    }
    if (back) {
        // Into the part before when this one is empty, as the separator goes with its digits.
        if (m_parts[m_part].isEmpty() && m_part > 0)
            --m_part;
        m_parts[m_part].chop(1);
        m_partDone = false;
    } else if (slash) {
        // A "/" right after a part that ended by its length is the separator the user typed for it.
        if (m_partDone && m_parts[m_part].isEmpty())
            m_partDone = false;
        else if (m_part < 2 && !m_parts[m_part].isEmpty())
            ++m_part;
    } else {
        m_partDone = false;
        if (m_parts[m_part].size() < kPartLength[m_part])
            m_parts[m_part] += text;
        if (partFull(m_part, m_parts[m_part]) && m_part < 2) {
            ++m_part;
            m_partDone = true;
        }
    }
    if (m_part == 2 && m_parts[2].size() == 4) {
        const QDate typed(m_parts[2].toInt(), m_parts[0].toInt(), m_parts[1].toInt());
        if (typed.isValid() && typed > emptyMarker() && typed <= maximumDate()) {
            m_typing = false;
            setDate(typed);
            lineEdit()->setCursorPosition(int(lineEdit()->text().size()));
            return true;
        }
    }
    showTyped();
    return true;
}

void DatePicker::finishTyping()
{
    if (!m_typing)
        return;
    m_typing = false;
    QString parts[3] = {m_parts[0], m_parts[1], m_parts[2]};
    for (int i = 0; i < 3; ++i) {
        if (parts[i].isEmpty() && m_before.isValid())
            parts[i] = partOf(m_before, i);
    }
    int year = parts[2].toInt();
    if (parts[2].size() == 2) {
        // Two digits name the year of this century, or of the last when that is more than twenty
        // years ahead.
        year += 2000;
        if (year > Clock::today().year() + 20)
            year -= 100;
    } else if (parts[2].size() != 4) {
        year = 0;
    }
    const QDate typed(year, parts[0].toInt(), parts[1].toInt());
    QDate taken = typed.isValid() && typed > emptyMarker() && typed <= maximumDate() ? typed : m_before;
    if (!taken.isValid())
        taken = m_allowEmpty ? emptyMarker() : Clock::today();
    if (taken != date()) {
        setDate(taken);
        return;
    }
    // The date stays as it was: its text is put back in place of what was typed.
    const QSignalBlocker quiet(this);
    QDateEdit::setDate(taken < maximumDate() ? taken.addDays(1) : taken.addDays(-1));
    QDateEdit::setDate(taken);
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    finishTyping();
    QDateEdit::focusOutEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    if (typeKey(event)) {
        event->accept();
        return;
    }
    finishTyping();
    const int key = event->key();
    if (m_allowEmpty && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        const QLineEdit* edit = lineEdit();
        if (IsEmpty() || (edit && edit->selectedText() == edit->text())) {
            clear();
            event->accept();
            return;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    // An empty picker's calendar opens on this month, not on the marker's year.
    if (IsEmpty() && calendarWidget())
        calendarWidget()->setCurrentPage(Clock::today().year(), Clock::today().month());
    QDateEdit::mousePressEvent(event);
}
