/*
 * Keeps an ini configuration in memory and repeats each change at once in the file on disk. The
 * constructor works out the store path, either from a given local file or from the application
 * name inside the data folder, and the write, delete and rename methods first change the memory
 * copy, then pass the same change to WriteThrough. That method locks, reads the file afresh,
 * applies the single change and flushes, so edits by other processes survive. The memory copy is
 * not reloaded there, so it does not show what others wrote. An empty store path means a
 * configuration held in memory only.
 */
#include "QRNConfig.h"

#include "ZORPDataDir.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// ".ini" counts anywhere in the name: "tesk" becomes "tesk.ini", while "a.ini.bak" stays as it is.
wxString IniFileName(const wxString& appName) {
    return appName.Contains(".ini") ? appName : appName + ".ini";
}

// An exclusive lock on "<file>.lock" for the lifetime of the object, so that
// read-change-write cycles of several processes do not interleave.
class FileLock {
public:
    explicit FileLock(const wxString& path) {
        // The lock sits on a separate file because a flush replaces the target by renaming; a lock
        // on the target itself would stay with the replaced file.
        wxString lockPath = path + ".lock";
        // O_CLOEXEC keeps the descriptor out of programs started meanwhile, which would otherwise
        // hold the lock on.
        m_fd = open(lockPath.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Waits until the lock is free. Each object opens the file anew, so two of them on one
        // path exclude each other even within a process, and nesting them in one thread would
        // hang.
        if (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock() {
        if (m_fd >= 0) {
            flock(m_fd, LOCK_UN);
            close(m_fd);
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Shared by the memory copy and the disk copy so that both read and write values in the same form,
// with backslashes taken literally.
const long kStyle = wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_NO_ESCAPE_CHARACTERS;

}  // namespace

wxString QRNSharedFileConfig::GetIniSubFolderForFile(const wxString& fileName) {
    // Expects the complete file name with its extension, and the comparison is case-sensitive.
    if (fileName == "tesk.ini" || fileName == "kadtextsamples.ini" || fileName == "tesk_colorlists.ini")
        return "TESK";
    if (fileName == "dorx.ini") return "DORX";
    if (fileName == "zorprc.ini") return "NMT";
    return wxString();
}

wxString QRNSharedFileConfig::GetIniFolderForFile(const wxString& fileName) {
    wxString dataHome = ZORPGetDataHome();
    if (dataHome.empty()) return wxString();
    wxString folder = dataHome + "/Orvan/ZORP/";
    wxString sub = GetIniSubFolderForFile(fileName);
    if (!sub.empty()) folder += sub + "/";
    return folder;
}

// With a data home of "/d", "tesk" gives "/d/Orvan/ZORP/TESK/tesk.ini" and "foo" gives
// "/d/Orvan/ZORP/foo.ini". An empty result means there is no file to use.
wxString QRNSharedFileConfig::GetAppIniConfigFilePath(const wxString& appName) {
    if (appName.empty()) return wxString();
    wxString fileName = IniFileName(appName);
    // A name is a file name, never a path: it must not lead out of the folder.
    if (fileName.Contains("/") || fileName == ".." || fileName == ".") return wxString();
    wxString folder = GetIniFolderForFile(fileName);
    if (folder.empty()) return wxString();
    if (!folder.EndsWith("/")) folder += "/";
    return folder + fileName;
}

// Called while the base class is still being built, so it must not depend on the object's state. A
// local name is made absolute so that a later change of working directory does not redirect the
// writes.
wxString QRNSharedFileConfig::BasePath(const wxString& appName, const wxString& localFileName) {
    if (localFileName.empty()) return GetAppIniConfigFilePath(appName);
    wxFileName name(localFileName);
    name.MakeAbsolute();
    return name.GetFullPath();
}

// With an empty path the local-file flag is left out, since wxFileConfig would otherwise make up a
// file name of its own.
QRNSharedFileConfig::QRNSharedFileConfig(const wxString& appName, const wxString& vendorName,
                                         const wxString& localFileName)
    : wxFileConfig(appName.empty() ? wxString("zorp") : appName, vendorName,
                   BasePath(appName, localFileName), wxString(),
                   BasePath(appName, localFileName).empty() ? long(wxCONFIG_USE_NO_ESCAPE_CHARACTERS) : kStyle),
      m_storePath(BasePath(appName, localFileName)) {
    // Changes are written as they are made; a save of the whole memory image
    // at destruction would overwrite what others wrote in between.
    DisableAutoSave();
    // Must come before the fields are set, as it clears them, the local file name included.
    Initialize();
    m_localFileName = localFileName;
    if (!localFileName.empty()) {
        if (wxFileName::FileExists(m_storePath)) {
            m_fileFound = true;
            m_iniFilePath = localFileName;
            m_iniFileName = wxFileName(localFileName).GetFullName();
        }
    } else {
        SetAppIniConfigParams(appName);
    }
}

QRNSharedFileConfig::~QRNSharedFileConfig() = default;
QRNIniConfig::~QRNIniConfig() = default;
QRNFileConfig::~QRNFileConfig() = default;

void QRNSharedFileConfig::Initialize() {
    m_fileFound = false;
    m_localFileName.clear();
    m_iniFileName.clear();
    m_iniFilePath.clear();
}

// The path is recorded even if the file does not exist yet; only m_fileFound tells the difference.
void QRNSharedFileConfig::SetAppIniConfigParams(const wxString& appName) {
    if (appName.empty()) return;
    wxString path = GetAppIniConfigFilePath(appName);
    m_iniFileName = IniFileName(appName);
    m_iniFilePath = path;
    m_fileFound = !path.empty() && wxFileName::FileExists(path);
}

// The path is empty at the root, so "k" becomes "/k"; under "/a" it becomes "/a/k". The disk copy
// starts at its root and needs this full form.
wxString QRNSharedFileConfig::AbsoluteKey(const wxString& key) const {
    if (key.StartsWith("/")) return key;
    return GetPath() + "/" + key;
}

// The lock is taken before the file is read and released after the flush, as locals are destroyed
// in reverse order. The callback must not change this configuration again, or it would wait for
// its own lock. Its result is not used: success means that the flush succeeded, even if a key to
// delete was already gone from the disk.
bool QRNSharedFileConfig::WriteThrough(const std::function<bool(wxFileConfig&)>& change) {
    if (m_storePath.empty()) return true;  // memory only
    wxFileName target(m_storePath);
    if (!target.DirExists() && !wxFileName::Mkdir(target.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        wxLogError("Cannot create the folder \"%s\".", target.GetPath());
        return false;
    }
    FileLock lock(m_storePath);
    if (!lock.Ok()) {
        wxLogError("Cannot lock the configuration file \"%s\".", m_storePath);
        return false;
    }
    // The copy on disk as it is now, with what other objects and processes wrote.
    wxFileConfig disk(GetAppName(), GetVendorName(), m_storePath, wxString(), kStyle);
    disk.DisableAutoSave();
    change(disk);
    // Flush writes a temporary file beside the target and renames it over.
    return disk.Flush();
}

bool QRNSharedFileConfig::Flush(bool) {
    return true;  // every change is already written
}

bool QRNSharedFileConfig::DoWriteString(const wxString& key, const wxString& value) {
    // A line break cannot be held by an ini line: it would split the entry.
    wxString stored = value;
    // The pair goes first so that "a\r\nb" becomes "a b" with one space, not two.
    stored.Replace("\r\n", " ");
    stored.Replace("\n", " ");
    stored.Replace("\r", " ");
    if (!wxFileConfig::DoWriteString(key, stored)) return false;
    wxString abs = AbsoluteKey(key);
    return WriteThrough([&](wxFileConfig& disk) { return disk.Write(abs, stored); });
}

bool QRNSharedFileConfig::DeleteEntry(const wxString& key, bool deleteGroupIfEmpty) {
    // The key's path first: deleting an emptied group moves the current path.
    wxString abs = AbsoluteKey(key);
    bool ok = wxFileConfig::DeleteEntry(key, deleteGroupIfEmpty);
    // Runs even if the memory copy lacks the entry, because another process may have added it to
    // the file.
    bool written = WriteThrough([&](wxFileConfig& disk) { return disk.DeleteEntry(abs, deleteGroupIfEmpty); });
    return ok && written;
}

bool QRNSharedFileConfig::DeleteGroup(const wxString& key) {
    wxString abs = AbsoluteKey(key);
    bool ok = wxFileConfig::DeleteGroup(key);
    bool written = WriteThrough([&](wxFileConfig& disk) { return disk.DeleteGroup(abs); });
    return ok && written;
}

bool QRNSharedFileConfig::DeleteAll() {
    // Empties the file instead of removing it (others may hold it).
    wxString path = GetPath();
    // The enumeration covers only the current group, hence the move to the root; the former path
    // is set again afterwards.
    SetPath("/");
    long index;
    wxString name;
    wxArrayString groups, entries;
    // Names are collected before anything is deleted, since deleting during the enumeration would
    // shift its index.
    for (bool more = GetFirstGroup(name, index); more; more = GetNextGroup(name, index)) groups.Add(name);
    for (bool more = GetFirstEntry(name, index); more; more = GetNextEntry(name, index)) entries.Add(name);
    for (const auto& g : groups) wxFileConfig::DeleteGroup("/" + g);
    for (const auto& e : entries) wxFileConfig::DeleteEntry("/" + e, false);
    SetPath(path);
    // The disk copy is enumerated separately, as it may hold groups and entries unknown to the
    // memory copy.
    return WriteThrough([&](wxFileConfig& disk) {
        wxArrayString diskGroups, diskEntries;
        long i;
        wxString n;
        for (bool more = disk.GetFirstGroup(n, i); more; more = disk.GetNextGroup(n, i)) diskGroups.Add(n);
        for (bool more = disk.GetFirstEntry(n, i); more; more = disk.GetNextEntry(n, i)) diskEntries.Add(n);
        for (const auto& g : diskGroups) disk.DeleteGroup("/" + g);
        for (const auto& e : diskEntries) disk.DeleteEntry("/" + e, false);
        return true;
    });
}

bool QRNSharedFileConfig::RenameEntry(const wxString& oldName, const wxString& newName) {
    wxString path = GetPath();
    if (!wxFileConfig::RenameEntry(oldName, newName)) return false;
    return WriteThrough([&](wxFileConfig& disk) {
        // wxFileConfig renames within the current group and takes plain names, so the disk copy is
        // moved to the same group instead of being given a full key.
        disk.SetPath(path.empty() ? wxString("/") : path);
        return disk.RenameEntry(oldName, newName);
    });
}

bool QRNSharedFileConfig::RenameGroup(const wxString& oldName, const wxString& newName) {
    wxString path = GetPath();
    if (!wxFileConfig::RenameGroup(oldName, newName)) return false;
    return WriteThrough([&](wxFileConfig& disk) {
        disk.SetPath(path.empty() ? wxString("/") : path);
        return disk.RenameGroup(oldName, newName);
    });
}
