#include "BenchDialogEdit.h"

#include "core/MyMenu.h"
#include "core/TextRightClickHandler.h"
#include "ZORPTextCtrlEventHandlerImpl.h"
#include "ZORPTextCtrlFactory_MSW.h"
#include "core/ZivudEdeziv.h"
#include "drawing/DrawingCommands.h"
#include "job/OneValueCommand.h"

#include <wx/confbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The clock's starting point is arbitrary, so only differences between two calls mean anything.
double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Needs at least one sample, so the row functions must be called with runs of 1 or more.
double MedianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times of one edit: the text's bytes as the IDE reads them for the
// component, the component's call, then the control's update.
struct EditTimes {
    // Milliseconds. Steps that are not reached keep their 0, and edited stays false.
    double source = 0, component = 0, control = 0;
    wxString text;  // what the control holds afterwards
    bool edited = false;
};

// Loads the file anew in each call, so every edit starts from the same text and nothing carries
// over between the variants. With range set, EditRange's change is spliced in; otherwise Edit's
// whole text is set.
EditTimes RunEdit(wxWindow* parent, wxConfigBase* config, ZivudEdeziv& editor, const wxString& path, bool range) {
    ZORPTextCtrlFactory_MSW factory;
    std::unique_ptr<ZORPTextCtrl> ctrl(
        factory.Create(nullptr, nullptr, nullptr, config, parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0));
    ctrl->LoadFile(path);
    // The caret in the SETLFI in the middle of the job, as a right-click puts it.
    const long caret = ctrl->FindText("10 SETLFI", 0, true, false, false) + 4;
    long column = 0, line = 0;
    ctrl->PositionToXY(caret, &column, &line);
    ctrl->SetInsertionPoint(caret);
    // Scrolls the command to about ten lines below the top, so the update happens with the view in
    // the middle of the text.
    ctrl->SetFirstVisibleLineNumber(int(line) - 10);
    EditTimes times;
    // What a right-click reads before the component is called (EditAt).
    double t = NowMs();
    // Stays alive until the change is applied, because the splice works against the text as it was
    // read here.
    const ZORPZivudEdezivText source(*ctrl);
    const bool fits = ZORPTextFitsZivudEdeziv(*ctrl, source.textWithCodes);
    times.source = NowMs() - t;
    if (!fits) return times;
    // The component gets pointers to non-const strings, so it is given copies and source keeps the
    // text as read. The copying falls between the two timings.
    wxString text = source.text, system = source.textWithCodes;
    wxString type = "mis", sample, info = "rpeinfo -1 -1\n";
    const int eol = ctrl->GetLineEndStyle(), encoding = ctrl->GetCharEncoding(), codePage = source.codePage;
    t = NowMs();
    if (range) {
        ZivudEdezivChange change;
        const int result = editor.EditRange(eol, encoding, codePage, &change, 0, 0, 0, 0, &type, int(caret), &text,
                                            &sample, &info, &system, nullptr, 1);
        times.component = NowMs() - t;
        t = NowMs();
        if (result >= 0) ZORPApplyZivudEdezivChange(*ctrl, source, change, result);
        times.edited = result >= 0;
    } else {
        wxString whole;
        const int top = ctrl->GetFirstVisibleLineNumber();
        const int result = editor.Edit(eol, encoding, codePage, &whole, 0, 0, 0, 0, &type, int(caret), &text,
                                       &sample, &info, &system, nullptr, 1);
        times.component = NowMs() - t;
        t = NowMs();
        // A negative result means no edit and leaves the control untouched. Otherwise it is the
        // new caret position, and the first visible line noted before is set again after the whole
        // text was exchanged.
        if (result >= 0) {
            ctrl->SetValue(whole, false);
            ctrl->SetInsertionPoint(result);
            ctrl->SetFirstVisibleLineNumber(top);
        }
        times.edited = result >= 0;
    }
    times.control = NowMs() - t;
    // Read after the clock has stopped, since it serves just the comparison of the variants.
    times.text = ctrl->GetValue(false, false);
    return times;
}

}  // namespace

