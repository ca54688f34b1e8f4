// Removing a folder of our own with everything in it.
#pragma once

#include <string>

// Removes the folder, its files and its folders. Symbolic links in it are
// removed, never followed: a link in an extracted or private folder cannot
// make this remove anything outside it. True when the folder is gone (or was
// never there).
bool RemoveFolderTree(const std::string& folder);
