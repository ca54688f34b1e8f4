/*
 * Turns a rectangle drawn in the preview into a block of ZORP commands and writes it into a text
 * resource. GenerateAutoInsert collects the format-bar settings, the coordinate system at the
 * insertion point and the page geometry, and BuildAutoInsertBlock makes the text from those values
 * alone. The text is built with plain LF and converted to the target's line ends before the
 * keyword is located. Only then is it turned into the control's bytes, because the index has to
 * count characters of the Unicode text.
 */
#include "AutoInsert.h"

#include "IDEServices.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "text/ZORPByteString.h"
#include "keys/ZORPKeyCollections.h"
#include "keys/ZORPResourceKeys.h"
#include "ZORPServiceInterface.h"
#include "ui/ZORPTextCtrl.h"
#include "RHSUnits.h"

#include <wx/intl.h>

wxString FormatNumber(double value) {
    wxString text = wxString::FromCDouble(value, 3);
    while (text.length() > 1) {
        const wxChar last = text.Last();
        if (last == '0') {
            text.RemoveLast();
        } else {
            if (last == '.') text.RemoveLast();
            break;
        }
    }
    return text;
}

namespace {

// Expects bare LF in the input; text that already held CR LF would come out as CR CR LF with style
// 2.
wxString LineEnds(const wxString& text, int lineEndStyle) {
    if (lineEndStyle != 2 && lineEndStyle != 3) return text;
    wxString out = text;
    out.Replace("\n", lineEndStyle == 3 ? "\r" : "\r\n");
    return out;
}

// The background part of text, paragraph and chart blocks.
wxString BackgroundText(const AutoInsertSettings& s, bool colorChosen, const wxString& color) {
    // Underline wins over a chosen background and is drawn in the text colour. Without a colour
    // nothing is written, even when a background is set.
    if (s.underline) {
        if (!colorChosen) return wxString();
        return wxString::Format("  /_IDEBAT [ %s .06 0 2 0 0 0 2 -.20 1 0 0 0 ] SETBAT\n  /_IDEBAT SETTXB\n",
                                color);
    }
    // The settings come without their slash, so it is put back here.
    if (!s.background.empty()) return wxString::Format("/%s SETTXB\n", s.background);
    return wxString();
}

}  // namespace

AutoInsertBlock BuildAutoInsertBlock(int mode, const wxRect& rect, const AutoInsertSettings& s,
                                     const AutoInsertPlacement& p, int lineEndStyle) {
    using namespace zorprhs;
    // Both markers begin with a percent sign. They must stay arguments of Format and not become
    // part of its format string, where the sign would start a conversion.
    const wxString begin =
        _("%#TESK+: Begin Moro Designer AutoInsert section.  Do not manually edit the following ZORP code!");
    const wxString end = _("%#TESK-: End Moro Designer AutoInsert section.");
    const wxString sample = _("sample text");

    // The combo's empty choice is a translated string, so the comparison has to use the same
    // translation.
    const bool colorChosen = s.color != _("(none)");
    // This replacement also reaches the underline background, which is written in the same colour.
    const wxString color = s.gradientColor ? wxString("BLACK") : s.color;
    const wxString colorLine = colorChosen ? wxString::Format("  %s SETTXC\n", color) : wxString();
    const wxString background = BackgroundText(s, colorChosen, color);

    const ZORP_UNIT unit = static_cast<ZORP_UNIT>(p.unit);
    const ZORP_ORIGIN origin = static_cast<ZORP_ORIGIN>(p.origin);
    const RealRect r1 = LRtoVR(rect, unit, static_cast<ZORP_ORIENTATION>(p.orientation), origin,
                               p.upright ? ZORP_ROTATION_NONE : ZORP_ROTATION_QUARTER, p.pageWidth,
                               p.pageHeight, p.zoom, p.formShiftX, p.formShiftY);
    // The origin-swapped rectangle places and sizes the DRAWBAR block; the other tools use r1.
    const RealRect r2 = VROriginSwap(r1, origin);
    const wxString x = FormatNumber(r1.x), y = FormatNumber(r1.y);

    // A size of 0 or less (or no number) has no spacing: the SETLSP line is left out.
    double size = 0.0;
    const bool haveSize = s.size.ToCDouble(&size) && size > 0.0;
    // Line spacing is the size plus 2, divided by the unit factor: size 10 gives 12 where the
    // factor is 1 and 0.167 where it is 72.
    const wxString fontLines =
        wxString::Format("  /%s %s SETFONT\n", s.font, s.size) +
        (haveSize ? wxString::Format("  %s SETLSP\n", FormatNumber((size + 2.0) / UnitTypeToUnitFactor(unit)))
                  : wxString());

    AutoInsertBlock block;
    wxString text;
    switch (mode) {
    case IDE_TOOLMODE_ITEXT:
    case IDE_TOOLMODE_IPARA: {
        text = wxString::Format("\n%s\n%s %s MOVETO\n{\n", begin, x, y) + fontLines + colorLine + background;
        if (mode == IDE_TOOLMODE_ITEXT) {
            text += wxString::Format("  (%s) 0 SHP\n} BCALL\n%s\n", sample, end);
        } else {
            // The paragraph width goes out as a whole number, so a very narrow rectangle can round
            // to 0; it is raised to 1.
            long width = zorprhs::round(r1.width);
            if (width == 0) width = 1;
            text += wxString::Format("  (%s) %ld 0 SHP\n} BCALL\n%s\n", sample, width, end);
        }
        block.keyword = "SHP";
        break;
    }
    case IDE_TOOLMODE_IIMG:
        // An image block takes the colour line but neither font nor background.
        text = wxString::Format("\n%s\n%s %s MOVETO\n{\n", begin, x, y) + colorLine +
               wxString::Format("  ( ) 1 0 ICALL\n} BCALL\n%s\n", end);
        block.keyword = "ICALL";
        block.zivudEdeziv = true;
        break;
    case IDE_TOOLMODE_ISEG:
        // The segment and box commands are single lines without the begin and end markers.
        text = wxString::Format("%s %s MOVETO ( ) SCALL\n", x, y);
        block.keyword = "SCALL";
        block.zivudEdeziv = true;
        break;
    case IDE_TOOLMODE_IBOX:
        text = wxString::Format("%s %s %s %s %s DRAWB\n", x, y, FormatNumber(r1.width), FormatNumber(r1.height),
                                s.boxKey);
        block.keyword = "DRAWB";
        break;
    case IDE_TOOLMODE_IDDG:
        text = wxString::Format("\n%s\n%s %s MOVETO\n{\n", begin, FormatNumber(r2.x), FormatNumber(r2.y)) +
               fontLines + colorLine + background +
               wxString::Format("  [ (FF) 100 (US$) 250 (DM) 150 ] %s %s DRAWBAR\n} BCALL\n%s\n",
                                FormatNumber(r2.width), FormatNumber(r2.height), end);
        block.keyword = "DRAWBAR";
        break;
    // A mode without a case gives an empty text and keyword, with index 0.
    default:
        break;
    }
    // Line ends must be final before the search below: with CR LF, each line break ahead of the
    // keyword moves it one character further.
    block.text = LineEnds(text, lineEndStyle);
    // The control counts characters, so the index is taken in the Unicode text.
    if (!block.keyword.empty()) {
        const int at = block.text.Find(block.keyword);
        block.keywordIndex = at == wxNOT_FOUND ? 0 : at;
    } else {
        block.keywordIndex = 0;
    }
    return block;
}

