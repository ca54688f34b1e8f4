// The project library's C object interface (QZKIT_*): a thin layer over
// QzkitProject for callers that keep project, path-string and element objects
// as opaque handles. Status words are the library's (bit 8: error).
#pragma once

#include <string>

class QzkitProject;
class QzkitElement;

using QZKIT_PROJECT = QzkitProject;
using QZKIT_STRING = std::string;
using QZKIT_ELEMENT = QzkitElement;

// A project bound to the path settings of a run file; null when it cannot be made.
QZKIT_PROJECT* QZKIT_CreateProject(const char* runFile);
void QZKIT_FreeProject(QZKIT_PROJECT* project);
// Reads a project file; a missing file gives 8 and "Could not open file '%s'".
int QZKIT_OpenProject(QZKIT_PROJECT* project, const char* projectFile);
const char* QZKIT_GetLastMessage(QZKIT_PROJECT* project);
// The library's message log; holds "ERROR,42" when an added element existed.
const char* QZKIT_GetExtendedStatus(QZKIT_PROJECT* project);
// The path a resource of that name has in the project's scope folder.
void QZKIT_GetLocalResourcePath(QZKIT_PROJECT* project, QZKIT_STRING* path, const char* name, int mustExist);
void QZKIT_GetFolderSharedResourcePath(QZKIT_PROJECT* project, QZKIT_STRING* path, const char* name, int mustExist);
void QZKIT_GetGlobalSharedResourcePath(QZKIT_PROJECT* project, QZKIT_STRING* path, const char* name, int mustExist);
// 0 on success, when the project owns the element; otherwise the status, and
// the element stays the caller's.
int QZKIT_AddElement(QZKIT_PROJECT* project, QZKIT_ELEMENT* element);
int QZKIT_SaveProject(QZKIT_PROJECT* project);

QZKIT_STRING* QZKIT_NewString();
void QZKIT_SetString(QZKIT_STRING* string, const char* text);
const char* QZKIT_GetString(QZKIT_STRING* string);
void QZKIT_FreeString(QZKIT_STRING* string);

QZKIT_ELEMENT* QZKIT_NewElement();
void QZKIT_SetElementName(QZKIT_ELEMENT* element, const char* name);
void QZKIT_SetElementPath(QZKIT_ELEMENT* element, const char* path);
void QZKIT_SetElementScope(QZKIT_ELEMENT* element, int scope);
void QZKIT_SetElementType(QZKIT_ELEMENT* element, const char* type);
void QZKIT_FreeElement(QZKIT_ELEMENT* element);

// Copies the file named by from to the path named by to; true on success.
bool QZKIT_CopyFile(QZKIT_STRING* from, QZKIT_STRING* to);

// The library's one critical section, taken around a whole addition.
void QZKIT_InitLock();
void QZKIT_DoneLock();
