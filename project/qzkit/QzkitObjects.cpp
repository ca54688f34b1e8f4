/*
 * Gives C-style callers opaque handles for projects, path strings and elements, and passes the
 * work on to the objects behind them. The path look-ups write into a string handle the caller made
 * beforehand. The project calls, except freeing, use their handle without testing it, so it must
 * not be null. A typical run creates a project, opens a project file, adds elements, saves and
 * then frees the handles.
 */
#include "QzkitObjects.h"

#include "QzkitBase.h"
#include "QzkitProject.h"

QZKIT_PROJECT* QZKIT_CreateProject(const char* runFile) { return runFile ? QzkitCreateProject(runFile) : nullptr; }

// Ends the project through its own Destroy, not delete; null is ignored.
void QZKIT_FreeProject(QZKIT_PROJECT* project) {
    if (project) project->Destroy();
}

int QZKIT_OpenProject(QZKIT_PROJECT* project, const char* projectFile) { return project->ReadProject(projectFile); }

const char* QZKIT_GetLastMessage(QZKIT_PROJECT* project) { return project->GetMessages().c_str(); }

const char* QZKIT_GetExtendedStatus(QZKIT_PROJECT* project) { return project->GetMessageLog().c_str(); }

// As in the two look-ups below, any non-zero mustExist counts as true.
void QZKIT_GetLocalResourcePath(QZKIT_PROJECT* project, QZKIT_STRING* path, const char* name, int mustExist) {
    project->LocalPath(*path, name, mustExist != 0);
}

void QZKIT_GetFolderSharedResourcePath(QZKIT_PROJECT* project, QZKIT_STRING* path, const char* name, int mustExist) {
    project->FolderPath(*path, name, mustExist != 0);
}

void QZKIT_GetGlobalSharedResourcePath(QZKIT_PROJECT* project, QZKIT_STRING* path, const char* name, int mustExist) {
    project->GlobalPath(*path, name, mustExist != 0);
}

int QZKIT_AddElement(QZKIT_PROJECT* project, QZKIT_ELEMENT* element) { return project->AddElement(element); }

int QZKIT_SaveProject(QZKIT_PROJECT* project) { return project->Save(); }

QZKIT_STRING* QZKIT_NewString() { return new std::string(); }
// A null text is stored as an empty string.
void QZKIT_SetString(QZKIT_STRING* string, const char* text) { *string = text ? text : ""; }
// The pointer belongs to the string handle and is good only until that string is changed or freed.
const char* QZKIT_GetString(QZKIT_STRING* string) { return string->c_str(); }
void QZKIT_FreeString(QZKIT_STRING* string) { delete string; }

QZKIT_ELEMENT* QZKIT_NewElement() { return new QzkitElement(); }
void QZKIT_SetElementName(QZKIT_ELEMENT* element, const char* name) { element->SetName(name); }
void QZKIT_SetElementPath(QZKIT_ELEMENT* element, const char* path) { element->SetPath(path); }
void QZKIT_SetElementScope(QZKIT_ELEMENT* element, int scope) { element->SetScope(scope); }
void QZKIT_SetElementType(QZKIT_ELEMENT* element, const char* type) { element->SetType(type); }
// Not for an element that QZKIT_AddElement accepted, since the project owns it from then on.
void QZKIT_FreeElement(QZKIT_ELEMENT* element) {
    if (element) element->Free();
}

bool QZKIT_CopyFile(QZKIT_STRING* from, QZKIT_STRING* to) { return QzkitCopy(*from, *to); }

void QZKIT_InitLock() { QzkitEnterCriticalSection(); }
void QZKIT_DoneLock() { QzkitLeaveCriticalSection(); }
