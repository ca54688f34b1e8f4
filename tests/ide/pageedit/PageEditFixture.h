// The zorpide application in-process over a small resource library (fonts,
// colour, GEP and background keys, two colour lists) and a page layout that
// records what the main window asks of it.
#pragma once

#include "AppFixture.h"
#include "tools/FormatToolBar.h"
#include "IDEServices.h"
#include "config/QRNConfig.h"
#include "RHS.h"

#include <wx/combobox.h>

#include <string>
#include <vector>

namespace {

// Three of the overrides append their argument to a vector in call order; the others do nothing.
// Nothing here clears the vectors, so an expectation on one covers the whole test up to that
// point.
class RecordingRHS : public RHS {
public:
    std::vector<int> syncCodes;
    std::vector<int> alignCodes;
    std::vector<bool> anchors;

    void NotifyCycleStart(const wxString&, const wxString&, double, double, int, double, int) override {}
    void HandleMouseEvent(wxMouseEvent&, wxWindow*) override {}
    void HandleKeyEvent(wxKeyEvent&, wxWindow*) override {}
    void HandlePaintEvent(wxDC*) override {}
    void HandleVTBCommand(int command) override { alignCodes.push_back(command); }
    bool DoSyncFontAndGraphicProps(ZORP_SYNC_PROPS_TYPE kind) override {
        syncCodes.push_back(kind);
        return false;
    }
    int RestoreSelection() override { return 0; }
    void NotifyCycleEnd() override {}
    void NotifyShowPSSegmentAnchors(bool show) override { anchors.push_back(show); }
};

class PageEditTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        qmf = root.Path() + "/qmf";
        ASSERT_TRUE(zorptest::MakeDirs(qmf + "/encoding"));
        ASSERT_TRUE(zorptest::MakeDirs(qmf + "/src"));
        ASSERT_TRUE(zorptest::WriteFile(qmf + "/encoding/fontlist", "/NHE /Helvetica\n/NCR /Courier\n"));
        ASSERT_TRUE(zorptest::WriteFile(qmf + "/src/qmf.gep",
                                        "/RED [1 0 0] def\n/BLACK 0 def\n/GREEN [0 1 0] def\n"
                                        "/GR_SHADE [1 2 3 4 5 6] def\n/FBLACK 1 SETGEP\n/BOX2 3 SETGEP\n"));
        ASSERT_TRUE(zorptest::WriteFile(qmf + "/src/qmf.bat", "/BK1 [ ] SETBAT\n/BK2 [ ] SETBAT\n"));
        // L1 names two keys that qmf.gep above defines. L2 names only /NOPE, which it does not
        // define, so the lists cover both a known and an unknown key.
        WriteColorLists("ListNames=L1,L2\nSelectedLists=L1,L2\nL1=/GREEN,/RED\nL2=/NOPE\n");
        ASSERT_TRUE(root.SetValue("qmfdir", qmf));
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the application's pointer to it is dropped
        // before the base class tears the rest down.
        ZORPIDE().rhs = nullptr;
        AppTest::TearDown();
    }
    void WriteColorLists(const std::string& text) {
        const std::string path =
            std::string(QRNSharedFileConfig::GetAppIniConfigFilePath("tesk_colorlists").utf8_str());
        ASSERT_TRUE(zorptest::MakeDirs(path.substr(0, path.rfind('/'))));
        ASSERT_TRUE(zorptest::WriteFile(path, text));
    }
    // Starts the IDE with the recording page layout in place.
    Frame* StartWithLayout() {
        // Null tells the caller that the start failed. The recorder goes in only after the start,
        // so requests made during startup are not in its vectors.
        if (!Start({})) return nullptr;
        ZORPIDE().rhs = &layout;
        return app->GetFrame();
    }
    // Chooses an item as the user does: selection, then the combo's event.
    static void Choose(Frame* frame, wxComboBox* combo, const wxString& item) {
        // The match is case-sensitive. A missing item fails the test but returns only from this
        // function, so the caller's next lines still run.
        const int at = combo->FindString(item, true);
        ASSERT_NE(wxNOT_FOUND, at) << item;
        // SetSelection sends no event of its own, so one is built by hand with the combo and
        // index. It is processed from the frame, and a handler bound to the combo itself does not
        // see it.
        combo->SetSelection(at);
        wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
        event.SetEventObject(combo);
        event.SetInt(at);
        frame->ProcessWindowEvent(event);
    }

    std::string qmf;
    RecordingRHS layout;
};

}  // namespace
