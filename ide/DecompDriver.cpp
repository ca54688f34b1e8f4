/*
 * Builds the PostScript job text for an accelerated copy and words the refusal for resources that
 * are too small.
 */
#include "DecompDriver.h"

#include "keys/ZORPResourceKeys.h"

#include <wx/intl.h>

wxString StripJobHeader(const wxString& header) {
    wxString text = header;
    text.Replace("%!\n", "");
    text.Replace("QMF\n", "");
    return text;
}

wxString AccelerationDriver(const wxString& folder, const wxString& project, const wxString& jobHeader,
                            const wxString& fileName, bool segment, bool sizeProbe) {
    // Both formats take the same five arguments in the same order, so a change to one must be made
    // to the other.
    return wxString::Format(sizeProbe ? "\n[(%s)(%s)] SETPROJECT\n %s\n (%s) %s /D MAKEACC\n"
                                      : "\n[(%s)(%s)] SETPROJECT\n %s\n (%s) %s MAKEACC\n",
                            ZORPEscapePSString(folder), ZORPEscapePSString(project), StripJobHeader(jobHeader),
                            ZORPEscapePSString(fileName), segment ? "true" : "false");
}

wxString AccelerationSizeRefusal(int width, int height) {
    // Both sides must reach 32: 32x32 passes, 200x31 is refused.
    if (width >= 32 && height >= 32) return wxString();
    return wxString::Format(_("Minimum width or height for acceleration is 32, this resource is %dx%d."), width,
                            height);
}
