// Every command dialog the command menu inserts, shown and measured: no
// control overlaps another or leaves its parent, and every field, list and
// label is wide enough for its text.
#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

#include "LayoutCheck.h"
#include "ModalAnswerer.h"
#include "PopupSeam.h"
#include "SmedTestSupport.h"
#include "ZivudEdeziv.h"

namespace {

// The dialog and every panel inside it (the shown notebook page included).
void CheckLayoutDeep(wxWindow* window) {
    const bool scrolled = dynamic_cast<wxScrollHelper*>(window) != nullptr;
    zorptest::CheckLayout(window, !scrolled, true, !scrolled);
    for (wxWindow* child : window->GetChildren())
        if (child->IsShown() && !child->IsTopLevel() &&
            (dynamic_cast<wxPanel*>(child) || dynamic_cast<wxBookCtrlBase*>(child) ||
             dynamic_cast<wxStaticBox*>(child)))
            CheckLayoutDeep(child);
}

// Standard error of this process written to a file while it lives; the
// toolkit's warnings about widgets laid out at negative sizes end up there.
class DialogLayoutStderr {
public:
    explicit DialogLayoutStderr(const std::string& path) : m_path(path) {
        fflush(stderr);
        m_saved = dup(2);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (file >= 0) {
            dup2(file, 2);
            close(file);
        }
    }
    ~DialogLayoutStderr() { Restore(); }
    // Restores standard error; the lines written meanwhile.
    std::vector<std::string> Restore() {
        if (m_saved >= 0) {
            fflush(stderr);
            dup2(m_saved, 2);
            close(m_saved);
            m_saved = -1;
        }
        std::vector<std::string> lines;
        std::istringstream text(zorptest::ReadFile(m_path));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

private:
    std::string m_path;
    int m_saved = -1;
};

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
    std::unique_ptr<ZivudEdeziv> editor;
    wxFrame* frame = nullptr;
};

}  // namespace

TEST_F(DialogLayoutTableTest, EveryInsertedCommandsDialogFitsItsControls) {
    editor.reset(ZivudEdezivFactory().Create(nullptr, nullptr, config.get(), frame));
    DialogLayoutStderr captured(home.Root().Join("stderr.txt"));
    int measured = 0;
    std::vector<int> ids;
    for (int id = 101; id <= 233; ++id) ids.push_back(id);
    ids.push_back(244);
    for (int id : ids) {
        SCOPED_TRACE(testing::Message() << "menu id " << id);
        SetPopupMenuSeam([id](wxWindow*, wxMenu*, const wxPoint&) { return id; });
        zorptest::ModalAnswerer::Get().Reset();
        // The command's dialog, and whatever it opens on the way (a choice, a
        // message), each answered without keeping anything.
        for (int i = 0; i < 4; ++i)
            zorptest::ModalAnswerer::Get().Expect([&](wxDialog* dialog) {
                if (dynamic_cast<wxMessageDialogBase*>(dialog)) return int(wxID_NO);
                dialog->Show();
                zorptest::Yield();
                wxTheApp->ProcessPendingEvents();  // the widening queued by ShowModal
                SCOPED_TRACE(testing::Message() << "dialog '" << dialog->GetTitle() << "'");
                CheckLayoutDeep(dialog);
                dialog->Hide();
                ++measured;
                return int(wxID_CANCEL);
            });
        wxString result, source = "A\nB\n", system = source, kind = "mis", sample, info = "rpeinfo -1 -1\n";
        editor->Edit(1, 0, 1252, &result, 10, 10, 0, 0, &kind, 2, &source, &sample, &info, &system, nullptr, 0);
        zorptest::ModalAnswerer::Get().Reset();
    }
    EXPECT_GT(measured, 100);
    // No dialog made the toolkit lay a widget out at a negative size.
    for (const std::string& line : captured.Restore()) {
        EXPECT_EQ(line.find("Gtk-CRITICAL"), std::string::npos) << line;
        EXPECT_EQ(line.find("Gtk-WARNING"), std::string::npos) << line;
        EXPECT_EQ(line.find("GLib-GObject-CRITICAL"), std::string::npos) << line;
    }
}
