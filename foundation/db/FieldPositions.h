#pragma once
// Where a fixed list of named fields sits in one recordset, found once: a walk that reads or writes
// the same fields of many rows pays for each name once, not once a value.
//
//   enum { Amount, LastRun, Count };
//   static const FieldPositions<Count>::Names names = {QStringLiteral("Amount"), QStringLiteral("LastRun")};
//   const FieldPositions<Count> at(*rs, names);
//   for (; !rs->IsEOF(); rs->MoveNext())
//       total += at.field(*rs, Amount).toCurrency();
//
// A name the recordset lacks is read and written by name, so it reads as Null, is told to the
// missing-field handler and is refused with its name, as Recordset::field and setField do.
#include "Recordset.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstddef>

template <std::size_t N>
class FieldPositions {
public:
    using Names = std::array<QString, N>;

    // names must outlive the positions (a static list).
    FieldPositions(const Recordset& rs, const Names& names) : m_names(&names)
    {
        for (std::size_t i = 0; i < N; ++i)
            m_index[i] = rs.fieldIndex(names[i]);
    }

    Field field(const Recordset& rs, std::size_t i) const
    {
        return m_index[i] >= 0 ? rs.field(m_index[i]) : rs.field((*m_names)[i]);
    }
    bool setField(Recordset& rs, std::size_t i, const DbValue& value) const
    {
        return m_index[i] >= 0 ? rs.setField(m_index[i], value) : rs.setField((*m_names)[i], value);
    }
    bool setField(Recordset& rs, std::size_t i, const QDate& date) const
    {
        return m_index[i] >= 0 ? rs.setField(m_index[i], date) : rs.setField((*m_names)[i], date);
    }

private:
    const Names* m_names;
    std::array<int, N> m_index{};
};
