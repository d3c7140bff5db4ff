#include "mVistaglen.h"

#include "Globals.h"
#include "PictureListFile.h"
#include "ShowSettings.h"
#include "frmUserSelectPics.h"
#include "frmVistaglen.h"

namespace {
void startShow()
{
    FullScreenActive = false;
    PictureShowSettings = ReadShowSettings();
    PictureList.clear();
    if (!LoadFile.isEmpty())
        LoadPictureList();
    if (PictureCount() > 0)
        frmVistaglen::OpenShow();
    else
        frmUserSelectPics::Setup();
}
} // namespace

void Main()
{
    InitGlobals();
    startShow();
}

void Main(const QStringList& arguments)
{
    InitGlobals(arguments);
    startShow();
}
