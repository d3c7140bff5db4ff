#pragma once
// Small makers of the controls record screens share: a control named and bound by its Tag, a box
// whose inside button mails or opens what it holds, and a tab for a hosted panel.
#include "ControlTags.h"

#include <QString>

class HostedPanel;
class QHBoxLayout;
class QLineEdit;
class QTabWidget;
class QWidget;

template <class T> T* BindControl(T* control, const QString& name, const QString& tag)
{
    control->setObjectName(name);
    SetTag(control, tag);
    return control;
}

// A box that only shows a value: read-only, drawn on the window's colour like a label, and left
// out of the Tab order and of clicks' focus.
void MakeDisplayBox(QLineEdit* box);

enum class LinkKind { Mail, Web };
// A bound box with a small button inside; the button (an action named <name>Open) starts a mail
// to the address or opens the page, through the suite's own mail and web routines.
QLineEdit* MakeLinkBox(QWidget* parent, const QString& name, const QString& tag, LinkKind kind);

// Appends a tab holding the registered panel of that name (named objectName); while no panel of
// that name is registered the tab is empty and disabled, and nullptr is returned.
HostedPanel* AddHostedPanelTab(QTabWidget* tabs, const QString& panel, const QString& caption,
                               const QString& objectName);

// The row above a record screen's tabs: the bold title line (lblTitle) and the Hide box.
QHBoxLayout* MakeTitleRow(QWidget* body);

// The Ledger and Files and Pictures tabs every party screen ends with; the files panel's Tag names
// the host's kind ("Tenant").
void AddLedgerAndFilesTabs(QTabWidget* tabs, const QString& filesHostTag, HostedPanel*& ledger,
                           HostedPanel*& files);
