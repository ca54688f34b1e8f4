// The run dialog: RUN, RUNDD and RUNTIF with their file name and options.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <vector>

#include "JobBuilders.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "RunCommand.h"

namespace {

// The text up to the first blank is the operand itself. The dialog selects an entry and reads the
// choice back by that part, so a translation has to keep the digit and the blank after it.
const char* const kRunOptions[] = {"0  No Special Action", "1  Save/Restore Encapsulation",
                                   "2  Save/Restore + Basic ZORP/PS Interaction",
                                   "3  Save/Restore + Full  ZORP/PS Interaction"};

// A page or run option operand: a whole number or an integer variable.
bool IsCountOperand(EditRequest& r, const wxString& text) {
    long n = 0;
    return ParseWholeNumber(text, &n) || r.IsIntegerVariable(text);
}

}  // namespace

// Turns "a(b" into "a\(b" and "a)b" into "a\)b", while "a(b)" stays as it is. A typed "\(" is
// taken literally: the backslash is doubled and the parenthesis, having no partner, gets one of
// its own.
wxString EscapeStringBody(const wxString& text) {
    // Every backslash is doubled; parentheses without a partner are escaped.
    std::vector<size_t> open;  // positions in `out` of "(" not yet closed
    wxString out;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '\\') {
            out << "\\\\";
        } else if (c == '(') {
            // The position is taken in `out`, not in `text`, because doubled backslashes make the
            // two differ.
            open.push_back(out.length());
            out << c;
        } else if (c == ')') {
            if (open.empty()) {
                out << "\\)";
            } else {
                open.pop_back();
                out << c;
            }
        } else {
            out << c;
        }
    }
    // Goes from the last position to the first: each insertion shifts what follows it, so the
    // positions still to come remain right.
    for (auto it = open.rbegin(); it != open.rend(); ++it) out.insert(*it, "\\");
    return out;
}

// The first parenthesis must close at the very last character. "(a)(b)" begins and ends properly
// but closes at index 2 of 6 characters and is refused. In "(a\)" the end is escaped, so the
// string never closes.
bool IsOneStringOperand(const wxString& text) {
    if (!text.StartsWith("(") || !text.EndsWith(")")) return false;
    int depth = 0;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '\\') {
            ++i;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) return i + 1 == text.length();
        }
    }
    return false;
}

RunValues RunDefaults(const wxString& keyword) {
    RunValues v;
    // Every keyword other than RUN and RUNDD gets the last name; the remaining fields keep the
    // initial values of the struct.
    v.name = keyword == "RUN" ? "palrgb.ps" : keyword == "RUNDD" ? "decompdoc.tif" : "signa.tif";
    return v;
}

