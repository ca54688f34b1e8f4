// The library project of QZKIT: reads the runtime start file for the folders
// of the three scopes, reads, checks and writes project files, places
// resources by scope and packs and unpacks containers through its archiver.
// Operations report every problem as a message and return the status (the OR
// of the severities reported since the last ResetMessages); nothing throws.
#pragma once

#include <functional>
#include <string>

#include "QzkitArchiver.h"
#include "QzkitBase.h"

// Declared early because the callback types below take a pointer to the project.
class QzkitProject;

using QzkitProgressFunction = std::function<int(QzkitProject*, const char* task, long long entries,
    long long totalBytes, long long started, long long bytesDone, const char* entryName,
    long long entrySize, long long entryDone)>;
// Asked before an existing file is replaced: 1 replaces, 2 replaces this and
// every later file, anything else keeps the file.
using QzkitQuestionFunction = std::function<int(QzkitProject*, const char* path)>;

// Project types.
enum { QZKIT_TYPE_ZORP = 0, QZKIT_TYPE_PS = 1, QZKIT_TYPE_PDF = 2, QZKIT_TYPE_PPML_GA = 3 };

// The class mentions the token list just by reference, so this declaration is enough here and the
// scanner's header stays out of this one.
class QzkitTokenList;

// Keeps one project in memory together with the messages of the current operation. Elements,
// history entries and private entries belong to the project. ReadProject replaces the content, the
// element methods change it and Save writes it back. Many operations begin with ResetMessages, so
// fetch messages and status before starting the next one.
class QzkitProject {
public:
    // Creates a library project for a runtime start file (null when the file
    // does not exist) and reads it.
    friend QzkitProject* QzkitCreateProject(const std::string& startFilePath);
    virtual ~QzkitProject();
    // Copying is ruled out because the object deletes m_current and m_archiver itself; a member by
    // member copy would delete them twice.
    QzkitProject(const QzkitProject&) = delete;
    QzkitProject& operator=(const QzkitProject&) = delete;

