// The DATAMATRIX command: its values, read back and written without a window,
// and the dialog's control slots (MyDialog::m_barcode.controls).
#pragma once

#include <wx/string.h>

#include "drawing/DrawingCommands.h"

class EditRequest;

struct DataMatrixSettings {
    wxString data;
    wxString rectangle = "0", encoding = "/ASCII";
    bool rectangleGiven = false, encodingGiven = false;
    wxString scale = "100", rotation = "0", alignment = "0";
    bool placementGiven = false;
    PrecedingMove move;
};

enum DataMatrixSlot { DMData, DMScale, DMRotation, DMAlignment, DMRectangle, DMEncoding };

// Reads the command at the cursor; false after a refusal box.
bool ReadDataMatrixCommand(EditRequest& request, const wxString& keyword, DataMatrixSettings& settings);
// The result text from the settings (the "given" flags as the check boxes
// stand), the data operand in its written form and the panel's move text.
void WriteDataMatrixCommand(EditRequest& request, const DataMatrixSettings& settings, const wxString& dataOperand,
                            const wxString& keyword, const wxString& moveText, bool edit);
