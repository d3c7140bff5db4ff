#pragma once
// What the incident and work-order history editors share: a dated entry with a description and
// notes that belongs to one parent record (a tenant, a work order), whose id the window writes
// into the row itself. A new entry is dated today; a blank description is refused.
#include "RecordEditor.h"

class QFormLayout;
class QLineEdit;

class DatedNoteEditor : public RecordEditor {
    Q_OBJECT
public:
    void Setup(int recordId = 0, int parentId = 0) override;
    // The parent the entry is written for (the stored row's once it is shown).
    int ParentRecord() const { return m_idParent; }

protected:
    // parentField names the row's parent column ("IdTenant"); the frame gets the caption.
    DatedNoteEditor(const Shape& shape, const QString& parentField, const QString& frameCaption, QWidget* parent);
    // The form after Entry Date and Description, for rows of the screen's own; AddNotes ends it.
    QFormLayout* Form() const { return m_form; }
    void AddNotes();
    QLineEdit* DescriptionBox() const { return m_txtDescription; }

    void NewRecord() override;
    void AfterLoad(const Recordset& rs) override;
    void CheckRecord(QStringList& errors) override;
    QString Description(const Recordset& rs) const override;
    bool WriteOwnFields(Recordset& rs, bool isNew) override;
    void ShowHelp() override;

private:
    QString m_parentField;
    QFormLayout* m_form = nullptr;
    QLineEdit* m_txtDescription = nullptr;
    int m_idParent = 0;
};
