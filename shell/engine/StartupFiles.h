#pragma once
// Leftover files the start-up removes from the program folder.
#include <QString>

// Deletes every file of the program folder (AppPath) whose name begins with "tmp" and then every
// one ending in ".tmp": the merged-document copies left behind by earlier runs. Folders and files
// elsewhere are not touched; every error is ignored.
void DeleteTempFiles();