    // Containers and folders
    virtual int OpenContainer(const std::string& path);
    virtual int OpenContainerPrintAndForget(const std::string& path);
    virtual int OpenFolder(const std::string& folder, bool move, bool removeFolder);
    virtual int OpenFolderPrintAndForget(const std::string& folder, bool move, bool removeFolder);
    virtual int RemovePrintAndForget();
    // Drops the loaded project before reading, but a path that does not exist is reported first
    // and leaves the loaded project as it was.
    virtual int ReadProject(const std::string& projectFile);
    virtual int WriteContainer(const std::string& containerPath);
    // One line per distinct message, separated by newlines. The reference shows the live text,
    // which the next ResetMessages empties.
    virtual const std::string& GetMessages() const { return m_messages; }
    // Entries are separated by a vertical bar. Each holds the severity name, the message code, the
    // number of arguments, the arguments and the quoted template, separated by commas.
    virtual const std::string& GetMessageLog() const { return m_log; }
    // Submission files are indexed by ascending submission order, not by their position among the
    // elements.
    virtual long GetSubmissionFileCount() const { return m_submissionFiles.Count(); }
    virtual std::string GetSubmissionFilePath(long i) const;
    virtual bool IsPlainSubmissionFile(long i) const;
    virtual long GetJobTicketCount() const { return m_jobTickets.Count(); }
    virtual std::string GetSubmissionFileJobTicket(long i) const;
    // Chooses a file name if there is none yet. The recorded actions move into the history when
    // the status is 0, so even a warning leaves them in the current entry.
    virtual int Save();
    // While this is off, RecordAction does nothing. Clear, and with it ReadProject, switches it
    // off again, so set it after reading a project.
    virtual void SetLogging(bool logging) { m_logging = logging; }
    virtual long GetElementCount() const { return m_elements.Count(); }
    virtual QzkitElement* GetElement(long i) const { return m_elements.Item(i); }
    virtual long GetHistoryCount() const { return m_history.Count(); }
    virtual QzkitModification* GetHistoryEntry(long i) const { return m_history.Item(i); }
    virtual const std::string& GetProjectFilePath() const { return m_projectFilePath; }
    virtual const std::string& GetProjectFileVersion() const { return m_version; }
    virtual const std::string& GetCopyright() const { return m_copyright; }
    virtual void SetCopyright(const std::string& v) { m_copyright = v; }
    virtual int GetProjectType() const { return m_projectType; }
    virtual int SetProjectType(int type);
    virtual int GetPathMismatchAction() const { return m_mismatchAction; }
    // Accepts 0 to 2 and returns 0 on success, not the collected status. The action is used the
    // next time paths are reconciled.
    virtual int SetPathMismatchAction(int action);
    // Effective project paths; null when missing.
    virtual const char* GetLocalProjectPath() const { return EffectivePath(0); }
    virtual const char* GetFolderProjectPath() const { return EffectivePath(1); }
    virtual const char* GetGlobalProjectPath() const { return EffectivePath(2); }
    virtual const std::string& GetFolderName() const { return m_folderName; }
    virtual const std::string& GetProjectName() const { return m_projectName; }
    // Stores the names without checking them and then rebuilds the folder templates, so set both
    // names through this call rather than one after the other.
    virtual void SetFolderProjectNames(const std::string& folder, const std::string& project);
    virtual int SetProjectPaths(const char* local, const char* folder, const char* global);
    virtual const std::string& GetProjectVersion() const { return m_projectVersion; }
    virtual void SetProjectVersion(const std::string& v) { m_projectVersion = v; }
    virtual const std::string& GetTitle() const { return m_title; }
    virtual void SetTitle(const std::string& v) { m_title = v; }
    virtual const std::string& GetDescription() const { return m_description; }
    virtual void SetDescription(const std::string& v) { m_description = v; }
    virtual const std::string& GetAuthor() const { return m_author; }
    virtual void SetAuthor(const std::string& v) { m_author = v; }
    virtual const std::string& GetKeywords() const { return m_keywords; }
    virtual void SetKeywords(const std::string& v) { m_keywords = v; }
    virtual const std::string& GetGenerator() const { return m_generator; }
    virtual void SetGenerator(const std::string& v) { m_generator = v; }
    virtual const std::string& GetCreationDate() const { return m_creationDate; }
    virtual void SetCreationDate(const std::string& v) { m_creationDate = v; }
    virtual const std::string& GetCurrentDate() const { return m_currentDate; }
    // Date and user are stamped on recorded actions. Set them after ReadProject, since Clear
    // empties them, and before the first logged change, since RecordAction reports an error for a
    // missing one.
    virtual void SetCurrentDate(const std::string& v) { m_currentDate = v; }
    virtual const std::string& GetCurrentUser() const { return m_currentUser; }
    virtual void SetCurrentUser(const std::string& v) { m_currentUser = v; }
    virtual const QzkitObjectList<QzkitPair>& GetPrivateList() const { return m_private; }
    virtual const std::string* GetPrivate(const std::string& identifier) const;
    // A null value removes the entry. Identifier and value are written to the project file as they
    // stand, without escaping.
    virtual void SetPrivate(const std::string& identifier, const std::string* value);
    // Hands every descriptive field to a setter: copyright, folder name,
    // project name, project version, title, description, author, keywords,
    // generator, creation date, current date, current user, project type
    // name, project-file version (CopyInformation); or the same with project
    // type and version first (CopyInformationTypeFirst).
    using InformationSetter = std::function<void(const char* field, const std::string& value)>;
    virtual void CopyInformation(const InformationSetter& set) const;
    virtual void CopyInformationTypeFirst(const InformationSetter& set) const;

    // Elements
    virtual int AddElement(QzkitElement* element);
    // Works like AddElement but places the element at the position; a negative position counts as
    // 0.
    virtual int InsertElement(QzkitElement* element, long position);
    virtual long FindElement(const std::string& name) const;
    virtual int ModifyElement(QzkitElement* element);
    // Looks the element up by name, so the argument may be a different object with the same name.
    // The listed element is removed, and its file is deleted too when its scope is local.
    virtual int RemoveElement(QzkitElement* element);
    // Takes the element out without deleting it or its file. The listed object then belongs to the
    // caller. No action is recorded.
    virtual int DetachElement(QzkitElement* element);
    virtual int SetElementDescription(QzkitElement* element, const std::string& description);

