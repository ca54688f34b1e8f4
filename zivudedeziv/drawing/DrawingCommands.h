// Reading and writing the commands of the text placement and drawing
// dialogs, without a window: each builder reads its command into values,
// shows its dialog over them and writes the values back through these
// functions, so both ends run headless.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class EditRequest;
class MyDialog;
class ZORPTokenIterator;

// Cursor back-off of a rewritten command: the new cursor stands at the end of
// the new command, moved left by the keyword tail.
void SetCommandCursorBackOff(EditRequest& request, int commandStart, const wxString& command);

// Start of the token a backward read left the iterator on.
int ReadTokenStart(const ZORPTokenIterator& it);

// ---- MOVETO, MOVEH, MOVEHR
struct MoveValues {
    enum Kind { None, XY, X, RelativeX };
    wxString x, y, gep;  // gep empty: no dot leader
    wxString prefix;     // the line's elements before the move, each followed by a blank
    Kind kind = XY;
};
// Start values: the picked page position, MOVETO.
MoveValues DefaultMoveValues(const EditRequest& request);
// Reads the command on the cursor's line; false (after the refusal box) when
// its operands are not on that line.
bool ReadMoveCommand(EditRequest& request, const wxString& keyword, MoveValues& values);
// The result text of an edit or insert from the position panel's text.
void WriteMoveCommand(EditRequest& request, const MoveValues& values, const wxString& moveText, bool edit);

// ---- CUTMARK
struct CutMarkValues {
    wxString x = "0", y = "0", length = "10", width = "1", type = "0";
};
// Reads the five operands in front of the keyword at the cursor, across line
// ends; doubtful operands are named in one warning box. Sets the command
// start and the trailing text.
void ReadCutMarkCommand(EditRequest& request, CutMarkValues& values);
// The Type list's entry for the type read: its index, or -1 when the type is
// kept as a text entry of its own (a variable).
int CutMarkTypeIndex(const wxString& type);
// The ten entries of the Type list.
wxArrayString CutMarkTypeEntries();
void WriteCutMarkCommand(EditRequest& request, const CutMarkValues& values, const wxString& keyword, bool edit);

// ---- The move read in front of a command (the position panel's values)
struct PrecedingMove {
    wxString x, y, gep;
    wxString between;  // comments between the move and the command
    int commentStart = -1;
    bool moveTo = false, moveH = false, moveHR = false;
    bool Read() const { return moveTo || moveH || moveHR; }
};
// Reads the move and comments in front of the token at `position` (the
// command's first operand); sets the command start to the move's first token.
void ReadMoveBefore(EditRequest& request, int position, PrecedingMove& move);
// Puts the panel's move text and the kept comments in front of `command` by
// the rules shared by the dialogs with a position panel.
void WriteMoveBefore(EditRequest& request, const PrecedingMove& move, const wxString& moveText, wxString& command);

// ---- SHGLYPH
struct GlyphValues {
    wxString string;  // the string operand as written
    wxString width = "50", height = "20";
    PrecedingMove move;
};
// Reads "string [ /Width w /Height h ] SHGLYPH" back; false after a refusal box.
bool ReadGlyphCommand(EditRequest& request, const wxString& keyword, GlyphValues& values);
// The result text from the string operand in its written form.
void WriteGlyphCommand(EditRequest& request, const GlyphValues& values, const wxString& stringOperand,
                       const wxString& moveText, bool edit);

// Lines naming the comments that start inside [start, end) of the text (a
// point array whose comments the rewritten command cannot keep).
wxString PointArrayComments(const wxString& text, int start, int end);

// ---- DRAWPOL
struct PolygonValues {
    wxString keyword = "DRAWPOL";
    wxString colour = "FBLUE";
    wxArrayString xs, ys;  // one point per index
    bool longLayout = false;
};
// Three default points in the unit.
PolygonValues DefaultPolygonValues(const wxString& unit);
// Reads "[x1 y1 ... xn yn] colour DRAWPOL" back; false after a refusal box.
bool ReadPolygonCommand(EditRequest& request, PolygonValues& values);
// The list row of a point: both values right-aligned in 20 characters.
wxString PolygonPointRow(const wxString& x, const wxString& y);
// x and y of a row.
void SplitPolygonPointRow(const wxString& row, wxString& x, wxString& y);
void WritePolygonCommand(EditRequest& request, const PolygonValues& values, const wxString& colourOperand,
                         bool edit);

// ---- DRAWPATH
struct PathValues {
    wxString keyword = "DRAWPATH";
    wxString colour = "R_S3";
    wxString originX = "0", originY = "0";
    wxArrayString points;  // coordinates joined by single blanks
};
PathValues DefaultPathValues(const wxString& unit);
// Reads "[X Y [p1] ... [pn]] colour DRAWPATH" back, repairing what it can
// (one warning box); false after a refusal box.
bool ReadPathCommand(EditRequest& request, PathValues& values);
void WritePathCommand(EditRequest& request, const PathValues& values, const wxString& colourOperand, bool edit);

// ---- DRAWB, DRAWBR, DRAWBM, DRAWBRM, DRAWC
struct BoxValues {
    struct Span {
        int start = -1, end = -1;  // end exclusive
    };
    wxString keyword = "DRAWB";
    wxString x, y, w = "50", h = "50", colour = "FBLUE";
    wxString r = "10", n = "5", dx = "75", dy = "75";
    bool circle = false, rounded = false, multiple = false;
    // Where the operands stand in the text (edit path).
    Span xs, ys, ws, hs, colours, rs, ns, dxs, dys, keywords;
};
BoxValues DefaultBoxValues(const EditRequest& request, const wxString& keyword);
// Reads the command at the cursor; false after a refusal box.
bool ReadBoxCommand(EditRequest& request, BoxValues& values);
// The keyword the choices write: DRAWC, or DRAWB with R and M.
wxString BoxKeyword(bool circle, bool rounded, bool multiple);
// Writes the command; on edit the operands are replaced where they stand, so
// the blanks, comments and line breaks between them stay.
void WriteBoxCommand(EditRequest& request, const BoxValues& read, const BoxValues& values, bool edit);

// ---- SHPATH
struct TextPathValues {
    wxString text;
    wxString baseline = "0.0", pathOffset = "0.0";
    wxString align = "0";  // a variable read is kept as its own entry
};
// Reads "text baseline path-offset align SHPATH"; doubtful operands in one
// warning box; false after a refusal box.
bool ReadTextPathCommand(EditRequest& request, const wxString& keyword, TextPathValues& values);
// The four entries of the Alignment list.
wxArrayString TextPathAlignEntries();
void WriteTextPathCommand(EditRequest& request, const TextPathValues& values, const wxString& stringOperand,
                          const wxString& keyword, bool edit);
