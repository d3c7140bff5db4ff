#include "Contacts.h"

#include "ComboRoutines.h"
#include "ControlTags.h"
#include "Database.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "Preferences.h"
#include "Prompt.h"
#include "Recordset.h"
#include "References.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The pane's boxes in index order (txt_1 to txt_13): field, label, longest text.
struct PaneField {
    const char* field;
    const char* label;
    int length;
};
constexpr PaneField kFields[] = {{"Company", "Company", 50},     {"LastName", "Last Name", 30},
                                 {"FirstName", "First Name", 20}, {"Address1", "Address 1", 50},
                                 {"Address2", "Address 2", 50},  {"City", "City", 30},
                                 {"State", "State", 30},         {"Zip", "Zip", 10},
                                 {"Phone", "Phone", 20},         {"Mobile", "Mobile", 20},
                                 {"FAX", "FAX", 20},             {"Email", "Email", 100},
                                 {"Web", "Web", 100}};
constexpr int kCity = 5, kState = 6, kZip = 7; // positions in the list of boxes
const QString kNewContact = QStringLiteral("New Contact");
} // namespace

Contacts::Contacts(QWidget* parent) : HostedPanel(parent)
{
    setObjectName(QStringLiteral("ucContacts"));
    auto* layout = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    m_cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    m_cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    m_cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    m_cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    for (QPushButton* b : {m_cmdAdd, m_cmdDelete}) {
        b->setAutoDefault(false);
        band->addWidget(b);
    }
    band->addStretch(1);
    layout->addLayout(band);

    auto* body = new QHBoxLayout;
    m_grd = new FlexGrid(this);
    m_grd->setObjectName(QStringLiteral("grd"));
    SetGridStyle(m_grd);
    m_grd->SetSelectRows(true);
    body->addWidget(m_grd, 1);

    m_pane = new QGroupBox(QStringLiteral("Contact Details"), this);
    m_pane->setObjectName(QStringLiteral("fraDetails"));
    auto* form = new QFormLayout(m_pane);
    m_cbo = new QComboBox(m_pane);
    m_cbo->setObjectName(QStringLiteral("cbo"));
    m_cbo->setEditable(true);
    m_cbo->setCompleter(nullptr);
    m_cbo->setInsertPolicy(QComboBox::NoInsert);
    m_cbo->lineEdit()->setMaxLength(50);
    // Named as a property, not a binding Tag: the host's own binding must not take the pane.
    m_cbo->setProperty("PickList", QStringLiteral("Description"));
    form->addRow(QStringLiteral("Description"), m_cbo);
    int index = 1;
    for (const PaneField& f : kFields) {
        auto* box = new QLineEdit(m_pane);
        box->setObjectName(ArrayElementName(QStringLiteral("txt"), index++));
        box->setMaxLength(f.length);
        form->addRow(QLatin1String(f.label), box);
        connect(box, &QLineEdit::textEdited, this, &Contacts::setDirty);
        m_txt << box;
    }
    m_txtm = new QPlainTextEdit(m_pane);
    m_txtm->setObjectName(QStringLiteral("txtm"));
    m_txtm->setMinimumHeight(50);
    form->addRow(QStringLiteral("Notes"), m_txtm);
    body->addWidget(m_pane, 2);
    layout->addLayout(body, 1);

    connect(m_cbo, &QComboBox::editTextChanged, this, &Contacts::setDirty);
    connect(m_txtm, &QPlainTextEdit::textChanged, this, &Contacts::setDirty);
    m_txt[kZip]->installEventFilter(this);
    connect(m_cmdAdd, &QPushButton::clicked, this, &Contacts::AddContact);
    connect(m_cmdDelete, &QPushButton::clicked, this, &Contacts::DeleteContact);
    connect(m_grd, &FlexGrid::SelectedRowChanged, this, &Contacts::rowChosen);

    LoadPickList(m_cbo);
    m_cbo->setCurrentIndex(-1);
    m_cmdAdd->setEnabled(false);
    EnableEditing(false);
}

Contacts::~Contacts()
{
    SavePickList(m_cbo);
    SaveContact();
}

void Contacts::SetIdRelated(int id)
{
    if (id != m_idRelated && m_shownId != 0) {
        // Another host record: the entry shown belongs to the last one, so it is written and put
        // away rather than left in the pane under the new record.
        SaveContact();
        m_selectedId = m_shownId = 0;
        EnableEditing(false);
    }
    m_idRelated = id;
    m_cmdAdd->setEnabled(id != 0);
    LoadContactList();
}

void Contacts::SetdbType(int type)
{
    m_dbType = type;
    LoadContactList();
}

void Contacts::SetRecord(int type, int id)
{
    SetdbType(type);
    SetIdRelated(id);
}

void Contacts::setDirty()
{
    if (!m_filling)
        m_dirty = true;
}

void Contacts::EnableEditing(bool on)
{
    m_pane->setEnabled(on);
    m_cmdDelete->setEnabled(on);
}

