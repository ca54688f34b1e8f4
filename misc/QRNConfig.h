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
// as it was when the object was built, plus the object's own changes. When the
// data folder cannot be found the object keeps its values in memory only and
// writes nothing.
#pragma once

#include <wx/fileconf.h>

#include <functional>

// Shared by QRNIniConfig and QRNFileConfig (wxIniConfig does not exist here;
// both sit on wxFileConfig).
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
    // none); empty for an empty name or an unknown data folder.
    static wxString GetAppIniConfigFilePath(const wxString& appName);

    bool Flush(bool currentOnly = false) override;
    bool DeleteEntry(const wxString& key, bool deleteGroupIfEmpty = true) override;
    bool DeleteGroup(const wxString& key) override;
    bool DeleteAll() override;
    bool RenameEntry(const wxString& oldName, const wxString& newName) override;
    bool RenameGroup(const wxString& oldName, const wxString& newName) override;

protected:
    bool DoWriteString(const wxString& key, const wxString& value) override;

private:
    void Initialize();
    void SetAppIniConfigParams(const wxString& appName);
    static wxString BasePath(const wxString& appName, const wxString& localFileName);
    wxString AbsoluteKey(const wxString& key) const;
    // Re-reads the file under the lock, applies the change to that copy and
    // replaces the file. False when the file could not be written.
    bool WriteThrough(const std::function<bool(wxFileConfig&)>& change);

    wxString m_storePath;  // the file this object writes; empty: memory only
    bool m_fileFound;
    wxString m_localFileName;
    wxString m_iniFileName;
    wxString m_iniFilePath;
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
