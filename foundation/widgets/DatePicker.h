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

private:
    static QDate emptyMarker();
    void startFromToday();

    bool m_allowEmpty = true;
};
