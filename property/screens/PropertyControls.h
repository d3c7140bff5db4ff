#pragma once
// Small builders the property screens lay their windows out with: a control with its name and
// binding Tag, and a titled frame with a form of labelled rows.
#include "ControlTags.h"
#include "EditorControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QString>

template <class T> T* TaggedControl(QWidget* parent, const QString& name, const QString& tag = QString())
{
    auto* control = new T(parent);
    control->setObjectName(name);
    if (!tag.isEmpty())
        SetTag(control, tag);
    return control;
}

// A combo the user may type into (its text is what is stored); no completion, which would
// change what was typed.
inline QComboBox* TextCombo(QWidget* parent, const QString& name, const QString& tag)
{
    auto* combo = TaggedControl<QComboBox>(parent, name, tag);
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

inline QGroupBox* FormFrame(QWidget* parent, const QString& caption, QFormLayout*& form)
{
    auto* frame = new QGroupBox(caption, parent);
    form = new QFormLayout(frame);
    return frame;
}
