// The layout parameter tables, block helpers and rows of controls.
#include "LayoutParams.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <cerrno>
#include <cstdlib>

#include "CommandText.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "text/ZORPPsprintf.h"

// The position in this table is the parameter index used for the block, the dialog slots and the
// check box ids. It must match LayoutParamIndex, and a new order would also upset the index ranges
// tested in GroupOf and ValidateDefineLayout.
const char* const LayoutParamNames[LayoutParamCount] = {
    "/PageWidth", "/PageHeight", "/LayoutMarks", "/MarkLength", "/MarkWidth", "/MarkOffset",
    "/TopBleed",  "/BottomBleed", "/LeftBleed",  "/RightBleed", "/HGutter",   "/VGutter",
    "/Across",    "/Down",        "/Rotate",     "/FillOrder"};

// Parallel to kFillOrderEnglish: entry 0 is "/RD" and "Right Down". A drop-down position is turned
// into a code by this index, so both tables must change together.
const char* const FillOrderCodes[LayoutFillOrderCount] = {"/RD", "/LD", "/RU", "/LU", "/DR", "/UR", "/DL", "/UL"};

namespace {

const char* const kFillOrderEnglish[LayoutFillOrderCount] = {"Right Down", "Left Down", "Right Up", "Left Up",
                                                             "Down Right", "Up Right",  "Down Left", "Up Left"};

const char* const kRotations[] = {"0", "90", "180", "270"};

// A whole base-10 integer (leading blanks and a sign allowed).
bool ReadWholeInteger(const wxString& text, long* value) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    if (bytes.length() == 0) return false;
    char* end = nullptr;
    errno = 0;
    *value = std::strtol(bytes.data(), &end, 10);
    // Three failures are told apart from a good number: overflow sets errno, text without digits
    // leaves end at the start, and leftover characters stop before the final zero. "90.0" fails at
    // the point.
    return errno == 0 && end != bytes.data() && *end == '\0';
}

// An accepted value keeps its text. Anything else becomes "0": for rotation, "45" is a whole
// number but not in the list, so it is replaced and the result is false.
bool CheckWholeInteger(EditRequest& request, int index, std::initializer_list<long> allowed) {
    long v = 0;
    if (ReadWholeInteger(request.m_layoutValues[index], &v))
        for (long a : allowed)
            if (v == a) return true;
    request.m_layoutValues[index] = "0";
    return false;
}

// The digit before the first blank is what GetLayoutParamValue writes to the command, so a
// translation must keep it in front.
wxString MarksChoice(int i) {
    static const char* const marks[] = {"0  no marks", "1  crop marks", "2  bleed marks", "3  both"};
    return wxGetTranslation(marks[i]);
}

}  // namespace

// An index outside the table gives an empty string. Because the names are kept, a name stored in
// the block still equals the one compared with it later.
wxString FillOrderName(int i) {
    static wxString names[LayoutFillOrderCount];
    static bool translated = false;
    if (!translated) {
        for (int k = 0; k < LayoutFillOrderCount; ++k) names[k] = wxGetTranslation(kFillOrderEnglish[k]);
        translated = true;
    }
    return i >= 0 && i < LayoutFillOrderCount ? names[i] : wxString();
}

int LayoutParamIndexOf(const wxString& name) {
    for (int i = 0; i < LayoutParamCount; ++i)
        if (name == LayoutParamNames[i]) return i;
    return -1;
}

void ResetLayoutParams(EditRequest& request) {
    for (int i = 0; i < LayoutParamCount; ++i) {
        request.m_layoutSet[i] = false;
        request.m_layoutValues[i] = "0";
    }
    request.m_layoutValues[LayoutAcross] = "1";
    request.m_layoutValues[LayoutDown] = "1";
    // The block holds the display name for the fill order, not the code. CreateLayoutParamControls
    // looks for that name when it selects the entry.
    request.m_layoutValues[LayoutFillOrder] = FillOrderName(0);
}

// Stores the text unchecked and overwrites an earlier value of the same name. The kind is kept as
// an int and turned back to unsigned by CheckValue.
bool SetLayoutParam(EditRequest& request, const wxString& name, const wxString& value, unsigned kind) {
    const int i = LayoutParamIndexOf(name);
    if (i < 0) return false;
    request.m_layoutSet[i] = true;
    request.m_layoutValues[i] = value;
    request.m_layoutPos[i] = int(kind);
    return true;
}

bool CheckLayoutMarksValue(EditRequest& request) { return CheckWholeInteger(request, LayoutMarks, {0, 1, 2, 3}); }

bool CheckLayoutRotateValue(EditRequest& request) {
    return CheckWholeInteger(request, LayoutRotate, {0, 90, 180, 270});
}

// Turns a code into its display name, "/LD" into "Left Down". It accepts codes only, so a second
// call on the converted value would fail and reset it to the first name.
bool CheckLayoutFillOrderValue(EditRequest& request) {
    wxString& value = request.m_layoutValues[LayoutFillOrder];
    for (int i = 0; i < LayoutFillOrderCount; ++i) {
        if (value == FillOrderCodes[i]) {
            value = FillOrderName(i);
            return true;
        }
    }
    value = FillOrderName(0);
    return false;
}

