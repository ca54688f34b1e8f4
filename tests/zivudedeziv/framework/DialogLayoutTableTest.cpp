// Every command dialog the command menu inserts, and the same dialogs opened
// to edit the command they wrote, shown and measured, in the normal and in
// the large-font mode: no control overlaps another or leaves its parent, every
// field, list and label is wide enough for its text, no toolkit warning.
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include <set>

#include "LayoutTable.h"
#include "ModalAnswerer.h"
#include "core/PopupSeam.h"
#include "SmedTestSupport.h"
#include "core/ZivudEdeziv.h"

namespace {

class DialogLayoutTableTest : public SmedTest {
protected:
    void SetUp() override {
        SmedTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "layout", wxDefaultPosition, wxSize(800, 600));
    }
    void TearDown() override {
        SetPopupMenuSeam(nullptr);
        editor.reset();
        frame->Destroy();
        SmedTest::TearDown();
    }
    // The command menu's ids, each of which opens a command's dialog.
    static std::vector<int> MenuIds() {
        std::vector<int> ids;
        for (int id = 101; id <= 233; ++id) ids.push_back(id);
        ids.push_back(244);
        return ids;
    }

    // One edit request (mode 0: the command menu chose id; mode 1: edit the
    // command at the cursor). Every command dialog it opens is shown, measured
    // and answered with `answer`; message boxes are answered No. The request's
    // result; `text` becomes the new text when there is one.
    int RunMeasured(int id, int mode, wxString& text, int cursor, int answer, bool measure = true) {
        SetPopupMenuSeam([id](wxWindow*, wxMenu*, const wxPoint&) { return id; });
        zorptest::ModalAnswerer::Get().Reset();
        for (int i = 0; i < 4; ++i)
            zorptest::ModalAnswerer::Get().Expect([this, answer, measure](wxDialog* dialog) {
                if (dynamic_cast<wxMessageDialogBase*>(dialog)) return int(wxID_NO);
                titles.push_back(dialog->GetTitle());
                if (!measure) return answer;
                zorptest::MeasureShown(dialog);
                dialog->Hide();
                return answer;
            });
        wxString result, source = text, system = source, kind = "mis", sample, info = "rpeinfo -1 -1\n";
        const int at = editor->Edit(1, 0, 1252, &result, 10, 10, 0, 0, &kind, cursor, &source, &sample, &info,
                                    &system, nullptr, mode);
        zorptest::ModalAnswerer::Get().Reset();
        if (at >= 0 && !result.empty()) text = result;
        return at;
    }

    // Every inserted command's dialog measured; with edits, each command
    // written by a dialog (once per dialog) is opened again to be edited, and
    // only that edit is measured.
    void MeasureAll(bool edits) {
        editor.reset(ZivudEdezivFactory().Create(nullptr, nullptr, config.get(), frame));
        zorptest::ToolkitMessages captured(home.Root().Join("stderr.txt"));
        size_t inserted = 0, edited = 0;
        std::set<wxString> written;  // the insert dialogs whose command was edited
        for (int id : MenuIds()) {
            SCOPED_TRACE(testing::Message() << "menu id " << id);
            titles.clear();
            wxString text = "A\nB\n";
            const int at = RunMeasured(id, 0, text, 2, edits ? int(wxID_OK) : int(wxID_CANCEL), !edits);
            inserted += titles.size();
            if (!edits || at < 0 || text == "A\nB\n" || titles.empty()) continue;
            if (!written.insert(titles.front()).second) continue;
            // The command ends just before the cursor the insertion left.
            titles.clear();
            for (int back = 1; back <= 3 && titles.empty() && at - back > 2; ++back) {
                wxString again = text;
                RunMeasured(id, 1, again, at - back, wxID_CANCEL);
            }
            for (const wxString& title : titles) edited += title.StartsWith("Edit") ? 1 : 0;
        }
        EXPECT_GT(inserted, 100u);
        if (edits) {
            EXPECT_GT(edited, 20u);
        }
        // No dialog made the toolkit lay a widget out at a negative size.
        zorptest::ExpectNoToolkitMessages(captured.Restore());
    }

    std::unique_ptr<ZivudEdeziv> editor;
    wxFrame* frame = nullptr;
    std::vector<wxString> titles;  // of the dialogs opened by the last request
};

}  // namespace

TEST_F(DialogLayoutTableTest, EveryInsertedCommandsDialogFitsItsControls) { MeasureAll(false); }

TEST_F(DialogLayoutTableTest, EveryEditDialogFitsItsControls) { MeasureAll(true); }

// The command menu's large-font mode (a parent window whose characters are
// 16 pixels high or more): the dialogs are made larger for it.
TEST_F(DialogLayoutTableTest, EveryDialogFitsItsControlsInLargeFontMode) {
    frame->SetFont(wxFont(wxFontInfo(15)));
    ASSERT_GE(frame->GetCharHeight(), 16) << "no large font for the command menu";
    MeasureAll(false);
}
