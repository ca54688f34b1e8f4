// Rules of the tool palette that need no window.
#pragma once

// The page on show and the resource last executed, as the insert tools see them.
struct InsertContext {
    int currentType = 14;         // type of the current resource (14: none)
    bool markingCommands = false; // the job holds marking commands
    int logicalPages = 1;         // logical pages of the page on show
    int executedType = -1;        // type of the resource last executed (-1: none)
    bool executedIsLibrary = false;  // that resource is a resource-library file
};

// Whether elements may be inserted on the page on show.
bool InsertAllowed(const InsertContext& context);

// The page layout's alignment code of an alignment tool; -1 for other ids.
int AlignmentCode(int toolId);

// The tool mode of a mode tool; -1 for other ids.
int ToolModeOf(int toolId);
