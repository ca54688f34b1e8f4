// SETPIF and INDEXPIF without a window: what an edit reads from the source
// and the command text the dialog's values give. The dialog is MyMenu's
// ZORPSetPIFCmd.
#pragma once

#include <wx/string.h>

class EditRequest;

enum { PifTypeCount = 8, PifNoteTypeCount = 23 };
// "null", "/PAGE", "/DEST", "/XPAGE", "/XDEST", "/FILE", "/URI", "/NOTE".
const char* PifTypeName(int index);
// The index of a type name; -1 for another text.
int PifTypeIndex(const wxString& name);
// "/Note" ... "/MK", in the order of the note-type choice.
const char* PifNoteTypeName(int index);
// The note types that print as a stamp (they add 2 to the option).
bool IsPifStampName(const wxString& name);

// The values of one PIF, as text. Read values start from these defaults; the
// page, view, values, file and destination are shared by the panels that
// take them.
struct PifValues {
    PifValues();
    wxString index = "/P1";
    wxString type = "null";
    wxString page = "1";
    wxString view = "null";
    wxString values[4] = {"0", "0", "0", "0"};
    wxString dest = "/DEST1";
    wxString file = "(sample.pdf)";
    wxString uri = "(http://www.)";
    wxString title;
    wxString contents;
    wxString noteType = "/Note";
    wxString color = "YELLOW";
    wxString option = "0";
    bool noteOptional = false;
};

// Reads the command in front of the keyword; false after the refusal box.
// Items past what the type takes are named in one warning and dropped.
bool ReadPifCommand(EditRequest& request, const wxString& keyword, PifValues& values);

// A file reference typed without parentheses is a file name: its "\" are
// doubled so that wrapping keeps them. Other texts are returned trimmed.
wxString PifFileNameText(EditRequest& request, const wxString& text);

// The command from the typed texts of the selected type's panel (`typed.type`
// is the choice's text); empty texts fall back to `working`. `viewIndex` is
// the selection of the panel's page-view choice; `typed.option` holds the
// checked items' bits (1 open, 4 centred).
wxString WritePifCommand(EditRequest& request, const PifValues& typed, int viewIndex, const PifValues& working,
                         const wxString& keyword);
