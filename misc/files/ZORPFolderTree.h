// Removing folders of our own with everything in them.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Removes the folder, its files and its folders. Symbolic links in it are
// removed, never followed: a link in an extracted or private folder cannot
// make this remove anything outside it. True when the folder is gone (or was
// never there).
bool RemoveFolderTree(const std::string& folder);

// Names that carry their owner process, "<prefix><pid>-XXXXXX": the pid of
// the rest after the prefix, 0 when it is not of that form; and whether that
// process still runs (one this user may not signal runs).
pid_t OwnerPidOf(const std::string& rest);
bool OwnerRuns(pid_t pid);

// A folder name for mkdtemp that names its owner, this process:
// "<parent>/<prefix><pid>-XXXXXX".
std::string OwnedFolderPattern(const std::string& parent, const std::string& prefix);

// Marks the folder as in use for as long as the returned descriptor is open
// (-1: it could not be marked). The mark is a file lock, which every process
// sees, also one whose process ids differ from ours (another container
// sharing the temporary folder).
int HoldFolder(const std::string& folder);

// The folders in parent made from OwnedFolderPattern with prefix whose owner
// has ended, that belong to this user and that nobody holds.
std::vector<std::string> FoldersOfEndedOwners(const std::string& parent, const std::string& prefix);

// Removes the folders in parent made from OwnedFolderPattern with prefix
// whose owner process has ended (it was killed and could not remove its
// folder), that belong to this user and that nobody holds. Returns how many
// went.
int RemoveFoldersOfEndedOwners(const std::string& parent, const std::string& prefix);
