// Safe writing of extracted archive entries: every file is written to a
// temporary file in its target folder (a ZORPSafeFile, whose temporary files a
// later run removes when a killed one left them) and renamed over the target
// only when complete, so a failed extraction keeps what was there, links at
// the target are replaced rather than followed, and files get ordinary
// permissions.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

class ZORPSafeFile;

class QzkitOutputFile {
public:
    QzkitOutputFile();
    ~QzkitOutputFile();
    QzkitOutputFile(const QzkitOutputFile&) = delete;
    QzkitOutputFile& operator=(const QzkitOutputFile&) = delete;

    // Starts a file that will become path; mode is masked to ordinary bits.
    // Always through a temporary file renamed over the target (a link in the
    // way is replaced, never followed): a run killed half way leaves no file
    // under the entry's name, and the one that was there whole.
    bool Open(const std::string& path, mode_t mode);
    bool Write(const char* data, size_t n);
    // Sets the modification time (when not -1) and renames into place.
    bool Commit(long long mtime);
    // Drops the file begun: the one in the way stays as it was, a new one goes.
    void Abort();
    bool IsOpen() const { return m_file != nullptr; }

private:
    std::unique_ptr<ZORPSafeFile> m_file;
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
extern const char* const QzkitTotalTooLargeFormat;  // archive, limit in bytes
extern const char* const QzkitRatioTooLargeFormat;  // name, ratio
extern const char* const QzkitNoSpaceFormat;        // name, bytes needed, bytes free

class QzkitArchiver;

// The limits of one extraction run against archives built to fill the disk:
// the archiver's caps on one entry, on the whole run and on how much an entry
// may expand, and the free space of the extraction folder. It remembers the
// files and folders the run created, so that a run that stops removes them
// all (files it replaced keep their new contents: each was written whole).
class QzkitExtractGuard {
public:
    QzkitExtractGuard(QzkitArchiver* a, const std::string& archive, const std::string& folder);
    ~QzkitExtractGuard() = default;
    QzkitExtractGuard(const QzkitExtractGuard&) = delete;
    QzkitExtractGuard& operator=(const QzkitExtractGuard&) = delete;

    // While the archive is read before extraction: each entry's declared size.
    void NoteDeclared(const std::string& stored, long long declared);
    // Before anything is written: the sizes the archive declares. False (with
    // the message set) when an entry passes its cap, the sum the total cap, or
    // the sum the free space (the caps first: they refuse the archive anywhere).
    bool AdmitArchive(long long declaredTotal);
    // Before an entry is written: its declared size. False stops the run.
    bool AdmitEntry(const std::string& stored, long long declared);
    // After each block of an entry: the bytes written so far for it and its
    // stored (compressed) size, -1 when it expands nothing. False stops the run.
    bool Count(const std::string& stored, long long entryWritten, long long compressed, long long block);
    // Folders about to be made for base/components[0..count): the missing ones are noted.
    void NoteFolders(const std::string& base, const std::vector<std::string>& components, size_t count);
    // A file the run placed where none was.
    void NoteCreated(const std::string& path);
    // Before the first file goes into a folder: removes what runs that were
    // killed left there (once per folder and run).
    void CleanFolder(const std::string& folder);
    // Removes what the run created (call when it stopped on a failure).
    void Undo();

private:
    // The message of a refusal for an entry's or the archive's size; false.
    bool RefuseEntrySize(const std::string& stored);
    bool RefuseTotalSize();

    QzkitArchiver* m_a;
    std::string m_archive, m_folder;
    long long m_written = 0;
    long long m_largest = -1;
    std::string m_largestName;
    std::vector<std::string> m_files, m_folders;
    std::set<std::string> m_cleaned;
};

// Bytes free for this user in the folder's file system; -1 when unknown.
long long QzkitFreeSpace(const std::string& folder);
// Blocks times block size, saturated at the largest long long: some file
// systems report figures whose product overflows.
long long QzkitFreeBytes(unsigned long long blocks, unsigned long long blockSize);
