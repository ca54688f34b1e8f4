// The project interface seen by the IDE, the wizards and the converter, and
// the factory that makes projects. ZORPProjectImpl is the only implementation.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "ZORPProjectElement.h"
#include "ZORPResourceType.h"

// Only pointers to these types appear below, so the declarations suffice and users of this header
// need not include their headers.
class TraceLog;
class HelpController;
class wxConfigBase;
class wxWindow;
class RegulatedCallback;

// Pure interface without data of its own: state, and the handling of it, belongs to the
// implementing class. Callers hold it by pointer or reference, since it cannot be instantiated.
class ZORPProject {
public:
    // The five pointers are dropped here; an implementation that needs them has to keep them
    // itself.
    ZORPProject(TraceLog*, HelpController*, wxConfigBase*, wxWindow*, RegulatedCallback*) {}
    // Nothing is copied because the base holds nothing. A derived class with its own copy
    // constructor or assignment has to copy its members there.
    ZORPProject(const ZORPProject&) {}
    ZORPProject& operator=(const ZORPProject&) { return *this; }
    // Virtual so that a project obtained from the factory can be deleted through this type.
    virtual ~ZORPProject() = default;

    // Containers and project copies (ZORPProjectContainers.cpp).
    virtual wxString OpenArchive(wxString& containerPath) = 0;
    // Paths passed as non-const references need a named wxString: a literal or temporary does not
    // bind, and the callee is able to change the caller's string.
    virtual wxString OpenProject(wxString& path) = 0;
    virtual wxString CopyProject(wxString& sourceFolder, wxString& targetFolder, bool keepInformation) = 0;
    // Database project merge (ZORPProjectMerge.cpp).
    virtual wxString MergeDatabaseProjects(wxString& first, wxString& second) = 0;
    virtual wxString Export(wxString& containerPath) = 0;
    virtual wxString ExtractQZCToTempDir(wxString& containerPath, wxString& tempDir, bool interactive) = 0;
    virtual wxString GetDbFieldSeparator(wxString& path) = 0;

    // Project file, history.
    virtual bool WriteQPZ(wxString& path) = 0;
    virtual wxString GetPrintfilePath() = 0;
    virtual void LogEnable(bool enable) = 0;
    virtual bool HasChanged() = 0;
    virtual bool Save() = 0;
    virtual void Clear() = 0;

    virtual unsigned GetElementCount() = 0;
    // Gives a reference, not a copy, so changes made through it reach the object referred to
    // without passing through Modify or Replace below.
    virtual ZORPProjectElement& ItemElement(unsigned index) = 0;
    virtual unsigned GetModificationCount() = 0;
    virtual ZORPProjectModification& ItemModification(unsigned index) = 0;

    virtual wxString GetQPZFilename() = 0;
    // The setters take non-const references as well, so a literal has to be put into a wxString
    // variable first. The getters return by value; editing their result leaves the project as it
    // was.
    virtual void SetQPZFilename(wxString& value) = 0;
    virtual wxString GetQPZVersion() = 0;
    virtual void SetQPZVersion(wxString& value) = 0;
    virtual wxString GetCopyright() = 0;
    virtual void SetCopyright(wxString& value) = 0;
    virtual wxString GetFolderName() = 0;
    virtual void SetFolderName(wxString& value) = 0;
    virtual wxString GetProjectName() = 0;
    virtual void SetProjectName(wxString& value) = 0;
    virtual wxString GetProjectVersion() = 0;
    virtual void SetProjectVersion(wxString& value) = 0;
    virtual wxString GetProjectTitle() = 0;
    virtual void SetProjectTitle(wxString& value) = 0;
    virtual wxString GetProjectDescription() = 0;
    virtual void SetProjectDescription(wxString& value) = 0;
    virtual wxString GetProjectAuthor() = 0;
    virtual void SetProjectAuthor(wxString& value) = 0;
    virtual wxString GetProjectKeywords() = 0;
    virtual void SetProjectKeywords(wxString& value) = 0;
    virtual wxString GetProjectGenerator() = 0;
    virtual void SetProjectGenerator(wxString& value) = 0;
    virtual wxString GetProjectCreationDate() = 0;
    virtual void SetProjectCreationDate(wxString& value) = 0;

