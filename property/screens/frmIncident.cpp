#include "frmIncident.h"

#include "PropertyControls.h"
#include "RecordTypes.h"

#include <QLabel>

frmIncident::frmIncident(QWidget* parent)
    : DatedNoteEditor({QStringLiteral("frmIncident"), dbType::Incident, QStringLiteral("Incident"),
                       QStringLiteral("IdIncident"), QStringLiteral("Incident")},
                      QStringLiteral("IdTenant"), QStringLiteral("Incident Details"), parent)
{
    setWindowTitle(QStringLiteral("Add / Edit Incident"));
    QWidget* frame = Form()->parentWidget();
    m_cboSeverity = TaggedControl<QComboBox>(frame, QStringLiteral("cboSeverity"), QStringLiteral("?Severity"));
    auto* lblSeverity = new QLabel(QStringLiteral("Severity"), frame);
    lblSeverity->setObjectName(QStringLiteral("lblSeverity"));
    Form()->addRow(lblSeverity, m_cboSeverity);
    AddNotes();
}

void frmIncident::NewRecord()
{
    m_cboSeverity->clear();
    m_cboSeverity->addItems({QStringLiteral("0 - Informational"), QStringLiteral("1 - Caution"),
                             QStringLiteral("2 - Warning"), QStringLiteral("3 - Critical")});
    m_cboSeverity->setCurrentIndex(0);
    DatedNoteEditor::NewRecord();
}
