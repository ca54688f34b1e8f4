// Configuration files below the per-user data folder:
//   <data folder>/Orvan/ZORP/<subfolder>/<name>.ini
// with the subfolder TESK for "tesk.ini", "kadtextsamples.ini" and
// "tesk_colorlists.ini", DORX for "dorx.ini", NMT for "zorprc.ini" and none for
// other names. Values are stored without escapes, so backslashes and "=" read
// back unchanged.
//
// Several objects and processes may hold the same file: every change is written
// at once by re-reading the file under a lock, applying the one change and
// replacing the file atomically, so nobody's keys are lost. Reads see the file
// as it is now: a file changed by someone else is read again before a read.
// When the data folder cannot be found the object keeps its values in memory
// only and writes nothing.
#pragma once

#include <wx/fileconf.h>

#include <functional>
#include <memory>

// Shared by QRNIniConfig and QRNFileConfig (wxIniConfig does not exist here;
// both are wxFileConfigs). The values live in a wxFileConfig of the current
// file version that is replaced whenever the file changes; every operation of
// wxConfigBase is passed on to it.
class QRNSharedFileConfig : public wxFileConfig {
public:
    QRNSharedFileConfig(const wxString& appName, const wxString& vendorName, const wxString& localFileName);
    ~QRNSharedFileConfig() override;

    // True when the configuration file existed when the object was built.
    bool IsFileFound() const { return m_fileFound; }
    // File name with extension ("tesk.ini"); empty for a missing explicit file
    // or an empty application name.
    const wxString GetIniFileName() const { return m_iniFileName; }
    // Full path; empty in the same cases.
    const wxString GetIniFilePath() const { return m_iniFilePath; }

    // The folder of a configuration file name, ending with "/"; empty when the
    // data folder is unknown.
    static wxString GetIniFolderForFile(const wxString& fileName);
    // "TESK", "DORX", "NMT" or empty (exact, case-sensitive comparison).
    static wxString GetIniSubFolderForFile(const wxString& fileName);
    // Full path for an application name (".ini" appended when the name holds
    // none); empty for an empty name, a name with "/" or an unknown data folder.
    static wxString GetAppIniConfigFilePath(const wxString& appName);

    void SetPath(const wxString& path) override;
    const wxString& GetPath() const override;
    bool GetFirstGroup(wxString& str, long& index) const override;
    bool GetNextGroup(wxString& str, long& index) const override;
    bool GetFirstEntry(wxString& str, long& index) const override;
    bool GetNextEntry(wxString& str, long& index) const override;
    size_t GetNumberOfEntries(bool recursive = false) const override;
    size_t GetNumberOfGroups(bool recursive = false) const override;
    bool HasGroup(const wxString& name) const override;
    bool HasEntry(const wxString& name) const override;
    bool Flush(bool currentOnly = false) override;
    bool RenameEntry(const wxString& oldName, const wxString& newName) override;
    bool RenameGroup(const wxString& oldName, const wxString& newName) override;
    bool DeleteEntry(const wxString& key, bool deleteGroupIfEmpty = true) override;
    bool DeleteGroup(const wxString& key) override;
    bool DeleteAll() override;

protected:
    bool DoReadString(const wxString& key, wxString* value) const override;
    bool DoReadLong(const wxString& key, long* value) const override;
    bool DoWriteString(const wxString& key, const wxString& value) override;
    bool DoWriteLong(const wxString& key, long value) override;
    bool DoReadBinary(const wxString& key, wxMemoryBuffer* buf) const override;
    bool DoWriteBinary(const wxString& key, const wxMemoryBuffer& buf) override;

private:
    void Initialize();
    void SetAppIniConfigParams(const wxString& appName);
    static wxString BasePath(const wxString& appName, const wxString& localFileName);
    wxString AbsoluteKey(const wxString& key) const;
    // The file's current version (or an empty memory store without a file).
    std::unique_ptr<wxFileConfig> Load() const;
    // Reads the file again when it changed since it was last read or written.
    void RefreshFromDisk() const;
    // Applies one change: without a file to the memory store; with one, under
    // the file's lock, to the file's current version, which is then written
    // (temporary file + rename) and becomes the memory store.
    bool Change(const std::function<bool(wxFileConfig&)>& change);
    // Identity of the file's current version (inode, size, time); empty when absent.
    wxString FileStamp() const;
    // Writes data over the file in the file's own encoding (UTF-8 for a new one).
    bool WriteToFile(wxFileConfig& data) const;

    wxString m_storePath;  // the file this object writes; empty: memory only
    mutable std::unique_ptr<wxFileConfig> m_data;
    mutable wxString m_stamp;  // FileStamp of the version in m_data
    bool m_fileFound;
    wxString m_localFileName;
    wxString m_iniFileName;
    wxString m_iniFilePath;
    mutable bool m_damaged = false;       // lines without "=" were read
    mutable bool m_damageTraced = false;  // and said so in the trace
};

class QRNIniConfig : public QRNSharedFileConfig {
public:
    QRNIniConfig(const wxString& appName, const wxString& vendorName, const wxString& localFileName)
        : QRNSharedFileConfig(appName, vendorName, localFileName) {}
    ~QRNIniConfig() override;
};

class QRNFileConfig : public QRNSharedFileConfig {
public:
    QRNFileConfig(const wxString& appName, const wxString& vendorName, const wxString& localFileName)
        : QRNSharedFileConfig(appName, vendorName, localFileName) {}
    ~QRNFileConfig() override;
};