void Contacts::LoadContactList()
{
    if (m_idRelated == 0 || m_dbType == 0)
        return;
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT IdContact, Description FROM Contact "
                                                      "WHERE (IdRelated = ?) AND (dbType = ?) ORDER BY Description"),
                                       {m_idRelated, m_dbType}, true);
    if (!rs)
        return;
    // Making the current row here is the panel's own doing, not the user's choice.
    const bool wasFilling = m_filling;
    m_filling = true;
    LoadGridFromRecordset(m_grd, *rs, true);
    FitGridColumnsByLength(m_grd, 1, m_grd->FixedRows());
    if (m_selectedId != 0) {
        for (int row = m_grd->FixedRows(); row < m_grd->Rows(); ++row) {
            if (m_grd->TextMatrix(row, 0).trimmed().toInt() == m_selectedId) {
                m_grd->SetRow(row);
                m_grd->selectRow(row - m_grd->FixedRows());
                m_grd->scrollTo(m_grd->currentIndex());
                break;
            }
        }
    }
    m_filling = wasFilling;
    db_CloseRecordset(rs);
}

void Contacts::rowChosen(int gridRow)
{
    if (m_filling || gridRow < m_grd->FixedRows() || gridRow >= m_grd->Rows())
        return;
    const int id = m_grd->TextMatrix(gridRow, 0).trimmed().toInt();
    if (id == 0)
        return;
    m_selectedId = id;
    ShowContact();
}

void Contacts::ShowContact()
{
    if (SaveContact())
        LoadContactList();
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Contact WHERE IdContact = ?"), {m_selectedId});
    const bool wasFilling = m_filling;
    m_filling = true;
    if (rs && !rs->IsEOF()) {
        m_cbo->setEditText(rs->field(QStringLiteral("Description")).toString());
        for (int i = 0; i < m_txt.size(); ++i)
            m_txt[i]->setText(rs->field(QLatin1String(kFields[i].field)).toString());
        m_txtm->setPlainText(rs->field(QStringLiteral("Notes")).toString());
    }
    m_filling = wasFilling;
    if (rs)
        db_CloseRecordset(rs);
    EnableEditing(true);
    m_dirty = false;
    m_shownId = m_selectedId;
}

bool Contacts::SaveContact()
{
    if (m_shownId == 0 || !m_dirty)
        return false;
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Contact WHERE IdContact = ?"), {m_shownId});
    if (!rs || rs->IsEOF())
        return false;
    bool written = rs->setField(QStringLiteral("Description"), m_cbo->currentText());
    for (int i = 0; written && i < m_txt.size(); ++i)
        written = rs->setField(QLatin1String(kFields[i].field), m_txt[i]->text());
    written = written && rs->setField(QStringLiteral("Notes"), m_txtm->toPlainText()) && rs->Update();
    if (!written) {
        // The stored entry stays as it was; the pane keeps what was typed.
        const QString error = rs->lastError();
        rs->CancelUpdate();
        ShowMessage(QStringLiteral("The contact could not be saved.\n\n") + error, QStringLiteral("Whoa!"),
                    PromptKind::Warning, this);
        return false;
    }
    m_dirty = false;
    db_CloseRecordset(rs);
    return true;
}

void Contacts::AddContact()
{
    RecordsetPtr rs = db_OpenForAppend(QStringLiteral("Contact"));
    if (!rs || !rs->AddNew())
        return;
    const int id = db_NextId();
    if (id == 0)
        return;
    const bool added = rs->setField(QStringLiteral("IdContact"), id) && rs->setField(QStringLiteral("dbType"), m_dbType) &&
                       rs->setField(QStringLiteral("IdRelated"), m_idRelated) &&
                       rs->setField(QStringLiteral("Description"), kNewContact) &&
                       rs->setField(QStringLiteral("IconFlag"), 0) && rs->Update();
    db_CloseRecordset(rs);
    if (!added)
        return;
    m_selectedId = id;
    LoadContactList();
    ShowContact();
    m_cbo->setFocus();
}

void Contacts::DeleteContact()
{
    if (ConfirmDelete &&
        Prompt({PromptKind::Question, PromptButtons::YesNo, QStringLiteral("Confirm"),
                QStringLiteral("Delete selected Contact entry?"), PromptAnswer::No, this}) != PromptAnswer::Yes)
        return;
    if (!db_Execute(QStringLiteral("DELETE FROM Contact WHERE IdContact = ?"), {m_selectedId}))
        return;
    m_selectedId = 0;
    m_shownId = 0;
    EnableEditing(false);
    LoadContactList();
}

void Contacts::fillFromZip()
{
    QString city, state, county;
    LookupZip(m_txt[kZip]->text().trimmed(), city, state, county);
    // Only empty boxes are filled; what was typed stays.
    if (!city.isEmpty() && m_txt[kCity]->text().isEmpty()) {
        m_txt[kCity]->setText(city);
        setDirty();
    }
    if (!state.isEmpty() && m_txt[kState]->text().isEmpty()) {
        m_txt[kState]->setText(state);
        setDirty();
    }
}

bool Contacts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txt[kZip] && event->type() == QEvent::FocusOut)
        fillFromZip();
    return HostedPanel::eventFilter(watched, event);
}

void Contacts::resizeEvent(QResizeEvent* event)
{
    HostedPanel::resizeEvent(event);
    // The list's columns share its width, which is known only once laid out.
    if (m_grd->Cols() > 1)
        FitGridColumnsByLength(m_grd, 1, m_grd->FixedRows());
}
