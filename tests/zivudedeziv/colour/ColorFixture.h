// A bare edit request with the name lists, variables and job definitions the
// colour and text dialog tests share.
#pragma once

#include <wx/dialog.h>
#include <wx/frame.h>

#include <functional>
#include <memory>

#include "ModalAnswerer.h"
#include "core/MyMenu.h"
#include "SmedTestSupport.h"

inline void FillColorFixture(EditRequest& r) {
    r.m_colorNames = "No Color\nHCOLOR\nRED\nBLUE\nGREEN\nBLACK\nWHITE\nSky\nG\nA\nB\nC\nLOOP\n";
    r.m_patternNames = "No Pattern\nDOTS\nP1\nP2\n";
    r.m_gepNames = "CLIP\nBOX1\n";
    r.m_batNames = "B1\nB2\n";
    r.m_transformNames = "CS\nFORMAT\nSUBSTR\n";
    r.m_jobVariables.Add("var /NAME stringtype");
    r.m_jobVariables.Add("var /AMT stringtype");
    r.m_jobVariables.Add("var /SUM stringtype");
    r.m_colorDefinitions.Add("/REDDISH [.9 .1 .1]");
    r.m_colorDefinitions.Add("/RED [1 0 0]");
    r.m_colorDefinitions.Add("/BLUE [0 0 1]");
    r.m_colorDefinitions.Add("/Sky [.2 .4 .6]");
    r.m_colorDefinitions.Add("/A 0.1");
    r.m_colorDefinitions.Add("/B 0.2");
    r.m_colorDefinitions.Add("/C 0.3");
    r.m_colorDefinitions.Add("/G [/A /B /C 595 1 /H]");
    r.m_colorDefinitions.Add("/G2 [/A /A [1 0 0] 595 1 /V]");
    r.m_colorDefinitions.Add("/LOOP [/LOOP /A /B 595 1 /V]");
    r.m_colorDefinitions.Add("/P [/Q /A /B 595 1 /V]");
    r.m_colorDefinitions.Add("/Q [/P /B /C 595 1 /V]");
    r.m_pptDefinitions.Add("/PP1 1 2 {}");
    r.m_patternDefinitions.Add("/P1 /PP1 3");
    r.m_patternDefinitions.Add("/P2 /PP9 3");
    r.m_patternDefinitions.Add("/DOTS /PPX 1");
    r.m_gepKeyDefinitions.Add("/BOX1 2 [RED DOTS] BLUE");
    r.m_gepKeyDefinitions.Add("/BOX2 2 RED (1 0 0)");
    r.m_gepKeyDefinitions.Add("/BOX3 2 (x) [G P1]");
    r.m_batDefinitions.Add("/B1 [/RED 1 2]");
    r.m_batDefinitions.Add("/B2 [ RED 1 2]");
    r.m_batDefinitions.Add("/B3 5");
}

// A request prepared for the text with the cursor at "|", with the colour
// fixture's lists.
class ColorRequestTest : public SmedTest {
protected:
    RecordingRequest& PrepareAt(const wxString& marked) {
        const int cursor = marked.Find('|');
        wxString text = marked;
        text.Replace("|", "");
        prepared = Prepare(text, cursor);
        FillColorFixture(*prepared.request);
        return *prepared.request;
    }
    Prepared prepared;
};

// Command dialogs through whole edits: a frame owns the dialogs, the menu's
// request is prepared for the text with the cursor at "|".
class ColorDialogTest : public SmedTest {
protected:
    void SetUp() override {
        SmedTest::SetUp();
        zorptest::ModalAnswerer::Get().Reset();
        frame = new wxFrame(nullptr, wxID_ANY, "dialogs");
    }
    void TearDown() override {
        menu.reset();
        frame->Destroy();
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
        SmedTest::TearDown();
    }
    // With `lists`, the request also gets the colour fixture's lists.
    MyMenu& MenuAt(const wxString& marked, bool lists = true) {
        wxString text = marked;
        const int cursor = text.Find('|');
        text.Replace("|", "");
        menu = std::make_unique<MyMenu>(frame, &Handler());
        RightClickArgs args;
        args.text = text;
        args.cursor = cursor;
        args.resourceType = "mis";
        args.jobInfo = "rpeinfo -1 -1\n";
        args.eolMode = 1;
        args.systemText = text;
        MenuContext context;
        Handler().PrepareRequest(*menu, args, context);
        if (lists) FillColorFixture(*menu);
        return *menu;
    }
    // The answer: `set` changes the controls, then OK is pressed as the
    // button would; 5100 only when the dialog closed.
    static void AnswerOK(std::function<void(wxDialog*)> set) {
        zorptest::ModalAnswerer::Get().Expect([set](wxDialog* dlg) {
            dlg->Show();
            if (set) set(dlg);
            wxCommandEvent ok(wxEVT_BUTTON, 5100);
            ok.SetEventObject(dlg->FindWindow(5100));
            dlg->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
            const bool closed = !dlg->IsShown();
            dlg->Hide();
            return closed ? 5100 : 5101;
        });
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<MyMenu> menu;
};
