#include "QRNConfig.h"

#include "QRNConfigText.h"
#include "ZORPDataDir.h"
#include "ZORPFileUtil.h"
#include "ZORPSafeFile.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/thread.h>

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

wxString IniFileName(const wxString& appName) {
    return appName.Contains(".ini") ? appName : appName + ".ini";
}

// An exclusive lock on "<file>.lock" for the lifetime of the object, so that
// read-change-write cycles of several processes do not interleave.
class FileLock {
public:
    explicit FileLock(const wxString& path) {
        wxString lockPath = path + ".lock";
        m_fd = open(lockPath.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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

const long kStyle = wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_NO_ESCAPE_CHARACTERS;

// Keeps what wxFileConfig logs while it reads a file (a line without "=",
// say: one error per line, which would be message boxes in the IDE) and
// counts the errors and warnings instead.
class QuietLog : public wxLog {
public:
    QuietLog() : m_main(wxThread::IsMain()) {
        m_previous = m_main ? wxLog::SetActiveTarget(this) : wxLog::SetThreadActiveTarget(this);
    }
    ~QuietLog() override {
        if (m_main)
            wxLog::SetActiveTarget(m_previous);
        else
            wxLog::SetThreadActiveTarget(m_previous);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    int Complaints() const { return m_complaints; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
        if (level <= wxLOG_Warning) ++m_complaints;
    }

private:
    bool m_main;
    wxLog* m_previous;
    int m_complaints = 0;
};

// The whole file; false when it exists but cannot be read to its end.
// A missing file reads as empty.
bool ReadBytes(const std::string& path, std::string& bytes, bool& exists) {
    bytes.clear();
    exists = true;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        exists = errno != ENOENT;
        return !exists;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buffer, size_t(n));
    }
    close(fd);
    return ok;
}

}  // namespace

wxString QRNSharedFileConfig::GetIniSubFolderForFile(const wxString& fileName) {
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

wxString QRNSharedFileConfig::BasePath(const wxString& appName, const wxString& localFileName) {
    if (localFileName.empty()) return GetAppIniConfigFilePath(appName);
    wxFileName name(localFileName);
    name.MakeAbsolute();
    return name.GetFullPath();
}

QRNSharedFileConfig::QRNSharedFileConfig(const wxString& appName, const wxString& vendorName,
                                         const wxString& localFileName)
    // The base holds nothing itself: no file of its own, no saving.
    : wxFileConfig(appName.empty() ? wxString("zorp") : appName, vendorName, wxString(), wxString(),
                   wxCONFIG_USE_NO_ESCAPE_CHARACTERS),
      m_storePath(BasePath(appName, localFileName)) {
    DisableAutoSave();
    // Values read back exactly as stored: no "$VAR" expansion.
    SetExpandEnvVars(false);
    m_stamp = FileStamp();
    m_data = Load();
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

void QRNSharedFileConfig::SetAppIniConfigParams(const wxString& appName) {
    if (appName.empty()) return;
    wxString path = GetAppIniConfigFilePath(appName);
    m_iniFileName = IniFileName(appName);
    m_iniFilePath = path;
    m_fileFound = !path.empty() && wxFileName::FileExists(path);
}

std::unique_ptr<wxFileConfig> QRNSharedFileConfig::Load() const {
    std::unique_ptr<wxFileConfig> data;
    if (m_storePath.empty())
        data.reset(new wxFileConfig(GetAppName(), GetVendorName(), wxString(), wxString(),
                                    wxCONFIG_USE_NO_ESCAPE_CHARACTERS));
    else {
        // Decoded by our own conversion, so that no byte is lost: wxConvAuto
        // drops a file that does not decode and ends lines at NUL.
        std::string bytes;
        bool exists;
        m_unreadable = !ReadBytes(std::string(m_storePath.fn_str()), bytes, exists);
        m_encoding = exists ? QRNDetectIniEncoding(bytes) : QRNIniEncoding::Utf8;
        QuietLog quiet;
        data.reset(new wxFileConfig(GetAppName(), GetVendorName(), m_storePath, wxString(), kStyle,
                                    QRNIniFileConv(m_encoding)));
        if (quiet.Complaints() > 0) m_damaged = true;
    }
    if (m_damaged && !m_damageTraced) {
        // Damaged lines stay in the file as they are; said once per object.
        m_damageTraced = true;
        wxLogTrace("zorpconfig", "The configuration file \"%s\" holds lines that are not entries; they are kept "
                                 "as they are.", m_storePath);
    }
    data->DisableAutoSave();
    data->SetExpandEnvVars(false);
    return data;
}

wxString QRNSharedFileConfig::FileStamp() const {
    if (m_storePath.empty()) return wxString();
    struct stat st;
    if (stat(m_storePath.fn_str(), &st) != 0) return wxString();
    return wxString::Format("%llu:%lld:%lld.%09ld", static_cast<unsigned long long>(st.st_ino),
                            static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                            static_cast<long>(st.st_mtim.tv_nsec));
}

void QRNSharedFileConfig::RefreshFromDisk() const {
    if (m_storePath.empty()) return;
    wxString stamp = FileStamp();
    if (stamp == m_stamp) return;
    // Files are replaced by rename, so this reads one whole version.
    std::unique_ptr<wxFileConfig> data = Load();
    data->SetPath(m_data->GetPath());
    m_data = std::move(data);
    m_stamp = stamp;
}

wxString QRNSharedFileConfig::AbsoluteKey(const wxString& key) const {
    if (key.StartsWith("/")) return key;
    return m_data->GetPath() + "/" + key;
}

bool QRNSharedFileConfig::Change(const std::function<bool(wxFileConfig&)>& change) {
    if (m_storePath.empty()) return change(*m_data);
    wxFileName target(m_storePath);
    // Another process may create the same folders at the same moment: a
    // folder that appears meanwhile counts as made (wxFileName::Mkdir stops
    // at the first one that races).
    if (!target.DirExists() && !MakeDirFullPath(target.GetPath())) {
        wxLogError("Cannot create the folder \"%s\".", target.GetPath());
        return false;
    }
    FileLock lock(m_storePath);
    if (!lock.Ok()) {
        wxLogError("Cannot lock the configuration file \"%s\".", m_storePath);
        return false;
    }
    wxString path = m_data->GetPath();
    // The file as it is now, with what other objects and processes wrote.
    std::unique_ptr<wxFileConfig> disk = Load();
    if (m_unreadable) {
        // What cannot be read whole is never written over.
        wxLogError("Cannot read the configuration file \"%s\"; it is left as it is.", m_storePath);
        return false;
    }
    disk->SetPath(path.empty() ? wxString("/") : path);
    bool ok = change(*disk);
    bool written = !ok || WriteToFile(*disk);
    disk->SetPath(path.empty() ? wxString("/") : path);
    m_data = std::move(disk);
    m_stamp = FileStamp();
    return ok && written;
}

bool QRNSharedFileConfig::WriteToFile(wxFileConfig& data) const {
    const std::string target(m_storePath.fn_str());
    wxMemoryOutputStream out;
    {
        QuietLog quiet;
        if (!data.Save(out, QRNEscapedUtf8Conv())) return false;
    }
    const size_t size = out.GetOutputStreamBuffer()->GetBufferSize();
    const char* start = static_cast<const char*>(out.GetOutputStreamBuffer()->GetBufferStart());
    const wxWCharBuffer text = QRNEscapedUtf8Conv().cMB2WC(start, size, nullptr);
    if (size && !text.length()) return false;
    // Written beside the file and renamed over it only when complete, in the
    // encoding it was read with (Load ran just before, under the lock).
    return ZORPSaveWholeFile(target, QRNEncodeIni(wxString(text.data(), text.length()), m_encoding));
}

void QRNSharedFileConfig::SetPath(const wxString& path) { m_data->SetPath(path); }
const wxString& QRNSharedFileConfig::GetPath() const { return m_data->GetPath(); }

bool QRNSharedFileConfig::GetFirstGroup(wxString& str, long& index) const {
    RefreshFromDisk();
    return m_data->GetFirstGroup(str, index);
}

bool QRNSharedFileConfig::GetNextGroup(wxString& str, long& index) const { return m_data->GetNextGroup(str, index); }

bool QRNSharedFileConfig::GetFirstEntry(wxString& str, long& index) const {
    RefreshFromDisk();
    return m_data->GetFirstEntry(str, index);
}

bool QRNSharedFileConfig::GetNextEntry(wxString& str, long& index) const { return m_data->GetNextEntry(str, index); }

size_t QRNSharedFileConfig::GetNumberOfEntries(bool recursive) const {
    RefreshFromDisk();
    return m_data->GetNumberOfEntries(recursive);
}

size_t QRNSharedFileConfig::GetNumberOfGroups(bool recursive) const {
    RefreshFromDisk();
    return m_data->GetNumberOfGroups(recursive);
}

bool QRNSharedFileConfig::HasGroup(const wxString& name) const {
    RefreshFromDisk();
    return m_data->HasGroup(name);
}

bool QRNSharedFileConfig::HasEntry(const wxString& name) const {
    RefreshFromDisk();
    return m_data->HasEntry(name);
}

bool QRNSharedFileConfig::Flush(bool) {
    return true;  // every change is already written
}

bool QRNSharedFileConfig::DoReadString(const wxString& key, wxString* value) const {
    RefreshFromDisk();
    return m_data->Read(key, value);
}

bool QRNSharedFileConfig::DoReadLong(const wxString& key, long* value) const {
    RefreshFromDisk();
    return m_data->Read(key, value);
}

bool QRNSharedFileConfig::DoWriteString(const wxString& key, const wxString& value) {
    // A line break cannot be held by an ini line: it would split the entry.
    wxString stored = value;
    stored.Replace("\r\n", " ");
    stored.Replace("\n", " ");
    stored.Replace("\r", " ");
    wxString abs = AbsoluteKey(key);
    return Change([&](wxFileConfig& data) { return data.Write(abs, stored); });
}

bool QRNSharedFileConfig::DoWriteLong(const wxString& key, long value) {
    return DoWriteString(key, wxString::Format("%ld", value));
}

bool QRNSharedFileConfig::DoReadBinary(const wxString& key, wxMemoryBuffer* buf) const {
    RefreshFromDisk();
    return m_data->Read(key, buf);
}

bool QRNSharedFileConfig::DoWriteBinary(const wxString& key, const wxMemoryBuffer& buf) {
    wxString abs = AbsoluteKey(key);
    return Change([&](wxFileConfig& data) { return data.Write(abs, buf); });
}

bool QRNSharedFileConfig::DeleteEntry(const wxString& key, bool deleteGroupIfEmpty) {
    wxString abs = AbsoluteKey(key);
    return Change([&](wxFileConfig& data) { return data.DeleteEntry(abs, deleteGroupIfEmpty); });
}

bool QRNSharedFileConfig::DeleteGroup(const wxString& key) {
    wxString abs = AbsoluteKey(key);
    return Change([&](wxFileConfig& data) { return data.DeleteGroup(abs); });
}

bool QRNSharedFileConfig::DeleteAll() {
    // Empties the file instead of removing it (others may hold it).
    return Change([](wxFileConfig& data) {
        wxString path = data.GetPath();
        data.SetPath("/");
        wxArrayString groups, entries;
        long i;
        wxString n;
        for (bool more = data.GetFirstGroup(n, i); more; more = data.GetNextGroup(n, i)) groups.Add(n);
        for (bool more = data.GetFirstEntry(n, i); more; more = data.GetNextEntry(n, i)) entries.Add(n);
        for (const auto& g : groups) data.DeleteGroup("/" + g);
        for (const auto& e : entries) data.DeleteEntry("/" + e, false);
        return true;
    });
}

bool QRNSharedFileConfig::RenameEntry(const wxString& oldName, const wxString& newName) {
    return Change([&](wxFileConfig& data) { return data.RenameEntry(oldName, newName); });
}

bool QRNSharedFileConfig::RenameGroup(const wxString& oldName, const wxString& newName) {
    return Change([&](wxFileConfig& data) { return data.RenameGroup(oldName, newName); });
}