    // Scopes
    virtual QzkitStringList* LocalCandidates(const std::string& folder, const std::string& project, bool mustExist);
    virtual QzkitStringList* FolderCandidates(const std::string& folder, const std::string& project, bool mustExist);
    virtual QzkitStringList* GlobalCandidates(const std::string& folder, const std::string& project, bool mustExist);
    virtual int CreateProjectFolders();
    virtual void LocalPath(std::string& out, const std::string& name, bool mustExist);
    virtual void FolderPath(std::string& out, const std::string& name, bool mustExist);
    virtual void GlobalPath(std::string& out, const std::string& name, bool mustExist);
    virtual bool ExistsLocal(const std::string& name);
    virtual bool ExistsFolder(const std::string& name);
    virtual bool ExistsGlobal(const std::string& name);
    virtual bool ExistsAtSeveralScopes(const std::string& name);
    virtual int ScopeBits(const std::string& name);
    // True once a ticket order has been seen. Orders and IDs exclude each other within a project,
    // and having both set is reported as an error.
    virtual bool JobTicketOrdersUsed() const { return m_orderTickets; }
    virtual bool JobTicketIDsUsed() const { return m_idTickets; }
    virtual const std::string& GetEncoding() const { return m_encoding; }
    virtual void SetEncoding(const std::string& encoding) { m_encoding = encoding; }
    virtual bool GetUseTar() const { return m_useTar; }
    virtual void SetUseTar(bool useTar);
    // Must be the last use of the object, which has to come from new, as it does from
    // QzkitCreateProject.
    virtual void Destroy() { delete this; }
    virtual void SetProgress(QzkitProgressFunction function);
    virtual void SetQuestion(QzkitQuestionFunction function);
    virtual int Clear();
    // Set by adding, removing, modifying or describing elements and by recorded actions. The plain
    // setters such as SetTitle leave it alone, so a caller who changes just those must decide on
    // saving itself.
    virtual bool IsChanged() const { return m_changed; }
    // Writes nothing while an error is pending, so an earlier failure cannot replace the file on
    // disk.
    virtual int WriteProject(const std::string& path);
    virtual int ReportHiddenScopes(const std::string& name);
    virtual void SetVersion(const std::string& version) { m_version = version; }
    virtual void SetProjectFilePath(const std::string& path) { m_projectFilePath = path; }
    virtual int StubTypeFromLine(const std::string& line, std::string& typeName);
    virtual int ReadStubPaths(int type, const std::string lines[3]);
    virtual void BuildFolderTemplates(bool byPosition);
    virtual int ProjectTypeFromName(const std::string& name) const;
    // Empties messages and log, which also sets the status back to 0, and resets the archiver.
    virtual void ResetMessages();
    virtual int ReadProjectFile(const std::string& path);
    virtual int OpenContainerCommon(const std::string& path, bool printAndForget, bool projectFileOnly);
    virtual int OpenFolderCommon(const std::string& folder, bool move, bool removeFolder, bool printAndForget);
    virtual int Progress(const char* task, long long entries, long long totalBytes, long long started,
                         long long bytesDone, const char* entryName, long long entrySize, long long entryDone);
    virtual int Question(const char* path);
    // Returns a new element that the caller owns, also when attributes are absent; their names are
    // then listed in missing.
    virtual QzkitElement* ParseResource(QzkitTokenList& tokens, std::string& missing, bool printAndForget);
    virtual bool CheckProjectPaths();
    virtual bool HasProjectPaths() const;
    virtual void NormalisePath(std::string& path) const;
    virtual std::string FolderForm(const std::string& path) const;
    virtual int ReconcileProjectPaths(int action);
    virtual int ParseProjectPath(QzkitTokenList& tokens, std::string& path);
    virtual QzkitPair* ParsePrivate(const std::string& text);
    virtual int CheckEnd();
    virtual int Validate(bool checkVersion);
    virtual int GetStatus() const;
    virtual void RecordAction(const std::string& text);
    virtual bool HasElement(const std::string& name) const { return FindElement(name) >= 0; }
    // Takes printf arguments that must match the format. The unformatted template is needed as
    // well, because the log code is looked up by it.
    virtual int Report(int severity, const char* format, ...);
    virtual int ReadStartFile(const std::string& path);
    virtual int ReadSetppathFile(const std::string& path);
    virtual int ReadStubFile(const std::string& path);
    virtual int MakeProjectFileName();
    // Keeps the list sorted by order and refuses an order already in use. The element still has to
    // be added to m_elements, which owns it.
    virtual int RegisterSubmissionFile(QzkitElement* element);
    virtual void UnregisterSubmissionFile(QzkitElement* element);
    virtual int RegisterJobTicket(QzkitElement* element);
    virtual void UnregisterJobTicket(QzkitElement* element);
    virtual void AssociateJobTickets();
    virtual int ReadProjectFromContainer(const std::string& path);
    virtual long GetArchiveElementCount() const { return m_elements.Count(); }
    // Archive entry i: 0 the project file, i element i-1; "" out of range.
    virtual std::string GetArchiveEntryName(long i) const;
    virtual std::string GetArchiveEntryStoredName(long i) const;
    virtual int ExtractEntry(const std::string& containerPath, long i);
    virtual void NoOperation() {}
    virtual int GetIntValue() const { return m_intValue; }
    virtual void SetIntValue(int v) { m_intValue = v; }
    virtual double GetFloatValue() const { return m_floatValue; }
    virtual void SetFloatValue(double v) { m_floatValue = v; }

