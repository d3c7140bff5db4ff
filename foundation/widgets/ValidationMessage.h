#pragma once
// The one way screens and wizards report failed checks: every problem at once, one per line,
// under "The following errors have occured:" in an exclamation box titled "Whoa!".
#include <QString>
#include <QStringList>

// The message text for the problem lines (each line ends in a line break).
QString ValidationText(const QStringList& problems);
// Shows the problems through Prompt() when there are any; True when there were none.
bool ReportProblems(const QStringList& problems);
