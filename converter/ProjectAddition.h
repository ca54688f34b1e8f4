// Adding a converted (or original) file to a project: copied into the
// project's folder of the chosen scope and recorded in its project file.
#pragma once

#include "ConverterLog.h"

#include <wx/string.h>

#include <functional>

// Scope values of project elements.
enum ConverterScope { ConverterScopeLocal = 0, ConverterScopeFolderShared = 1, ConverterScopeGlobalShared = 2 };

// Returns the project library's status of the last step (bit 8: error).
// show: message boxes (captions as the converter's); log may be null.
int AddResourceToProject(ConverterLog* log, const wxString& runFile, const wxString& projectFile,
                         const wxString& resourceFile, int scope, const ConverterMessageFunction& show);
