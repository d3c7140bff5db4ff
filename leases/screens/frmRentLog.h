#pragma once
// The charge editor: one rent log line of a lease (a rent or fee charge, a subsidy or deposit
// charge, an option credit) added or changed in a small modal dialog, its caption and categories
// chosen by the class. OK writes the line as it stands and tells the open screens.
#include "RentCharges.h"

#include "RecordDialog.h"

class DatePicker;
class QComboBox;
class QLineEdit;

class frmRentLog : public RecordDialog {
    Q_OBJECT
public:
    explicit frmRentLog(QWidget* parent = nullptr);

    // Loads line IdRentLog, or prepares a new line of lease IdLease when it is 0; Class chooses the
    // caption and the categories. Shows the dialog modal until it closes; a line that no longer
    // exists is reported and no dialog is shown.
    void Setup(int IdRentLog = 0, int IdLease = 0, int Class = 0);
    // Nothing to refresh: the dialog is modal.
    void NotifyUpdate(int, int, int) {}

    // The caption a class gives the dialog; the design caption for a class outside 1 to 4.
    static QString CaptionFor(int Class);
    static constexpr int HelpContextId = 4105;

private:
    // False when the line is missing (the message was shown).
    bool prepare(int IdRentLog, int IdLease, int Class);
    void showRecord();
    bool SaveRecord() override;

    RentLogCharge m_record;
    DatePicker* m_dpDatePosted = nullptr;
    QComboBox* m_cboCategory = nullptr;
    QLineEdit* m_txtItemDescription = nullptr;
    QLineEdit* m_txtAmount = nullptr;
};