void CreateLayoutParamControls(MyMenu& menu, MyDialog* dialog, wxWindow* parent, wxWindow* sibling, wxEdge edge,
                               int offset) {
    PageDialogSlots& slots = dialog->m_page;
    const int parentWidth = parent->GetClientSize().x;
    int base = offset + 8;
    if (sibling && sibling != parent) {
        const wxRect r = sibling->GetRect();
        // GetBottom is the last row inside the rectangle, hence the 1. A sibling at top 10 with
        // height 50 ends at 59, and with offset 20 the rows start at 88.
        base += edge == wxBottom ? r.GetBottom() + 1 : r.GetTop();
    }
    const int boxWidth = parentWidth * 16 / 100;
    const int valueWidth = parentWidth * 25 / 100;
    // Each column keeps its own next top, because it grows by the real height of the controls
    // placed in it.
    int top[2] = {base, base};
    for (int i = 0; i < LayoutParamCount; ++i) {
        const int column = i < 8 ? 0 : 1;
        const int left = column == 0 ? 10 : parentWidth / 2;
        auto* box = new wxCheckBox(parent, LayoutCheckFirstId + i, LayoutParamNames[i]);
        const wxString& value = menu.m_layoutValues[i];
        wxWindow* control = nullptr;
        if (i == LayoutMarks || i == LayoutRotate || i == LayoutFillOrder) {
            auto* choice = new wxChoice(parent, 6399);
            // -1 means that no entry matches the value so far.
            int selected = -1;
            if (i == LayoutMarks) {
                for (int k = 0; k < 4; ++k) choice->Append(MarksChoice(k));
                long v = -1;
                // Compared as a number, since the entries carry a description after the digit.
                if (ReadWholeInteger(value, &v) && v >= 0 && v <= 3) selected = int(v);
            } else if (i == LayoutRotate) {
                for (int k = 0; k < 4; ++k) {
                    choice->Append(kRotations[k]);
                    if (value == kRotations[k]) selected = k;
                }
            } else {
                for (int k = 0; k < LayoutFillOrderCount; ++k) {
                    choice->Append(FillOrderName(k));
                    if (value == FillOrderName(k)) selected = k;
                }
            }
            // A value the list lacks (a variable, 90.0) is shown and written
            // back as it is.
            if (selected < 0 && i != LayoutFillOrder) selected = choice->Append(value);
            // After the line above only an unknown fill order can still be -1, and it falls back
            // to the first entry.
            choice->SetSelection(selected < 0 ? 0 : selected);
            control = choice;
        } else {
            const int kinds = (i == LayoutAcross || i == LayoutDown) ? 0x111 : 0x133;
            control = new MyTextCtrl(parent, 6399, value, wxDefaultPosition, wxDefaultSize, 0, kinds);
        }
        box->SetSize(left, top[column], boxWidth, -1);
        control->SetSize(left + boxWidth + 10, top[column], valueWidth, -1);
        top[column] = control->GetRect().GetBottom() + 1 + 8;
        // The value controls all share the id 6399, so later code reaches them through these slots
        // and not by id.
        slots.layoutCheck[i] = box;
        slots.layoutValueCtrl[i] = control;
    }
    // One handler serves the whole id range and finds the row from the event's id.
    dialog->Bind(
        wxEVT_CHECKBOX, [dialog](wxCommandEvent& event) { OnLayoutParamCheck(dialog, event.GetId()); },
        LayoutCheckFirstId, LayoutCheckLastId);
}

wxString GetLayoutParamValue(MyDialog* dialog, int index) {
    if (index < 0 || index >= LayoutParamCount) return "?";
    wxWindow* control = dialog->m_page.layoutValueCtrl[index];
    if (auto* choice = dynamic_cast<wxChoice*>(control)) {
        const int selection = choice->GetSelection();
        // Written by position and not by the shown text, so the command gets "/RD" in whatever
        // language the list is displayed.
        if (index == LayoutFillOrder)
            return selection >= 0 && selection < LayoutFillOrderCount ? wxString(FillOrderCodes[selection])
                                                                      : wxString(FillOrderCodes[0]);
        const wxString shown = choice->GetStringSelection();
        // "2  bleed marks" gives "2". An appended variable name without a blank is returned whole.
        return index == LayoutMarks ? shown.BeforeFirst(' ') : shown;
    }
    if (auto* field = dynamic_cast<MyTextCtrl*>(control)) return field->GetValue();
    return "?";
}

void OnLayoutParamCheck(MyDialog* dialog, int id) {
    const int i = id - LayoutCheckFirstId;
    if (i < 0 || i >= LayoutParamCount) return;
    wxCheckBox* box = dialog->m_page.layoutCheck[i];
    if (!box) return;
    // The box is checked again before the message appears, so the line after this block sees it
    // checked and leaves the value control enabled.
    if (dialog->GetId() == 6181 && (i == LayoutPageWidth || i == LayoutPageHeight) && !box->GetValue()) {
        box->SetValue(true);
        wxString message;
        psprintf(message, wxGetTranslation("The %s checkbox must always be checked."), box->GetLabel());
        ZivudEdezivMessageBox(message, _("Mandatory Parameter"), wxOK | wxICON_ERROR);
    }
    if (wxWindow* control = dialog->m_page.layoutValueCtrl[i]) control->Enable(box->GetValue());
}
