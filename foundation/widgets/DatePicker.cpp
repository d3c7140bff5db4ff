#include "DatePicker.h"

#include "Clock.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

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

void DatePicker::startFromToday()
{
    setDate(Clock::today());
    setCurrentSection(QDateTimeEdit::MonthSection);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_allowEmpty && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        const QLineEdit* edit = lineEdit();
        if (IsEmpty() || (edit && edit->selectedText() == edit->text())) {
            clear();
            event->accept();
            return;
        }
    }
    if (IsEmpty() && !event->text().isEmpty() && event->text().at(0).isDigit()) {
        // Typing into an empty picker starts from today's date with the month section taking
        // the digit, so the user edits a real date instead of the blank marker.
        startFromToday();
        lineEdit()->setSelection(0, 2);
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
