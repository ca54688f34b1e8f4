// The job-parameter builder's steps around its dialog, without a window:
// reading the edited command or the caller's dictionary into values, and
// writing the values back as the builder's command text.
#pragma once

#include <wx/dynarray.h>

#include "ParamsDictionary.h"

class EditRequest;

// Actions of the job-parameter builder.
enum ParamsAction { kParamsEdit = 300, kParamsInsert = 301, kParamsCallerField = 302 };

// A caller's field (action 302) must find its edit start and operand
// positions as it left them, whatever the builder's end.
class ParamsCallerStateGuard {
public:
    explicit ParamsCallerStateGuard(EditRequest& request);
    ~ParamsCallerStateGuard();
    ParamsCallerStateGuard(const ParamsCallerStateGuard&) = delete;
    ParamsCallerStateGuard& operator=(const ParamsCallerStateGuard&) = delete;

private:
    EditRequest& m_request;
    int m_replaceStart;
    wxArrayInt m_positions;
};

// Reads the dictionary of the request (action 300: the command at the
// cursor, setting the edit start and the trailing text; 302: the handed
// text, "<dictionary> <marker>"). False when an edited command has no
// dictionary (the "Missing DDG Parameters" box is shown); a caller's text
// without one reads nothing.
bool ReadParamsRequest(EditRequest& request, int action, const wxString& keyword, ParamsValues& values);

// The builder's text: the dictionary for 302, else the command followed by
// the trailing text, with the cursor adjustment of an edit.
void WriteParamsRequest(EditRequest& request, int action, const wxString& keyword, const ParamsValues& values,
                        const ParamsWriteContext& context);