    // Also reachable for callers that drive the archiver themselves.
    QzkitArchiver* GetArchiver() const { return m_archiver; }
    bool IsPrintAndForget() const { return m_printAndForget; }
    const std::string& GetPrintAndForgetFolder() const { return m_pafFolder; }
    const std::string& GetSearchPaths() const { return m_searchPaths; }
    void SetTemporaryProjectFile(bool temporary) { m_tempProjectFile = temporary; }
    // The pointer stays owned by the project. Save may move this entry into the history and start
    // another, so fetch it again afterwards.
    QzkitModification* GetCurrentModification() const { return m_current; }
    // Stub paths of a type (1 PS, 2 PDF, 3 PPML-GA).
    const QzkitStringList& GetStubPaths(int type) const { return m_stubPaths[type < 1 || type > 3 ? 0 : type - 1]; }

protected:
    QzkitProject();

private:
    const char* EffectivePath(int i) const;
    QzkitStringList* Candidates(int scope, const std::string& folder, const std::string& project, bool mustExist);
    void PathAt(int scope, std::string& out, const std::string& name, bool mustExist);
    void InstallPaths(const std::string& local, const std::string& folder, const std::string& global);
    int AddOrInsert(QzkitElement* element, long position);
    void ReportArchiverMessage(const std::string& message);
    void AddMessage(int severity, const std::string& format, const std::string& text);
    std::string ProjectFileText();
    std::string TypeName() const;
    bool ElementPath(QzkitElement* e, std::string& out);

    std::string m_projectFilePath, m_version, m_copyright, m_folderName, m_projectName,
        m_projectVersion, m_title, m_description, m_author, m_keywords, m_generator,
        m_creationDate, m_currentDate, m_currentUser;
    // The owning list, in the order in which the resources are written.
    QzkitObjectList<QzkitElement> m_elements;
    // Sorted by submission order. Take an element out here before deleting it.
    QzkitObjectList<QzkitElement> m_submissionFiles;  // not owning
    // Sorted by ticket ID or ticket order, whichever the project uses.
    QzkitObjectList<QzkitElement> m_jobTickets;       // not owning
    QzkitObjectList<QzkitModification> m_history;
    // The history entry being collected. It is kept non-null because ProjectFileText, Save and
    // Clear use it without a check.
    QzkitModification* m_current;
    // reader state
    bool m_inHistory = false, m_inEntry = false, m_dateSeen = false, m_userSeen = false,
         m_inActions = false, m_actionSeen = false, m_inResources = false, m_resourceSeen = false,
         m_headerSeen = false, m_endSeen = false;
    bool m_logging = false, m_changed = false, m_tempProjectFile = false, m_printAndForget = false;
    int m_intValue = 1;
    // m_messages doubles as the source of GetStatus. m_searchPaths survives Clear, and Validate
    // reports an error while it is empty.
    std::string m_pafFolder, m_messages, m_log, m_searchPaths;
    double m_floatValue = 0;
    QzkitStringList m_templates[3];
    QzkitObjectList<QzkitPair> m_private;
    QzkitArchiver* m_archiver;
    // The paths as read from the PROJECT_PATH entries, indexed by scope. m_effectivePaths is
    // refilled from them before each resource is parsed.
    std::string m_projectPaths[3];
    int m_projectType = QZKIT_TYPE_ZORP;
    int m_mismatchAction = 0;
    // Holds exactly three entries, one per scope, where an empty text means missing. Every Clear
    // of this list must be followed by refilling it.
    QzkitStringList m_effectivePaths;
    QzkitStringList m_stubPaths[3];
    bool m_orderTickets = false, m_idTickets = false;
    // The encoding declared in the project file header. Reading replaces it, possibly with an
    // empty text, and writing may change it when a character does not fit.
    std::string m_encoding = "ISO-8859-1";
    bool m_useTar = false;
    QzkitProgressFunction m_progress;
    QzkitQuestionFunction m_question;
};

QzkitProject* QzkitCreateProject(const std::string& startFilePath);

// Project-file helpers that need no library project.
void QzkitExtractProjectFile(std::string& message, std::string& path, const std::string& folder,
                             const std::string& container);
int QzkitReadProjectType(std::string& message, const std::string& projectFile);
int QzkitContainerProjectType(std::string& message, const std::string& container);

// The exported project-type tests: true for a project of the language's own
// type (a project file without a type entry counts as one).
bool IsProjectTypeZORPFromQPZ(const char* path);
bool IsProjectTypeZORPFromQZC(const char* path);
