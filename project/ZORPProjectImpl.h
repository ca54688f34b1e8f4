// The project: element list, history, project file, scope folders and the
// placing of resources. The container and merge operations live in
// ZORPProjectContainers.cpp and ZORPProjectMerge.cpp.
#pragma once

#include "ZORPProject.h"

// Holds one print project in memory: an element array, a modification history and a set of
// descriptive strings, handed out through the ZORPProject interface. Reading a project file is a
// private step, which the merge code uses directly as a friend: it loads a project into this
// object, picks file paths out of the element array, clears the object and loads the next. The
// same object is therefore both the model and the working area for such operations. The forward
// declarations suffice for the pointers and references used below.
class ZORPTokenIterator;
class QPZTokenizer;
class wxMimeTypesManager;
class wxFileType;

// Callers work through the base class, so public operations are overrides; changing a signature
// means changing ZORPProject with it, and the override keyword turns a mismatch into a compile
// error.
class ZORPProjectImpl : public ZORPProject {
    // Helpers of the container and merge code reach the private state.
    friend class ZORPProjectContainerOps;
    // The merge code uses ReadQPZ(), m_elements, m_config and m_parent from here. A change to the
    // meaning of these has to be checked against ZORPProjectMergeOps as well.
    friend class ZORPProjectMergeOps;

public:
    ZORPProjectImpl(TraceLog* traceLog, HelpController* helpController, wxConfigBase* config, wxWindow* parent,
                    RegulatedCallback* callback);
    // Copying is written by hand, so a new field has to be added to the copy constructor and to
    // the assignment; a forgotten one is not copied. With these declared, the compiler supplies no
    // move operations, and moving a project copies it.
    ZORPProjectImpl(const ZORPProjectImpl& other);
    ZORPProjectImpl& operator=(const ZORPProjectImpl& other);
    ~ZORPProjectImpl() override;

    wxString OpenArchive(wxString& containerPath) override;
    wxString OpenProject(wxString& path) override;
    wxString CopyProject(wxString& sourceFolder, wxString& targetFolder, bool keepInformation) override;
    // The second project receives the data of the first and is rewritten on disk. The result is
    // the second path on success and an empty string after a cancel or an error. Both projects are
    // read into this very object, so do not call it on a model whose current contents are still
    // needed.
    wxString MergeDatabaseProjects(wxString& first, wxString& second) override;
    wxString Export(wxString& containerPath) override;
    wxString ExtractQZCToTempDir(wxString& containerPath, wxString& tempDir, bool interactive) override;
    // The argument is the text of a submission file, which is searched for SETDBSEP; it is not
    // opened as a file. The result is not always one character long, so a caller that needs a
    // single delimiter must check the length.
    wxString GetDbFieldSeparator(wxString& path) override;

    bool WriteQPZ(wxString& path) override;
    wxString GetPrintfilePath() override;
    void LogEnable(bool enable) override;
    bool HasChanged() override;
    bool Save() override;
    void Clear() override;

    unsigned GetElementCount() override { return m_elements.GetCount(); }
    // Returns the element held by the array and not a copy. A change made through the reference
    // reaches the model directly, without passing through Modify().
    ZORPProjectElement& ItemElement(unsigned index) override { return m_elements.Item(index); }
    unsigned GetModificationCount() override { return m_modifications.GetCount(); }
    ZORPProjectModification& ItemModification(unsigned index) override { return m_modifications.Item(index); }