// Reads backwards from the keyword: first an option or page pair if there is one, then the name,
// and whatever is left becomes the prefix. `v` may be partly changed when false is returned.
bool ReadRunCommand(EditRequest& r, const wxString& keyword, RunValues& v) {
    wxString line = r.m_line;
    wxArrayString e;
    const int n = r.ParseCommandOperands(line, e, true);
    // The keyword and at least one operand are needed, so that the index n - 2 below exists.
    if (n < 2) {
        r.ShowParamsNotOnSameLineError(keyword);
        return false;
    }
    auto refuse = [&]() {
        r.ShowParamsError(keyword);
        return false;
    };
    // The last item is the keyword, so n - 2 is either the end of the name or an option behind it.
    int i = n - 2;
    const wxString before = e[size_t(i)];
    if (before == ")" || before == "]" || before == "}" || r.IsKnownVariable(before)) {
        // the name itself (a string, array, procedure or variable)
    } else if (before == "/ENDOFRUN" || before == "/ENDOFSET") {
        (before == "/ENDOFRUN" ? v.endOfRun : v.endOfSet) = true;
        --i;
    } else if (keyword == "RUNTIF") {
        // Pages must be counts: anything else is no page pair but a misread name.
        if (i < 1 || !IsCountOperand(r, before) || !IsCountOperand(r, e[size_t(i - 1)])) return refuse();
        // The stop page stands nearest to the keyword. For "(a.tif) 2 5 RUNTIF" i is 4 on the 5,
        // the start page 2 is at 3, and i then drops to 2, the closing parenthesis of the name.
        v.stopPage = before;
        v.startPage = e[size_t(i - 1)];
        v.pagePair = true;
        i -= 2;
    } else if (keyword == "RUN") {
        if (!IsCountOperand(r, before)) return refuse();
        v.runOption = before;
        --i;
    }
    // The options have used up the line: in "1 RUN" the 1 is read as the run option and no name
    // remains.
    if (i < 0) return refuse();

    const wxString at = e[size_t(i)];
    int lastBefore;
    if (at == ")") {
        if (i < 1) return refuse();
        // An empty string gives no content item, so its two parentheses are neighbours.
        if (e[size_t(i - 1)] == "(") {
            v.name.clear();  // an empty string
            lastBefore = i - 2;
        } else {
            v.name = e[size_t(i - 1)];
            lastBefore = i - 2;
            if (lastBefore >= 0 && e[size_t(lastBefore)] == "(") --lastBefore;
        }
        // Marks the content as already in PostScript form, so that writing it back does not escape
        // it a second time.
        v.nameIsString = true;
    } else if (at == "]" || at == "}") {
        const wxString open = at == "]" ? "[" : "{";
        wxString gathered;
        int j = i;
        // Collects items from right to left until the matching opening bracket, with a blank
        // between items but none inside string parentheses. The items { ( a.ps ) RUN } become "{
        // (a.ps) RUN }".
        for (; j >= 0; --j) {
            const wxString item = e[size_t(j)];
            if (item == "(") gathered.Trim(false);
            gathered.Prepend(item);
            if (item != ")" && j != 0) gathered.Prepend(" ");
            if (item == open) break;
        }
        // The line ran out before the opening bracket was found.
        if (j < 0) return refuse();
        v.name = gathered.Trim(false);
        lastBefore = j - 1;
    } else {
        v.name = at;
        lastBefore = i - 1;
    }
    v.prefix.clear();
    // `lastBefore` is the last item in front of the name, or negative when the name comes first.
    r.AppendStrings(lastBefore, v.prefix, e);
    return true;
}

// Decides between text that is already an operand and text that must become a string. The order of
// the tests matters: escaping comes last, so that arrays, procedures, variables and complete
// strings are not wrapped again.
wxString RunNameOperand(const wxString& typed, bool forceString) {
    wxString name = typed;
    name.Trim(true).Trim(false);
    // The content of a string read back is written as it stood.
    if (forceString) return "(" + name + ")";
    if (name.Contains("VAR") || name == "null" || name.StartsWith("[") || name.StartsWith("{")) return name;
    // A typed string stays; one missing closing parenthesis is added when
    // that makes one string.
    if (IsOneStringOperand(name)) return name;
    // "(a.ps" becomes "(a.ps)". If one more parenthesis does not make exactly one string, the text
    // falls through and is escaped as a whole.
    if (name.StartsWith("(") && IsOneStringOperand(name + ")")) return name + ")";
    return "(" + EscapeStringBody(name) + ")";
}

// Adds no blank after the prefix, which must therefore bring its own separator. An empty prefix
// with palrgb.ps and option 1 gives "(palrgb.ps) 1 RUN".
wxString WriteRunCommand(const wxString& keyword, const RunValues& v) {
    wxString text = v.prefix + RunNameOperand(v.name, v.nameIsString);
    if (keyword == "RUNDD") {
        // The two flags exclude each other in the written command, and /ENDOFRUN wins when both
        // are set.
        if (v.endOfRun)
            text << " /ENDOFRUN";
        else if (v.endOfSet)
            text << " /ENDOFSET";
    } else if (keyword == "RUNTIF") {
        if (v.pagePair) text << " " << v.startPage << " " << v.stopPage;
    } else if (keyword == "RUN") {
        // Option 0 is the default and is left out, as is an empty one.
        if (!v.runOption.empty() && !v.runOption.StartsWith("0")) text << " " << v.runOption;
    }
    return text + " " + keyword;
}

