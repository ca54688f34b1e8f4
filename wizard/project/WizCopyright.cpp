#include "WizCopyright.h"

#include "MBCSCodePage.h"
#include "text/ZORPByteString.h"
#include "files/ZORPFileUtil.h"
#include "text/ZORPPsprintf.h"

#include <wx/intl.h>

namespace zorpwiz {

wxString DefaultCopyrightText(int year) {
    wxString text;
    psprintf(text, _("Copyright (c) %1$d. %2$s"), year, _("All Rights Reserved."));
    return text;
}

bool ReadCopyrightTemplate(const wxString& path, wxString& text) {
    // At most four bytes make one character: enough bytes for the field,
    // however long the file is.
    wxString bytes;
    if (!GetFileContents(path, &bytes, CopyrightMaxChars * 4)) return false;
    if (bytes.find(wxUniChar(0)) != wxString::npos) return false;
    text = ZORPBytesToText(bytes, MBCS_GetSystemCodePage()).Left(CopyrightMaxChars);
    return true;
}

}  // namespace zorpwiz