bool RunDialogEditRow(wxWindow* parent, wxConfigBase* config, const wxString& path, const char* jobName, int runs) {
    // The dialog's OK: the command with new operands, over the caret's line.
    MyMenu::SetBuilderStandIn([](MyMenu& r, const MyMenu::BuilderCall&) {
        r.m_commandText = "20 SETLFI";
        // Going back by the column gives the start of the caret's line: cursor 1004 in column 4
        // gives 1000.
        r.m_replaceStart = r.m_cursorPos - r.m_column;
        return true;
    });
    // No render program for samples: the dialog is stood in for.
    TextRightClickHandler::SetRenderClientMaker(nullptr);
    std::unique_ptr<ZivudEdeziv> editor(ZivudEdezivFactory().Create(nullptr, nullptr, config, parent));
    // The first edit of a process builds the component's name lists: not timed.
    RunEdit(parent, config, *editor, path, false);
    std::vector<double> ours[3], whole[3];
    bool same = true;
    for (int r = 0; r < runs; ++r) {
        const EditTimes a = RunEdit(parent, config, *editor, path, true);
        const EditTimes b = RunEdit(parent, config, *editor, path, false);
        // Index 0 is the component's call, 1 the control's update, 2 the reading of the text; the
        // same order holds for whole.
        ours[0].push_back(a.component);
        ours[1].push_back(a.control);
        ours[2].push_back(a.source);
        whole[0].push_back(b.component);
        whole[1].push_back(b.control);
        whole[2].push_back(b.source);
        // One failed edit or one differing text in any run makes the result false for good.
        same = same && a.edited && b.edited && a.text == b.text;
    }
    MyMenu::SetBuilderStandIn(nullptr);
    const double oc = MedianOf(ours[0]), ot = MedianOf(ours[1]), os = MedianOf(ours[2]);
    const double wc = MedianOf(whole[0]), wt = MedianOf(whole[1]), ws = MedianOf(whole[2]);
    // The first row adds up the medians of the three parts, so it equals the sum of the rows below
    // it but need not equal the median of the runs' totals.
    const struct {
        const char* name;
        double ours, whole;
    } rows[] = {{"dialog edit splice, 5 MB job", os + oc + ot, ws + wc + wt},
                {"  the text's bytes", os, ws},
                {"  the component's call", oc, wc},
                {"  the text control", ot, wt}};
    for (const auto& row : rows)
        std::printf("%-10s %-30s %12.3f %14.3f %10.2f\n", jobName, row.name, row.ours, row.whole,
                    row.whole > 0 ? row.ours / row.whole : 0.0);
    if (!same) std::printf("%-10s dialog edit splice: no edit, or the two paths left different texts\n", jobName);
    return same;
}

namespace {

// The one-value dialog's reading and writing (ZORPOneValueCmd without its
// window): the operands read back from the keyword, the rest of the line,
// the command written with a new value. `wholeText` reads as if no part of
// the text were known, lexing all of it as the reading did before.
bool ReadAndWriteOneValue(MyMenu& r, bool wholeText, double& readingMs) {
    OneValueEntry entry;
    if (!FindOneValueEntry(r.m_oneValueCommands, "SETLFI", entry)) return false;
    if (wholeText) r.m_scanTo = 0;
    const double t = NowMs();
    OneValueValues v = OneValueDefaults(entry, r.m_dbSeparator);
    // Starts at the keyword and is moved by the reading to where the operands begin. For "10
    // SETLFI" that is three characters earlier, so the old 10 is replaced together with the
    // keyword.
    int start = r.m_keywordPos;
    if (!ReadOneValueOperands(r, r.m_text, r.m_keywordPos, entry, v, &start, true)) return false;
    r.m_replaceStart = start;
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    // The time ends here, so writing the new command is not part of the reading row.
    readingMs = NowMs() - t;
    v.value1 = "20";
    r.m_commandText = WriteOneValueCommand(entry, v);
    // Must come before the trailing text is appended, as the cursor's place is worked out from the
    // new command alone.
    SetCommandCursorBackOff(r, r.m_replaceStart, r.m_commandText);
    r.m_commandText << r.m_trailingText;
    return true;
}

}  // namespace

bool RunOneValueReadingRow(wxWindow* parent, wxConfigBase* config, const wxString& path, const char* jobName,
                           int runs) {
    bool wholeText = false;
    double reading = 0;
    MyMenu::SetBuilderStandIn([&](MyMenu& r, const MyMenu::BuilderCall&) {
        return ReadAndWriteOneValue(r, wholeText, reading);
    });
    TextRightClickHandler::SetRenderClientMaker(nullptr);
    std::unique_ptr<ZivudEdeziv> editor(ZivudEdezivFactory().Create(nullptr, nullptr, config, parent));
    // An untimed first edit, so one-time setup in the component does not land in the first sample.
    RunEdit(parent, config, *editor, path, true);
    std::vector<double> ours[2], whole[2];
    bool same = true;
    for (int r = 0; r < runs; ++r) {
        wholeText = false;
        const EditTimes a = RunEdit(parent, config, *editor, path, true);
        ours[0].push_back(a.source + a.component + a.control);
        // Has to be taken before the next RunEdit, which overwrites the variable.
        ours[1].push_back(reading);
        wholeText = true;
        const EditTimes b = RunEdit(parent, config, *editor, path, true);
        whole[0].push_back(b.source + b.component + b.control);
        whole[1].push_back(reading);
        // Equal texts alone could both be wrong, so the new command must also stand at the start
        // of a line. The job has 10 there, which makes the 20 a sign of the edit.
        same = same && a.edited && b.edited && a.text == b.text && a.text.Contains("\n20 SETLFI");
    }
    MyMenu::SetBuilderStandIn(nullptr);
    // Here the totals are summed per run and the median is taken afterwards, unlike in the row
    // above.
    const double o = MedianOf(ours[0]), orr = MedianOf(ours[1]), w = MedianOf(whole[0]), wr = MedianOf(whole[1]);
    std::printf("%-10s %-30s %12.3f %14.3f %10.2f\n", jobName, "one-value dialog edit, 5 MB", o, w, w > 0 ? o / w : 0.0);
    std::printf("%-10s %-30s %12.3f %14.3f %10.2f\n", jobName, "  the operand reading", orr, wr, wr > 0 ? orr / wr : 0.0);
    if (!same) std::printf("%-10s one-value dialog edit: no edit, or the two readings left different texts\n", jobName);
    return same;
}
