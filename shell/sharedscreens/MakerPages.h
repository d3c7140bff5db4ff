#pragma once
// The maker's web pages that the Help menus of the programs open; a setting under
// "SOFTWARE\Moravex\Global\Settings" may point them elsewhere.
#include <QString>

QString DownloadsPageUrl();
QString ForumPageUrl();
