#include "MakerPages.h"

#include "Registry.h"

QString DownloadsPageUrl()
{
    return RegGetString(RegKey::Settings, QStringLiteral("DownloadsUrl"), QStringLiteral("https://moravex.example/downloads"));
}

QString ForumPageUrl()
{
    return RegGetString(RegKey::Settings, QStringLiteral("ForumUrl"), QStringLiteral("https://moravex.example/forum"));
}
