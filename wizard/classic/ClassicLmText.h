// The texts the classic line-mode wizard writes, as functions of settings, so
// they can be checked byte for byte without a window. Texts are byte strings
// in the system code page; lines end CR LF.
#pragma once

#include "settings/WizSettings.h"

#include <wx/dynarray.h>
#include <wx/string.h>

namespace zorpwiz {

// The name a new ticket and a new data file use for each other until the
// project step gives the ticket its real name.
extern const char* const LmTemplatePlaceholder;  // "lm-template"

// A sample line-mode data file: pages of numbered lines of filler words, a
// form feed after each page. Reads charsPerLine, linesPerPage, numPages and
// bufferSize.
wxString MakeLmDataText(const DataFileSettings& data);
// Big samples are announced in the dialog's status text before they are built.
bool LmDataTextTakesAWhile(const DataFileSettings& data);

// The record-processing definitions of a new ticket ("RECDlen" stands for the
// record length).
wxString LmRpeBlock();

struct LmTicketTextParts {
    wxString creatorTitle;  // "<product> Line Mode"
    wxString creationDate;
    wxString formCommand;   // "(f.frm) SETFORM" or "" without a form
    wxArrayInt margins;     // the defaults' margins, first four used
    wxString pccComment1;   // the two translated comment lines over SETPCC
    wxString pccComment2;
};
// A new ticket for a line-mode data file.
wxString MakeLmTicketText(const MasterFileSettings& master, const LmTicketTextParts& parts);

// The longest line and the most lines on one page of the records after the
// text's first STARTLM line (the whole text without one). A page is counted at
// its form feed; a line holding the no-print marker (SETNMP's operand) is
// skipped, and after it "%%EOF" ends the walk.
int MeasureLmDataText(const wxString& text, const wxString& noPrintMarker, int& linesPerPage);

// What the head of a line-mode data text says before its STARTLM.
struct LmDataHead {
    int bufferSize = 0;       // SETBUFSIZE's operand, 0 without one
    bool hasBufferSize = false;
    bool hasStart = false;
    wxString ticketName;      // STARTLM's operand without its parentheses
};
LmDataHead ReadLmDataHead(const wxString& text);

// Makes a user's line-mode data text complete: "%!", "QMF", "%%EOF", and
// after the QMF line the marker that hands the measurement on, a SETBUFSIZE
// (the longest line + 1 or the dialog's size, the larger) and a STARTLM naming
// the placeholder ticket, each only where the text lacks it. The measured and
// read values go to data.
void RepairLmDataText(wxString& text, const wxString& noPrintMarker, int dialogBufferSize, DataFileSettings& data);

// The copied data text made to agree with the dialog: "(old)" ticket names
// become "(new)" (nothing when the old name is empty), and the buffer size is
// the dialog's (a SETBUFSIZE line before the STARTLM operand when it had none).
void PatchLmDataText(wxString& text, const wxString& oldTicketName, const wxString& newTicketName,
                     int scannedBufferSize, int dialogBufferSize);

// What the copied ticket said (scanned) and what the dialog says now.
struct LmTicketPatch {
    wxString dataTicketName;  // the data file's STARTLM operand
    wxString newTicketName;
    MasterFileSettings scanned;  // margins: intValues
    MasterFileSettings dialog;   // grid only when useCharsLinesPerPage
    wxArrayInt defaultMargins;
};
// The copied ticket made to agree with the dialog: its name, the duplex,
// orientation, unit and margins it lacks (after "%%EndComments"), the grid
// and the record-processing block.
void PatchLmTicketText(wxString& text, const LmTicketPatch& patch);

}  // namespace zorpwiz
