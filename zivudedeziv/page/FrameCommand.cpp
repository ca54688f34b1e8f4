/*
 * Reads the four operands of a frame, margin or shift command and writes them back. The reader
 * starts from the keyword's defaults and overwrites them from right to left, so a command with too
 * few operands keeps defaults on the left. For SETFRAME the third operand is then split into a
 * colour and a pattern, which FrameColorOperand joins again before the command is written.
 */
#include "FrameCommand.h"

#include <wx/intl.h>

#include "ColorHelpers.h"
#include "EditRequest.h"
#include "PageTokens.h"

FrameValues DefaultFrameValues(const wxString& keyword) {
    FrameValues v;
    if (keyword == "SETFRAME") {
        const char* defaults[] = {"2", "10", "BLACK", "5"};
        for (int i = 0; i < 4; ++i) v.ops[i] = defaults[i];
        v.color = "BLACK";
    } else {
        for (wxString& op : v.ops) op = keyword == "SHIFT" ? "0" : "100";
    }
    return v;
}

namespace {

wxString WithoutSlash(const wxString& name) { return name.StartsWith("/") ? name.Mid(1) : name; }

// The bracketed colour operand that ends at `last` ("]"), as '[BLACK FS1]'.
wxString CollectColorArray(PageTokens& tokens, const ZORPToken& last, int* start) {
    wxString text = last.GetLexeme();
    int depth = 1;
    ZORPToken t;
    while (depth > 0 && tokens.Previous(t)) {
        *start = int(t.GetStartPos());
        const wxString lexeme = t.GetLexeme();
        if (lexeme == "]") {
            ++depth;
            text = lexeme + text;
        } else if (lexeme == "[") {
            --depth;
            // Each token was put in with a blank before it, so the blank after the opening bracket
            // has to go: " BLACK FS1]" ends as "[BLACK FS1]".
            text.Trim(false);
            text = lexeme + text;
        } else {
            text = " " + lexeme + text;
        }
    }
    return text;
}

void ReadFrameColor(EditRequest& request, FrameValues& v) {
    unsigned flags = 0;
    GetTextFlowQualifier(request, v.ops[2], v.color, v.pattern, flags);
    v.color = WithoutSlash(v.color);
    v.pattern = WithoutSlash(v.pattern);
    const wxString caption = _("Error in Parameters");
    if (flags & ColorFlagTextOnPath)
        request.ShowMessage(_("The TPATH qualifier is not valid for this command and will be ignored."), caption,
                            wxOK | wxICON_EXCLAMATION);
    // A pattern standing alone arrives in the colour, so it is moved over. This test comes first,
    // which keeps a pattern from being judged as a gradient or GEP key.
    if (request.IsPatternSpec(v.color)) {
        v.pattern = v.color;
        v.color = NoColorName();
    } else if (v.color != NoColorName() && IsGradientColor(request, v.color)) {
        v.color = NoColorName();
        request.ShowMessage(_("A gradient color cannot be specified for this command. The color will be ignored."),
                            caption, wxOK | wxICON_EXCLAMATION);
    } else if ((flags & ColorFlagGEPKey) || request.IsGEPName(v.color)) {
        v.color = NoColorName();
        request.ShowMessage(_("A GEP key cannot be specified for this command. The color will be ignored."), caption,
                            wxOK | wxICON_EXCLAMATION);
    }
}

}  // namespace

bool ReadFrameCommand(EditRequest& request, const wxString& keyword, FrameValues& v) {
    v = DefaultFrameValues(keyword);
    if (keyword == "SETFRAME") v.pattern = NoPatternName();
    const bool frame = keyword == "SETFRAME";
    PageTokens tokens(request);
    ZORPToken t;
    for (int i = 3; i >= 0; --i) {
        if (!tokens.Previous(t)) break;
        v.replaceStart = int(t.GetStartPos());
        v.ops[i] = t.GetLexeme();
        // A bracketed colour spans several tokens but fills one slot. In 2 10 [BLACK FS1] 5
        // SETFRAME, all of it is taken here, so the next step reads 10.
        if (frame && i == 2 && v.ops[i] == "]") v.ops[i] = CollectColorArray(tokens, t, &v.replaceStart);
    }
    if (frame) ReadFrameColor(request, v);
    for (int i = 3; i >= 0; --i) {
        if (frame && i == 2) continue;
        double number = 0;
        if (!request.CheckNumberValue(v.ops[i], &number, wxString())) return false;
    }
    return true;
}

wxString FrameColorOperand(const wxString& color, const wxString& pattern) {
    // With neither chosen, this test wins and the no-colour name is returned.
    if (pattern == NoPatternName()) return color;
    if (color == NoColorName()) return pattern;
    return "[" + color + " " + pattern + "]";
}

wxString WriteFrameCommand(const wxString& keyword, const wxString written[4], const FrameValues& opened) {
    wxString command;
    for (int i = 0; i < 4; ++i) {
        wxString value = written[i];
        // The colour name stands in because ops[2] may still hold a gradient or key that the
        // reader dropped.
        if (value.empty()) value = (i == 2 && keyword == "SETFRAME") ? opened.color : opened.ops[i];
        command << value << " ";
    }
    return command + keyword;
}