    // The string getters return by value: changing the returned string leaves the project as it
    // is, and a new value has to go through the setter.
    wxString GetQPZFilename() override { return m_qpzFilename; }
    // A plain assignment, like the setters of the version, the generator and the creation date: it
    // neither sets m_changed nor adds to the history.
    void SetQPZFilename(wxString& value) override { m_qpzFilename = value; }
    wxString GetQPZVersion() override { return m_qpzVersion; }
    void SetQPZVersion(wxString& value) override { m_qpzVersion = value; }
    wxString GetCopyright() override { return m_copyright; }
    // The setters take a non-const reference, so a literal or a temporary does not bind; the
    // caller needs a named wxString.
    void SetCopyright(wxString& value) override;
    wxString GetFolderName() override { return m_folderName; }
    void SetFolderName(wxString& value) override;
    wxString GetProjectName() override { return m_projectName; }
    void SetProjectName(wxString& value) override;
    wxString GetProjectVersion() override { return m_projectVersion; }
    void SetProjectVersion(wxString& value) override;
    wxString GetProjectTitle() override { return m_projectTitle; }
    void SetProjectTitle(wxString& value) override;
    wxString GetProjectDescription() override { return m_projectDescription; }
    void SetProjectDescription(wxString& value) override;
    wxString GetProjectAuthor() override { return m_projectAuthor; }
    void SetProjectAuthor(wxString& value) override;
    wxString GetProjectKeywords() override { return m_projectKeywords; }
    void SetProjectKeywords(wxString& value) override;
    wxString GetProjectGenerator() override { return m_projectGenerator; }
    void SetProjectGenerator(wxString& value) override { m_projectGenerator = value; }
    wxString GetProjectCreationDate() override { return m_projectCreationDate; }
    void SetProjectCreationDate(wxString& value) override { m_projectCreationDate = value; }

    wxString GetResourceCacheList(bool paths) override;
    bool GetAllowAccelerateFRM() override;
    unsigned long GetAccelerationPromptThresholdSize() override;

    bool Add(ZORPProjectElement& element, bool allowCancel) override;
    int Find(const wxString& name) override;
    int Find(ZORPProjectElement& element) override;
    bool Remove(ZORPProjectElement& element, bool allowCancel) override;
    void Modify(ZORPProjectElement& element, int index) override;
    bool Replace(ZORPProjectElement& element, int index) override;
    void SetElementDescription(ZORPProjectElement& element, wxString& description, int index) override;
    void AccelerateElement(ZORPProjectElement& element, bool accelerate, int index) override;
    bool Insert(ZORPProjectElement& element, int index, bool allowCancel) override;
    void ShiftUp(ZORPProjectElement& element) override;
    void ShiftDown(ZORPProjectElement& element) override;
    bool MoveToLocal(ZORPProjectElement& element) override;
    bool MoveToFShared(ZORPProjectElement& element) override;
    bool MoveToGShared(ZORPProjectElement& element) override;

    wxArrayString GetFolderProjectPaths(const wxString& folder, const wxString& project, bool mustExist) override;
    wxArrayString GetFolderPaths(const wxString& folder, bool mustExist) override;
    wxArrayString GetGlobalPaths(bool mustExist) override;
    bool CreateBaseFolderProjectDirectories() override;
    // With mustExist false the caller asks where the file would belong, whether or not it is
    // there. Merge uses it this way to tell if a source project file lies at its own place in the
    // library.
    wxString GetLocalPath(const wxString& resourcePath, bool mustExist) override;
    wxString GetFSharedPath(const wxString& resourcePath, bool mustExist) override;
    wxString GetGSharedPath(const wxString& resourcePath, bool mustExist) override;
    bool ExistsAtLocalScope(const wxString& resourcePath) override;
    bool ExistsAtFSharedScope(const wxString& resourcePath) override;
    bool ExistsAtGSharedScope(const wxString& resourcePath) override;
    void DetectAndHandleMultipleScopes(const wxString& resourcePath) override;
    bool HasMultipleScopes(const wxString& resourcePath) override;
    int TestMultipleScopes(const wxString& resourcePath) override;
    int ResolveExistingScope(const wxString& resourcePath) override;

    wxString CopyFileToLocalScope(const wxString& resourcePath, bool allowCancel, wxString newFileName) override;
    wxString CopyFileToFSharedScope(const wxString& resourcePath, bool allowCancel, wxString newFileName) override;
    wxString CopyFileToGSharedScope(const wxString& resourcePath, bool allowCancel, wxString newFileName) override;

