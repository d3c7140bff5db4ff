#include "Recordset.h"

#include "Connection.h"

QString Field::name() const { return m_rs ? m_rs->m_fields[m_index].name : QString(); }
FieldKind Field::kind() const { return m_rs ? m_rs->m_fields[m_index].kind : FieldKind::Empty; }
int Field::definedSize() const { return m_rs ? m_rs->m_fields[m_index].definedSize : 0; }
DbValue Field::value() const { return m_rs ? m_rs->currentValue(m_index) : DbValue(); }
QString Field::toString() const { return value().toString(); }

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
void Recordset::Close() { m_open = false; }
bool Recordset::IsEOF() const { return true; }
bool Recordset::IsBOF() const { return true; }
void Recordset::MoveFirst() {}
void Recordset::MoveNext() {}
void Recordset::MovePrevious() {}
void Recordset::MoveLast() {}
int Recordset::AbsolutePosition() const { return 0; }
bool Recordset::SetAbsolutePosition(int) { return false; }
int Recordset::fieldIndex(const QString& name) const { return m_byName.value(name.toLower(), -1); }
Field Recordset::field(const QString& name) const { return field(fieldIndex(name)); }
Field Recordset::field(int index) const
{
    return index >= 0 && index < FieldCount() ? Field(this, index) : Field();
}
bool Recordset::setField(const QString& name, const DbValue& value) { return setField(fieldIndex(name), value); }
bool Recordset::setField(int, const DbValue&) { return false; }
bool Recordset::setField(const QString& name, const QDate& date) { return setField(fieldIndex(name), date); }
bool Recordset::setField(int, const QDate&) { return false; }
bool Recordset::AddNew() { return false; }
bool Recordset::Update() { return false; }
void Recordset::CancelUpdate() {}
bool Recordset::Delete() { return false; }
bool Recordset::Sort(const QString&) { return false; }
bool Recordset::Find(const QString&, const DbValue&, bool) { return false; }
bool Recordset::Requery() { return false; }
DbValue Recordset::currentValue(int) const { return {}; }
