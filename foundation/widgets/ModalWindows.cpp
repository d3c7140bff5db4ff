#include "ModalWindows.h"

#include "DesktopServices.h"

#include <QDialog>

namespace {
ModalRunner& runner()
{
    static ModalRunner r;
    return r;
}
} // namespace

int RunModal(QDialog& window)
{
    if (runner())
        return runner()(window);
    if (ModalWaitsImpossible())
        return QDialog::Rejected;
    return window.exec();
}

ModalRunner SetModalRunner(ModalRunner r)
{
    ModalRunner old = std::move(runner());
    runner() = std::move(r);
    return old;
}
