// The show-string command text: SH, SHL, SHR, SHC, SHJ, SHX, SHMF, SHP and
// SHT (and their secondary forms), the packed alignment code, and reading
// and writing the command without a window.
#pragma once

#include <wx/string.h>

#include <functional>

class EditRequest;
class MyDialog;

struct ShowStringSettings {
    int type = 0;           // 0 regular, 1 SHX, 2 SHMF, 3 SHP, 4 SHT
    int position = 0;       // 0 main, 1 secondary
    wxString string;        // the string operand as read
    wxString rotation = "0";
    wxString colour = "S1";
    int alignment = 0;      // text alignment index
    int fit = 0, wrapping = 0, latin = 0, vertical = 0;  // indexes
    bool stripBlanks = false, lineEndsAsBlanks = true, wrapAtHyphen = true;
    wxString columnWidth = "500";
    bool columnWidthGiven = false;
    wxString boxWidth = "500", boxHeight = "500", lineSpacing = "1";
    bool textInBoxGiven = false;
    // A code (or SHX alignment) given as a variable: written back while the
    // options it stands for are left as read.
    wxString codeVariable;
    // The move in front of the command.
    wxString x, y, gep, between;
    enum Move { NoMove, MoveTo, MoveH, MoveHR } move = NoMove;
    int savedCommandStart = -1;
};

// Type, print position and (regular commands) alignment from a keyword.
void ClassifyShowStringKeyword(const wxString& keyword, ShowStringSettings& s);

// The digits of a code as control indexes (each digit clamped into its table).
void SplitAlignmentCode(long code, ShowStringSettings& s);

// Which option groups the dialog has enabled for the type.
struct ShowStringEnabled {
    bool fit = false, shpOptions = false, wrapping = false, latin = false, textInBox = false;
    static ShowStringEnabled ForType(int type);
};
// The code of the options, by the groups enabled.
long ComposeAlignmentCode(const ShowStringSettings& s, const ShowStringEnabled& enabled);

// The keyword written for the type, alignment and print position.
wxString ShowStringKeyword(const ShowStringSettings& s);

// Reads the command at the cursor; false after a refusal box.
bool ReadShowStringCommand(EditRequest& request, const wxString& keyword, ShowStringSettings& s);

// Writes the command from the string operand (in its written form), the
// settings and the position panel's move text.
void WriteShowStringCommand(EditRequest& request, const ShowStringSettings& s, const ShowStringSettings& read,
                            const ShowStringEnabled& enabled, const wxString& stringOperand,
                            const wxString& moveText, bool edit);

// The display height the show-string dialog fits itself into (tests set it;
// null restores the display's own).
void SetShowStringDisplayHeight(std::function<int()> height);

