#pragma once
// The suite's date control: a date edit with a calendar pop-up, shown "MM/dd/yyyy", that can also
// be empty where a date may be missing. Empty is held as the control's minimum date, which it
// shows as a blank; CurrentDate() then gives an invalid QDate.
#include <QDate>
#include <QDateEdit>

class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // The date shown; invalid while the picker is empty.
    QDate CurrentDate() const;
    // Shows a date; an invalid date empties the picker (or is ignored when empty is not allowed).
    void SetCurrentDate(const QDate& date);
    bool IsEmpty() const;

    // Whether the picker may be empty (default True). Turning it off shows today when empty.
    void SetAllowEmpty(bool allow);
    bool AllowEmpty() const { return m_allowEmpty; }

    // The "mm/dd/yyyy" text of the date, empty while empty.
    QString DateText() const;

public slots:
    // Empties the picker (when allowed).
    void clear() override;

signals:
    // Every change of the date, including becoming empty; carries an invalid date when empty.
    void CurrentDateChanged(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static QDate emptyMarker();
    // Typed dates: digits and "/" are taken by the picker itself, as a text box would take them,
    // month, day and year in turn ("03/15/2020", "3/15/2020", "03152020"); a part is done after
    // two digits (four for the year), after a "/" or when no further digit could follow. The text
    // shows exactly what was typed until the date is whole.
    bool typeKey(QKeyEvent* event);
    void beginTyping();
    void showTyped();
    // Takes the typed date when it is whole; parts not typed come from the date shown before.
    void finishTyping();

    bool m_allowEmpty = true;
    bool m_typing = false;
    bool m_partDone = false; // the part before the current one was ended by its length
    int m_part = 0;
    QString m_parts[3];
    QDate m_before;
};
