#include "RecordDialog.h"

#include "CommandRow.h"
#include "Shell.h"
#include "WindowPositions.h"

#include <QHBoxLayout>

RecordDialog::RecordDialog(const QString& name, int helpContextId, QWidget* parent)
    : QDialog(parent), m_helpContextId(helpContextId)
{
    setObjectName(name);
}

QHBoxLayout* RecordDialog::MakeCommands()
{
    return MakeCommandRow(this, {{"HELP", "&Help"}, {"CANCEL", "&Cancel"}, {"SAVE", "&OK"}},
                          [this](const QString& tag) { cmdAction_Click(tag); });
}

void RecordDialog::done(int result)
{
    SaveFormPosition(this);
    QDialog::done(result);
}

void RecordDialog::cmdAction_Click(const QString& tag)
{
    if (tag == QLatin1String("HELP"))
        HelpTopic(this, m_helpContextId);
    else if (tag == QLatin1String("CANCEL"))
        reject();
    else if (tag == QLatin1String("SAVE") && SaveRecord())
        accept();
}
