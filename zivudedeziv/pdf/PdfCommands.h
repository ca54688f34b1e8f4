// The PDF commands without a window: what an edit reads from the source and
// the command text a dialog's values give. The dialogs are MyMenu's
// ZORPPDFOpenCmd and its neighbours.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;
class wxStaticText;

// ---- PDFOPEN: mode PDFOPEN
// The four open modes in the order of the choice.
const wxArrayString& PDFOpenModes();
// The explanation of a mode of the choice; empty for another index.
wxString PDFOpenModeDescription(int index);
// Sets the label to the explanation of the index; another index leaves it.
void ShowPDFOpenModeDescription(int index, wxStaticText* text);
// Reads the literal in front of the keyword; false after the refusal box.
bool ReadPDFOpenCommand(EditRequest& request, const wxString& keyword, wxString& mode);
// The choice's entries for a mode read: the four modes, and a mode that is
// none of them (letter case aside) as a fifth entry; `selection` gets its
// index.
wxArrayString PDFOpenChoiceEntries(const wxString& mode, int* selection);

// ---- PDFINFO: [ key value ... ] PDFINFO
enum { PDFInfoKeyCount = 5 };
// "/Author", "/Creator", "/Title", "/Subject", "/Keywords".
const char* PDFInfoKey(int index);
// Reads the array in front of the keyword into the values of the five keys
// (the source's text of each operand); false after the refusal box. A key
// given twice or a value without a key is named in one warning.
bool ReadPDFInfoCommand(EditRequest& request, const wxString& keyword, wxString values[PDFInfoKeyCount]);
// A field's text as a string operand: a variable or a hex string (blanks
// allowed between its brackets) unchanged, other text in parentheses.
wxString PDFStringOperand(EditRequest& request, const wxString& text);
// One entry per non-empty value, each followed by `lineBreak`.
wxString WritePDFInfoCommand(EditRequest& request, const wxString values[PDFInfoKeyCount],
                             const wxString& lineBreak, const wxString& keyword);
// The validator's rules on one field: empty when accepted, else the message
// with `caption` set.
wxString CheckPDFStringField(EditRequest& request, const wxString& text, const wxString& label, wxString& caption);

// ---- PDFDEST: name [page view] PDFDEST
struct PDFDestValues {
    wxString name = "/DEST1";
    wxString page = "1";
    wxString view = "null";
    wxString values[4] = {"0", "0", "0", "0"};
    bool optional = false;
};
// Reads the command; false after the refusal box. A view that takes values
// but stands without them ([2 /FitH]) is refused like a wrong count.
bool ReadPDFDestCommand(EditRequest& request, const wxString& keyword, PDFDestValues& values);
// A destination or index name: blanks and "/" removed, one "/" in front.
wxString PDFNameOperand(const wxString& text);
// Empty when the typed name can be written (an empty field keeps the name
// read), else the message.
wxString CheckPDFName(const wxString& text, const wxString& label);
// The command from the typed texts; empty texts fall back to `read`.
wxString WritePDFDestCommand(EditRequest& request, const PDFDestValues& typed, int viewIndex,
                             const PDFDestValues& read, const wxString& keyword);

// ---- Colour operands of the PDF dialogs
// The request's colour names up to the first ">>" entry, without gradients,
// "No Color", "HCOLOR" and names holding "_"; a colour the list lacks is
// appended. `selection` gets the colour's index.
wxArrayString PDFColorEntries(EditRequest& request, const wxString& color, int* selection);
// A gradient colour or a GEP key read for a PDF command: the warning is shown
// and the colour becomes `fallback`.
void CheckPDFColor(EditRequest& request, wxString& color, const wxString& fallback);

// ---- BOOKMARK: string [count colour style | /EX child note] BOOKMARK
struct BookmarkValues {
    wxString input;
    wxString count = "0";
    wxString color = "BLACK";
    int style = 0;
    int childPDF = 0;
    int note = 0;
    bool optional = false;
    bool extended = false;
};
// Reads the command; false after the refusal box.
bool ReadBookmarkCommand(EditRequest& request, const wxString& keyword, BookmarkValues& values);
wxString WriteBookmarkCommand(EditRequest& request, const BookmarkValues& typed, const BookmarkValues& read,
                              const wxString& keyword);
// The validator's rules on the input string: empty when accepted, else the
// message with `caption` and `icon` set.
wxString CheckBookmarkInput(EditRequest& request, const wxString& text, wxString& caption, long* icon);
