#pragma once
// The texts of a combo's entries in their order, for comparing a filled list at once.
#include <QComboBox>
#include <QStringList>

inline QStringList comboTexts(const QComboBox& combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}
