// The job text that makes the interpreter draw one resource for its
// accelerated (pre-rendered) copy.
#pragma once

#include <wx/string.h>

// The service's job header without its first two lines: every "%!\n" and
// "QMF\n" removed.
wxString StripJobHeader(const wxString& header);

// "[(folder)(project)] SETPROJECT", the header, then "(file) true|false MAKEACC"
// ("/D MAKEACC" for the size probe of an image). segment: drawn with SCALL
// (true) or SETFORM (false). The names are written as escaped PostScript
// strings, so a name cannot end its string early.
wxString AccelerationDriver(const wxString& folder, const wxString& project, const wxString& jobHeader,
                            const wxString& fileName, bool segment, bool sizeProbe);

// The refusal text for a resource too small to accelerate (either side under
// 32 points); empty when the size is acceptable.
wxString AccelerationSizeRefusal(int width, int height);
