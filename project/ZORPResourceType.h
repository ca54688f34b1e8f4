// Resource types and element scopes of project elements, and the guess of a
// resource's type from its path and contents.
#pragma once

#include <wx/string.h>

enum ZORP_RESOURCE_TYPE {
    ZORP_RESOURCE_UNK = 0,
    ZORP_RESOURCE_MIS = 1,
    ZORP_RESOURCE_JDT = 2,
    ZORP_RESOURCE_SEG = 3,
    ZORP_RESOURCE_IMG = 4,
    ZORP_RESOURCE_FRM = 5,
    ZORP_RESOURCE_DBM = 6,
    ZORP_RESOURCE_EPS = 7,
    ZORP_RESOURCE_DAT = 8,
    ZORP_RESOURCE_SUB = 9,
    ZORP_RESOURCE_ACC = 10,
    ZORP_RESOURCE_FNT = 11,
    ZORP_RESOURCE_KWB = 12,
    ZORP_RESOURCE_XML = 13,
    ZORP_RESOURCE_UNRECOGNIZED = 14,
    ZORP_RESOURCE_ENC = 15,
    ZORP_RESOURCE_JTK = 16,
};

enum ZORP_ELEMENT_SCOPE {
    ZORP_SCOPE_UNRESOLVED = -1,
    ZORP_SCOPE_LOCAL = 0,
    ZORP_SCOPE_FSHARED = 1,
    ZORP_SCOPE_GSHARED = 2,
};

// "unk" for 0, 12, 13, 14 and any value without a name.
wxString ZORPResourceTypeToString(ZORP_RESOURCE_TYPE type);
// Exact comparison; "unk" gives 0, any other unknown text 14.
ZORP_RESOURCE_TYPE StringToZORPResourceType(const wxString& name);
// "Unresolved", "Local", "Folder Shared", "Global Shared" (translated), else empty.
wxString ZORPElementScopeToString(int scope);

ZORP_RESOURCE_TYPE BestGuessResourceTypeFromPath(const wxString& path);
// Looks for a %%PageBoundingBox: or %%BoundingBox: comment with four values in
// the first 8 KB of the file (of its PostScript section for a DOS EPS file).
bool ZORPFileHasBoundingBox(const wxString& path, int* llx = nullptr, int* lly = nullptr, int* urx = nullptr,
                            int* ury = nullptr);

wxString ZORPResourceNameFromPath(const wxString& path);
wxString ZORPResourceDirectoryFromPath(const wxString& path);
