#include "frmContent.h"

#include "ControlTags.h"
#include "PropertyControls.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "Shell.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmContent::frmContent(QWidget* parent)
    : UnitInventoryEditor({QStringLiteral("frmContent"), dbType::Content, QStringLiteral("Content"),
                           QStringLiteral("IdContent"), QStringLiteral("Content")},
                          parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Content"));
    QFormLayout* form = nullptr;
    QGroupBox* frame = FormFrame(this, QStringLiteral("Content Details"), form);
    QComboBox* units = UnitList(QStringLiteral("cboIdUnit"));
    units->setParent(frame);
    form->addRow(QStringLiteral("Property"), units);
    m_txtDescription = TaggedControl<QLineEdit>(frame, QStringLiteral("txtDescription"), QStringLiteral("_Description"));
    m_txtDescription->setMaxLength(100);
    form->addRow(QStringLiteral("Description"), m_txtDescription);
    const struct {
        const char* tag;
        const char* label;
        int length;
    } boxes[] = {{"_Manufacturer", "Manufacturer", 100},
                 {"_Model", "Model", 100},
                 {"_SN", "Serial Number", 100},
                 {"$Value", "Value", 12}};
    int index = 0;
    for (const auto& b : boxes) {
        auto* box = TaggedControl<QLineEdit>(frame, ArrayElementName(QStringLiteral("txt"), index++), QLatin1String(b.tag));
        box->setMaxLength(b.length);
        form->addRow(QLatin1String(b.label), box);
    }
    auto* notes = TaggedControl<QPlainTextEdit>(frame, QStringLiteral("txtm"), QStringLiteral("_Notes"));
    notes->setMinimumHeight(60);
    form->addRow(QStringLiteral("Notes"), notes);
    SetBody(frame);
    cmdAction(3)->setText(QStringLiteral("C&lose"));
}

void frmContent::NewRecord()
{
    FillUnits(ParentId());
    UnitInventoryEditor::NewRecord();
}

void frmContent::CheckRecord(QStringList& errors)
{
    UnitInventoryEditor::CheckRecord(errors);
    if (m_txtDescription->text().trimmed().isEmpty())
        errors << QStringLiteral("A description must be entered.");
}

QString frmContent::Description(const Recordset& rs) const
{
    return rs.field(QStringLiteral("Description")).toString();
}

void frmContent::ShowHelp()
{
    HelpContents(this);
}
