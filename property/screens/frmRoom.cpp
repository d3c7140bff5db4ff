#include "frmRoom.h"

#include "ControlTags.h"
#include "PropertyControls.h"
#include "RecordTypes.h"
#include "Recordset.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int kRoomHelpId = 2090;
}

frmRoom::frmRoom(QWidget* parent)
    : UnitInventoryEditor({QStringLiteral("frmRoom"), dbType::Room, QStringLiteral("Room"), QStringLiteral("IdRoom"),
                           QStringLiteral("Room")},
                          parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Room"));
    SetHelpContextId(kRoomHelpId);
    QFormLayout* form = nullptr;
    QGroupBox* frame = FormFrame(this, QStringLiteral("Room Details"), form);
    QComboBox* units = UnitList(QStringLiteral("cboIdUnit"));
    units->setParent(frame);
    form->addRow(QStringLiteral("Building / Unit"), units);
    m_cboRoomType = TextCombo(frame, QStringLiteral("cboRoomType"), QStringLiteral("_RoomType"));
    m_cboRoomType->lineEdit()->setMaxLength(30);
    form->addRow(QStringLiteral("Type"), m_cboRoomType);
    AddPickListCombo(m_cboRoomType);

    const struct {
        const char* field;
        const char* label;
    } boxes[] = {{"Dimensions", "Dimensions"}, {"Ceiling", "Ceiling"}, {"Flooring", "Flooring"},
                 {"Lighting", "Lighting"},     {"Fixtures", "Fixtures"}, {"Closets", "Closets"},
                 {"Doors", "Doors"},           {"Outlets", "Outlets"},   {"Windows", "Windows"},
                 {"PaintCode", "Paint Codes"}};
    int index = 0;
    for (const auto& b : boxes) {
        auto* box = TaggedControl<QLineEdit>(frame, ArrayElementName(QStringLiteral("txt"), index++),
                                             QStringLiteral("_") + QLatin1String(b.field));
        box->setMaxLength(30);
        form->addRow(QLatin1String(b.label), box);
    }
    auto* checks = new QHBoxLayout;
    index = 0;
    for (const char* field : {"Phone", "Cable", "Network"}) {
        auto* check = TaggedControl<QCheckBox>(frame, ArrayElementName(QStringLiteral("chk"), index++),
                                               QStringLiteral("*") + QLatin1String(field));
        check->setText(QLatin1String(field));
        checks->addWidget(check);
    }
    checks->addStretch(1);
    form->addRow(QString(), checks);
    auto* notes = TaggedControl<QPlainTextEdit>(frame, QStringLiteral("txtm"), QStringLiteral("_Notes"));
    notes->setMinimumHeight(60);
    form->addRow(QStringLiteral("Notes"), notes);
    SetBody(frame);
    // Cancel keeps its C.
    cmdAction(3)->setText(QStringLiteral("C&lose"));
}

void frmRoom::NewRecord()
{
    FillUnits(ParentId());
    UnitInventoryEditor::NewRecord();
}

void frmRoom::CheckRecord(QStringList& errors)
{
    UnitInventoryEditor::CheckRecord(errors);
    if (m_cboRoomType->currentText().trimmed().isEmpty())
        errors << QStringLiteral("A room type must be specified.");
}

QString frmRoom::Description(const Recordset& rs) const
{
    return rs.field(QStringLiteral("RoomType")).toString();
}
