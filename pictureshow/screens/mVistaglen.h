#pragma once
// Start-up of the picture show: globals and command line, the show settings, the picture list
// of the loadfile switch, then the show window, or the selection window when no usable picture
// was listed. Every start is an independent show: there is no single-instance test.
#include <QStringList>

void Main();
// As Main, with the given arguments (without the program's own name) in place of the process's.
void Main(const QStringList& arguments);