    virtual wxString GetResourceCacheList(bool paths) = 0;
    virtual bool GetAllowAccelerateFRM() = 0;
    virtual unsigned long GetAccelerationPromptThresholdSize() = 0;

    // Element operations.
    virtual bool Add(ZORPProjectElement& element, bool allowCancel) = 0;
    // Two overloads share the name, so a derived class that overrides just one hides the other for
    // calls made through the derived type. The result is signed while ItemElement takes an
    // unsigned index: a -1 passed on unchecked would become 4294967295 with 32-bit unsigned.
    virtual int Find(const wxString& name) = 0;
    virtual int Find(ZORPProjectElement& element) = 0;
    virtual bool Remove(ZORPProjectElement& element, bool allowCancel) = 0;
    // The index comes after the element here and in the calls below that take one, and it is
    // signed, unlike the one of ItemElement.
    virtual void Modify(ZORPProjectElement& element, int index) = 0;
    virtual bool Replace(ZORPProjectElement& element, int index) = 0;
    virtual void SetElementDescription(ZORPProjectElement& element, wxString& description, int index) = 0;
    virtual void AccelerateElement(ZORPProjectElement& element, bool accelerate, int index) = 0;
    virtual bool Insert(ZORPProjectElement& element, int index, bool allowCancel) = 0;
    virtual void ShiftUp(ZORPProjectElement& element) = 0;
    virtual void ShiftDown(ZORPProjectElement& element) = 0;
    virtual bool MoveToLocal(ZORPProjectElement& element) = 0;
    virtual bool MoveToFShared(ZORPProjectElement& element) = 0;
    virtual bool MoveToGShared(ZORPProjectElement& element) = 0;

private:
    // Private and pure: each concrete project has to define it, yet it cannot be called through
    // this interface from outside.
    virtual void Test() = 0;

public:
    // Scope folders.
    virtual wxArrayString GetFolderProjectPaths(const wxString& folder, const wxString& project, bool mustExist) = 0;
    virtual wxArrayString GetFolderPaths(const wxString& folder, bool mustExist) = 0;
    virtual wxArrayString GetGlobalPaths(bool mustExist) = 0;
    virtual bool CreateBaseFolderProjectDirectories() = 0;
    virtual wxString GetLocalPath(const wxString& resourcePath, bool mustExist) = 0;
    virtual wxString GetFSharedPath(const wxString& resourcePath, bool mustExist) = 0;
    virtual wxString GetGSharedPath(const wxString& resourcePath, bool mustExist) = 0;
    virtual bool ExistsAtLocalScope(const wxString& resourcePath) = 0;
    virtual bool ExistsAtFSharedScope(const wxString& resourcePath) = 0;
    virtual bool ExistsAtGSharedScope(const wxString& resourcePath) = 0;
    virtual void DetectAndHandleMultipleScopes(const wxString& resourcePath) = 0;
    virtual bool HasMultipleScopes(const wxString& resourcePath) = 0;
    virtual int TestMultipleScopes(const wxString& resourcePath) = 0;
    virtual int ResolveExistingScope(const wxString& resourcePath) = 0;

    // Placing resources into scopes.
    virtual wxString CopyFileToLocalScope(const wxString& resourcePath, bool allowCancel, wxString newFileName) = 0;
    // The new name is passed by value, so an implementation can alter its own copy without
    // touching the caller's string; the resource path is read-only.
    virtual wxString CopyFileToFSharedScope(const wxString& resourcePath, bool allowCancel, wxString newFileName) = 0;
    virtual wxString CopyFileToGSharedScope(const wxString& resourcePath, bool allowCancel, wxString newFileName) = 0;
};

// Holds no state, so copies are interchangeable. Create is virtual, which lets a derived factory
// supply another project class, and it takes the same five pointers in the same order as the
// ZORPProject constructor.
class ZORPProjectFactory {
public:
    ZORPProjectFactory() = default;
    ZORPProjectFactory(const ZORPProjectFactory&) = default;
    ZORPProjectFactory& operator=(const ZORPProjectFactory&) = default;
    virtual ~ZORPProjectFactory() = default;

    // The caller owns the result.
    virtual ZORPProject* Create(TraceLog* traceLog, HelpController* helpController, wxConfigBase* config,
                                wxWindow* parent, RegulatedCallback* callback);
};
