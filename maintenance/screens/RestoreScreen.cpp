#include "RestoreScreen.h"

namespace {
RestoreScreenOpener& opener()
{
    static RestoreScreenOpener o;
    return o;
}
} // namespace

RestoreScreenOpener SetRestoreScreenOpener(RestoreScreenOpener o)
{
    RestoreScreenOpener old = std::move(opener());
    opener() = std::move(o);
    return old;
}

bool RestoreScreenAvailable()
{
    return bool(opener());
}

QWidget* OpenRestoreScreen()
{
    return opener() ? opener()() : nullptr;
}
