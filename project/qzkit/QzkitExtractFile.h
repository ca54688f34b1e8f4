// Safe writing of extracted archive entries: every file is written to a
// temporary file in its target folder and renamed over the target only when
// complete, so a failed extraction keeps what was there, links at the target
// are replaced rather than followed, and files get ordinary permissions.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class QzkitOutputFile {
public:
    QzkitOutputFile() = default;
    ~QzkitOutputFile() { Abort(); }
    QzkitOutputFile(const QzkitOutputFile&) = delete;
    QzkitOutputFile& operator=(const QzkitOutputFile&) = delete;

    // Starts a file that will become path; mode is masked to ordinary bits.
    bool Open(const std::string& path, mode_t mode);
    bool Write(const char* data, size_t n);
    // Sets the modification time (when not -1) and renames into place.
    bool Commit(long long mtime);
    void Abort();
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    std::string m_temp, m_target;
};

// Splits a stored entry path into safe components below an extraction folder:
// separators '/' and '\', empty and "." components dropped, a leading
// separator ignored. False when a component is "..".
bool QzkitSafeComponents(const std::string& stored, std::vector<std::string>& components);
// Creates base/c1/.../cN (all given components), refusing to pass through
// anything but real folders (no links). errno tells why not.
bool QzkitMakeSafeFolders(const std::string& base, const std::vector<std::string>& components,
                          size_t count);

// Why an entry's name is refused for a created file, or empty when it is
// fine: a stored name or output path beyond the platform's path limit, a
// component beyond its name limit, or a control character (which would
// reach terminals and file listings).
std::string QzkitRefusedName(const std::string& stored, const std::string& output);
// A stored name fit for a message: control characters shown as '?', at most
// a few hundred characters.
std::string QzkitShownName(const std::string& stored);

// The report's line for an entry of a special kind that is not extracted, by
// its tar type ('1' hard link, '2' symbolic link, '3'/'4' device, '6' FIFO,
// 's' socket).
std::string QzkitSkippedEntryLine(const std::string& stored, char type);

// Messages of the limits, shared by the zip and tar back ends.
extern const char* const QzkitRefusedEntryFormat;  // name, reason
extern const char* const QzkitEntryTooLargeFormat;  // name, limit in bytes
extern const char* const QzkitWriteFailedFormat;    // path, reason