// Does nothing without a target, a job layer or its service. Otherwise it fills the two input
// structures, builds the block and inserts it.
void GenerateAutoInsert(ZORPResource* target, int mode, int mouseX, int mouseY, int x, int y, int width,
                        int height) {
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    if (!target || !layer) return;
    ZORPServiceInterface* service = layer->GetServiceInterface();
    if (!service) return;

    AutoInsertSettings s;
    IDEFrame().GetCurrentFontAndGraphicsSettings(s.font, s.size, s.color, s.background, s.boxKey, s.underline);
    // The key collection is searched by name with the slash, which the format bar has removed. A
    // colour that is not found counts as no gradient and is written under its own name.
    if (s.color != _("(none)")) {
        ColorKeyCollection colors(ZORPIDE().config, ZORPIDE().renderClient);
        ColorKey key;
        const wxString name = s.color.StartsWith("/") ? s.color : "/" + s.color;
        s.gradientColor = colors.GetColorKey(name, &key) && key.IsGradientFillColor();
    }

    AutoInsertPlacement p;
    target->GetUniOriOrgAtAutoInsertionPoint(&p.unit, &p.orientation, &p.origin);
    target->GetFormShiftAtAutoInsertionPoint(&p.formShiftX, &p.formShiftY);
    p.upright = service->IsUpright();
    p.pageWidth = service->GetPageWidth();
    p.pageHeight = service->GetPageHeight();
    p.zoom = service->GetZoom();

    ZORPTextCtrl* ctrl = target->GetTextCtrl();
    // Style 1 leaves the LF line ends as they are when the target has no control.
    const int lineEnds = ctrl ? ctrl->GetLineEndStyle() : 1;
    const AutoInsertBlock block = BuildAutoInsertBlock(mode, wxRect(x, y, width, height), s, p, lineEnds);

    // The control holds bytes in its code page; the index stays in characters.
    const wxString bytes = ctrl ? ZORPTextToBytes(block.text, ctrl->GetCodePage()) : block.text;
    // The two marks must stay paired around the insertion, so no return may be added between them.
    layer->MarkBeginAllTextResources();
    target->AutoInsert(bytes, block.keywordIndex, wxPoint(mouseX, mouseY), block.zivudEdeziv);
    layer->MarkEndAllTextResources();
}
