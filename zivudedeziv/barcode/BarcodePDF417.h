// The PDF417 command: its values, read back and written without a window,
// and the dialog's control slots (MyDialog::m_barcode.controls).
#pragma once

#include <wx/string.h>

#include "drawing/DrawingCommands.h"

class EditRequest;
class MyDialog;
class wxCheckBox;
class wxStaticText;
class wxWindow;
class ZORPToken;
class ZORPTokenIterator;

struct PDF417Settings {
    // The data fields: on reading the values as written, on writing the texts typed.
    wxString text, bytes, numeric;
    wxString rows = "3", columns = "1", ratioH = "1", ratioW = "1", errorLevel = "2";
    // The check boxes: on reading as the dialog opens them.
    bool rowsGiven = false, columnsGiven = false, ratioGiven = false, errorLevelGiven = false;
    wxString alignment = "0";
    bool alignmentGiven = false;
    PrecedingMove move;
};

enum PDF417Slot { PDFText, PDFBytes, PDFNumeric, PDFRows, PDFColumns, PDFRatioH, PDFRatioW, PDFErrorLevel };

// Reads the command at the cursor; false after a refusal box. Values the
// dialog cannot show are named in one warning and replaced (an integer
// variable as error level is kept).
bool ReadPDF417Command(EditRequest& request, const wxString& keyword, PDF417Settings& settings);
// The result text: `read` holds the values read (the fallbacks of emptied
// fields), `chosen` the fields and check boxes as the dialog closed.
void WritePDF417Command(EditRequest& request, const PDF417Settings& read, const PDF417Settings& chosen,
                        const wxString& keyword, const wxString& moveText, bool edit);

// A procedure read backward: `close` is its "}" just read; the iterator is
// moved to the matching "{" and `text` gets the source from "{" to "}".
// False when no "{" matches.
bool ReadProcedureBack(const EditRequest& request, ZORPTokenIterator& it, const ZORPToken& close, wxString& text);

// The alignment code read: the nine codes pass; anything else is named in
// `problems` and replaced by "0".
void CheckBarcodeAlignmentRead(wxString& alignment, wxArrayString& problems);

// Hands the alignment row to the shared "Specify alignment" handler (6320),
// applies it once and binds it.
void AttachBarcodeAlignment(MyDialog& dialog, wxStaticText* label, wxWindow* combo, wxCheckBox* check);
// Sizes a check box `width` wide, or wider when its text needs it.
void FitBarcodeCheckBox(wxCheckBox* box, int width);