    // Escaping of texts in the project file.
    static wxString HumanToXML(const wxString& text);
    static wxString XMLToHuman(const wxString& text);
    // The quoted value of a <QPZ Version='...'> tag.
    static wxString ExtractVersion(const wxString& tag);

private:
    // Private at this level: on a ZORPProjectImpl only the class and its friends can call it,
    // while a call through the base follows the access given there.
    void Test() override;

    void InitState();
    void SetPaths(const wxString& path);

    // History and element list.
    void LogAction(const wxString& action);
    void SmartAdd(ZORPProjectElement& element);
    bool Contains(ZORPProjectElement& element);
    void ReassignSubmissionOrders();
    wxString GetUserName();
    wxString GetCurrentDate();
    int ResolveIndex(ZORPProjectElement& element, int index);

    // Placing.
    wxString CopyFileWithPrompt(const wxString& source, const wxString& dest, bool allowCancel);
    bool CopyFileWithAnimation(const wxString& source, const wxString& dest);
    wxString ResolveScopeAndCopy(ZORPProjectElement& element, bool allowCancel);
    bool ConfirmScopeChange(ZORPProjectElement& element, int destScope);
    bool MoveToScope(ZORPProjectElement& element, int destScope);
    wxArrayString ScopeFolders(int scope, const wxString& folder, const wxString& project, bool mustExist);
    wxString ScopePath(int scope, const wxString& resourcePath, bool mustExist);

    // Project file.
    wxString ReadQPZ(const wxString& path);
    // Reads an already-loaded file text (byte string).
    wxString ReadQPZText(const wxString& path, wxString& text);
    wxString WriteModification(ZORPProjectModification& modification);
    wxString BuildQPZText();
    ZORPProjectElement ExtractResource(QPZTokenizer& tokens, wxString* missing);
    wxString AccumulateUntilToken(QPZTokenizer& tokens, unsigned code);
    wxString ErrorWPos(const char* message, unsigned position);
    wxString VerifyProject();
    wxIcon GetSmallIcon(ZORPProjectElement& element, wxFileType* fileType);

    // The four pointers from here to m_parent have no initialiser, and neither has m_callback, so
    // every constructor has to set them.
    TraceLog* m_traceLog;
    HelpController* m_helpController;
    // May be null: the separator lookup tests it before reading "qmfdir" and otherwise falls back
    // to a colon.
    wxConfigBase* m_config;
    // Parent window of the message boxes and dialogs shown during a merge.
    wxWindow* m_parent;
    wxString m_qpzFilename;
    wxString m_xmlEncoding;
    wxString m_qpzVersion;
    wxString m_copyright;
    wxString m_folderName;
    wxString m_projectName;
    wxString m_projectVersion;
    wxString m_projectTitle;
    wxString m_projectDescription;
    wxString m_projectAuthor;
    wxString m_projectKeywords;
    wxString m_projectGenerator;
    wxString m_projectCreationDate;
    // The array position says nothing about an element's role in a merge: the database master is
    // found by its type "dbm", the submission file by type "sub" together with submission order 0.
    ArrayOfZORPProjectElements m_elements;
    ArrayOfZORPProjectModifications m_modifications;
    // Kept apart from m_modifications, so it is not included in GetModificationCount().
    ZORPProjectModification m_currentModification;
    // This flag and those down to m_changed start as false through their initialisers, unless a
    // constructor says otherwise.
    bool m_inModifications = false;
    bool m_inModification = false;
    bool m_hasDate = false;
    bool m_hasUser = false;
    bool m_inActions = false;
    bool m_hasAction = false;
    bool m_inResources = false;
    bool m_hasResource = false;
    bool m_hasXmlHeader = false;
    bool m_hasEndTag = false;
    bool m_logEnabled = false;
    bool m_changed = false;
    wxString m_private;
    ZORPTokenIterator* m_startFileTokens = nullptr;
    RegulatedCallback* m_callback;
};
