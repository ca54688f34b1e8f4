// Saving a file without ever leaving it half written: the new contents go to a
// temporary file beside the target, which is renamed over the target only when
// the whole write succeeded.
//
// The temporary file of a save of "<folder>/<name>" is
//     "<folder>/.<name>.zorptmp-<pid>-XXXXXX"
// (a long name cut to fit the file system's name limit)
// (pid: the writing process, XXXXXX: made unique by mkstemp), and its writer
// holds an flock on it until the save ends. A save killed half way leaves such
// a file behind; every later save of the same target removes the ones that are
// stale: of a regular file of this user, whose writer process no longer runs
// and that no process holds locked. Files of other names are never touched.
#pragma once

#include <sys/types.h>

#include <string>

class ZORPSafeFile {
public:
    // Saving through a symbolic link replaces the file the link leads to
    // (FollowLinks); ReplaceLinks replaces the link itself, for writers whose
    // targets come from untrusted names and must not lead elsewhere.
    enum LinkPolicy { FollowLinks, ReplaceLinks };
    // target: a native (file-system encoded) path. Removes stale temporary
    // files of the target, then creates and locks a new one.
    // removeStale false skips the removal, for writers that placed many files
    // in one folder and cleaned it once (ZORPRemoveStaleTempFilesIn).
    explicit ZORPSafeFile(const std::string& target, LinkPolicy links = FollowLinks, bool removeStale = true);
    // Removes the temporary file unless Commit succeeded.
    ~ZORPSafeFile();
    ZORPSafeFile(const ZORPSafeFile&) = delete;
    ZORPSafeFile& operator=(const ZORPSafeFile&) = delete;

    bool IsOk() const { return m_fd >= 0; }
    int GetFd() const { return m_fd; }
    const std::string& GetTempPath() const { return m_temp; }
    // The errno of the first failure (0 when none).
    int GetError() const { return m_error; }

    bool Write(const void* data, size_t size);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
    // Writes at offset, leaving the position of Write where it was: for
    // writers that fill in a part they left room for.
    bool WriteAt(const void* data, size_t size, off_t offset);
    // Permissions of the result: by default those of the file replaced, or
    // 0666 less the umask for a new file; SetMode gives mode less the umask.
    void SetMode(mode_t mode);
    // Without the sync a crash of the machine (not of the process) may leave
    // the target empty: for writers of many new files that can be made again.
    void SetSync(bool sync) { m_sync = sync; }
    // Syncs, closes and renames over the target; false leaves the target as it was.
    bool Commit();

private:
    void Fail(int error);
    // At offset, or where the file is when offset is negative.
    bool WriteBytes(const void* data, size_t size, off_t offset);

    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    int m_error = 0;
    bool m_haveMode = false;
    mode_t m_mode = 0;
    bool m_sync = true;
    bool m_committed = false;
};

// The file a path leads to through its symbolic links (the path itself when it
// is none, or when it does not exist yet); false for a loop or an unreadable link.
bool ZORPResolveLinks(const std::string& path, std::string& resolved);

// Removes the stale temporary files of target (see above); returns how many.
int ZORPRemoveStaleTempFiles(const std::string& target);

// Removes the stale temporary files of every target in the folder; returns how many.
int ZORPRemoveStaleTempFilesIn(const std::string& folder);

// Writes bytes over target through a ZORPSafeFile.
bool ZORPSaveWholeFile(const std::string& target, const std::string& bytes);

// Copies source over target through a ZORPSafeFile, with the permissions of
// the source; false (errno set) leaves the target as it was.
bool ZORPCopyFile(const std::string& source, const std::string& target);

// Private folders named "<prefix><pid>-XXXXXX" (pid: the process that made
// them) in parent: makes one for this process (mode 0700); empty on failure
// (errno set).
std::string ZORPMakePrivateFolder(const std::string& parent, const std::string& prefix);
// Removes such folders of this user whose maker no longer runs; only empty
// ones go. Returns how many.
int ZORPRemoveStaleFolders(const std::string& parent, const std::string& prefix);