// True means that m_commandText holds the new command. A line that does not fit and a cancelled
// dialog both give false before that member is written.
bool ZORPRunCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool insert = action == 301;
    RunValues v = RunDefaults(keyword);
    if (!insert && !ReadRunCommand(menu, keyword, v)) return false;
    // Supplies the page values again when a page field is left empty.
    const RunValues opened = v;
    // A string read back is shown as the operand it is.
    const wxString shownName = v.nameIsString ? RunNameOperand(v.name, true) : v.name;

    int height = 260 + 2 * menu.m_extraHeight;
    // With an open project the caution note at the bottom is not created, so less height is
    // needed.
    if (menu.m_project) height -= 50;
    if (keyword == "RUNTIF") height += 20;
    const wxString title = wxString::Format(insert ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialog* dialog = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6212, title, wxDefaultPosition,
                                    wxSize(485 + 5 * menu.m_extraWidth, height));
    const MyDialogPtr owner(dialog);
    // The slots depend on the keyword: 0 is the name, 1 and 2 are the two flags for RUNDD or the
    // start and stop page for RUNTIF, 3 is the page pair box, and 1 is the option list for RUN.
    // The casts after the dialog rely on exactly this layout.
    JobDialogSlots& s = dialog->m_job;

    auto* nameLabel = new wxStaticText(dialog, 6399, keyword == "RUN" ? _("File Name") : _("Document Name"));
    auto* name = new MyTextCtrl(dialog, 6399, shownName);
    menu.PlaceControlBelow(dialog, dialog, wxTop, nameLabel, name, 45, 20, 0, 0, 80);
    auto* browse = new wxButton(dialog, keyword == "RUN" ? 6027 : 6024, _("Browse"));
    menu.PlaceControlBeside(dialog, name, wxRight, browse, 15, 0);
    dialog->m_rows.resource.fileFields[0] = name;
    s.controls[0] = name;
    wxWindow* last = name;

    if (keyword == "RUNDD") {
        auto* endOfRun = new wxCheckBox(dialog, 6007, _("Use /ENDOFRUN Flag"));
        endOfRun->SetValue(v.endOfRun);
        menu.PlaceControlBelow(dialog, name, wxBottom, nullptr, endOfRun, 45, 15, 0, 0, 80);
        auto* endOfSet = new wxCheckBox(dialog, 6008, _("Use /ENDOFSET Flag"));
        // A line read with one flag opens with one box checked; the condition gives /ENDOFRUN
        // precedence, as the writer does.
        endOfSet->SetValue(v.endOfSet && !v.endOfRun);
        menu.PlaceControlBelow(dialog, endOfRun, wxBottom, nullptr, endOfSet, 45, 10, 0, 0, 80);
        s.controls[1] = endOfRun;
        s.controls[2] = endOfSet;
        last = endOfSet;
    } else if (keyword == "RUNTIF") {
        auto* startLabel = new wxStaticText(dialog, 6399, _("Start Page"));
        auto* start = new MyTextCtrl(dialog, 6399, v.startPage, wxDefaultPosition, wxDefaultSize, 0, 273);
        menu.PlaceControlBelow(dialog, name, wxBottom, startLabel, start, 20, 15, 0, 0, 80);
        auto* pair = new wxCheckBox(dialog, 6009, _("Use StartPage/StopPage"));
        pair->SetValue(v.pagePair);
        menu.PlaceControlBeside(dialog, start, wxRight, pair, 40, 0);
        auto* stopLabel = new wxStaticText(dialog, 6399, _("Stop Page"));
        auto* stop = new MyTextCtrl(dialog, 6399, v.stopPage, wxDefaultPosition, wxDefaultSize, 0, 273);
        menu.PlaceControlBelow(dialog, start, wxBottom, stopLabel, stop, 20, 10, 0, 0, 80);
        // The page slots have to be filled before the handler is called below.
        dialog->m_page.pageFields[0] = start;
        dialog->m_page.pageFields[1] = stop;
        dialog->m_page.pageLabels[0] = startLabel;
        dialog->m_page.pageLabels[1] = stopLabel;
        s.controls[1] = start;
        s.controls[2] = stop;
        s.controls[3] = pair;
        last = stop;
        // SetValue sends no event in wxWidgets, so the handler of the check box is called by hand
        // to bring the page fields into line with the opening state.
        wxCommandEvent apply(wxEVT_CHECKBOX, 6009);
        apply.SetEventObject(pair);
        dialog->OnStartStopPageCheck(apply);
    } else {
        wxArrayString options;
        for (const char* o : kRunOptions) options.Add(wxGetTranslation(o));
        auto* optionLabel = new wxStaticText(dialog, 6399, _("Run Option"));
        // An option without an entry (a variable, another number) is offered as read.
        int selection = wxNOT_FOUND;
        for (size_t k = 0; k < options.size(); ++k)
            if (options[k].BeforeFirst(' ') == v.runOption) selection = int(k);
        // A value such as VAR1 matches no entry and is appended. It contains no blank, so
        // BeforeFirst later returns it whole.
        if (selection == wxNOT_FOUND) selection = int(options.Add(v.runOption));
        auto* list = new wxComboBox(dialog, 6399, options[size_t(selection)], wxDefaultPosition, wxDefaultSize, options,
                                    wxCB_READONLY);
        list->SetSelection(selection);
        menu.PlaceControlBelow(dialog, name, wxBottom, optionLabel, list, 60, 15, 0, 0, 80);
        s.controls[1] = list;
        last = list;
    }
    if (!menu.m_project) {
        static const char* const kCautions[] = {
            "Caution: ZORP or PostScript files must be in a directory path defined by the ZORP SETMPATH command.",
            "Caution: Documents must be in a directory path defined by the ZORP SETIPATH or SETFPATH (Pressline QXN "
            "only) commands.",
            "Caution: Documents must be in a directory path defined by the ZORP SETIPATH command."};
        const int k = keyword == "RUN" ? 0 : keyword == "RUNDD" ? 1 : 2;
        auto* caution = new wxStaticText(dialog, 6399, wxGetTranslation(kCautions[k]), wxDefaultPosition,
                                         wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
        auto* c = new wxLayoutConstraints;
        c->centreX.SameAs(dialog, wxCentreX);
        // `last` is the lowest control of the chosen keyword, so the note sits below whichever set
        // was created.
        c->centreY.Below(last, 60);
        c->width.PercentOf(dialog, wxWidth, 83);
        c->height.PercentOf(dialog, wxHeight, 22);
        caution->SetConstraints(c);
        auto* frame = new wxStaticBox(dialog, 6399, wxString());
        // A new object is needed, since the caution text owns the first one once it is set.
        c = new wxLayoutConstraints;
        c->centreX.SameAs(caution, wxCentreX);
        c->centreY.SameAs(caution, wxCentreY);  // encloses the note at any dialog height
        c->width.PercentOf(dialog, wxWidth, 90);
        c->height.PercentOf(dialog, wxHeight, 25);
        frame->SetConstraints(c);
    }
    dialog->SetAutoLayout(true);
    dialog->Layout();
    if (dialog->ShowModal() != 5100) return false;

    wxString typed = name->GetValue();
    typed.Trim(true).Trim(false);
    // Only a changed text replaces the name. An untouched string keeps its content and its flag
    // and is written back exactly as read, whereas new text goes through the quoting rules of
    // RunNameOperand.
    if (!typed.empty() && typed != shownName) {
        v.name = typed;
        v.nameIsString = false;
    }
    if (keyword == "RUNDD") {
        v.endOfRun = static_cast<wxCheckBox*>(s.controls[1])->GetValue();
        v.endOfSet = static_cast<wxCheckBox*>(s.controls[2])->GetValue();
    } else if (keyword == "RUNTIF") {
        v.pagePair = static_cast<wxCheckBox*>(s.controls[3])->GetValue();
        const wxString start = static_cast<MyTextCtrl*>(s.controls[1])->GetValue();
        const wxString stop = static_cast<MyTextCtrl*>(s.controls[2])->GetValue();
        // An emptied page field falls back to the opening value, so a page pair is never written
        // with a gap.
        v.startPage = start.empty() ? opened.startPage : start;
        v.stopPage = stop.empty() ? opened.stopPage : stop;
    } else {
        // Cuts "2  Save/Restore + ..." down to "2".
        v.runOption = static_cast<wxComboBox*>(s.controls[1])->GetValue().BeforeFirst(' ');
    }
    const wxString command = WriteRunCommand(keyword, v);
    menu.m_commandText = command;
    if (!insert) {
        const int spliceStart = menu.m_cursorPos - menu.m_column + menu.m_operandsColumn;
        menu.m_replaceStart = -1;
        // Old keyword position minus the new one. With the splice at 200, "(a.ps) RUN" is 10 long
        // and its keyword starts at 207; an old position of 209 gives 2.
        menu.m_lengthDelta = menu.m_keywordPos - (spliceStart + int(command.length()) - int(keyword.length()));
        // Appended only now, because the delta above counts the command alone.
        menu.m_commandText << menu.m_trailingText;
    }
    return true;
}
