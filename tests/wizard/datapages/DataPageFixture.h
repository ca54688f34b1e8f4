// The data pages' test fixture: a real wizard window for the pages, a
// temporary folder for files, page events sent as the wizard sends them and
// the message boxes answered and recorded.
#pragma once

#include "stepwise/IdeWizard.h"
#include "stepwise/IdeWizardPage.h"
#include "ModalAnswerer.h"
#include "helpers/WizGlobals.h"
#include "WizLibraryFixture.h"
#include "stepwise/WizPageControls.h"
#include "datapages/WizSrcDataFBrowse.h"
#include "entry/WizardSettings.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/wizard.h>

#include <memory>
#include <string>
#include <vector>

namespace zorpwiz_test {

using namespace zorpwiz;
using zorptest::ModalAnswerer;

struct DestroyDataWizard {
    void operator()(wxWindow* window) const { delete window; }
};

class DataPageFixture : public WizLibraryFixture {
protected:
    void SetUp() override {
        WizLibraryFixture::SetUp();
        LoadWizardSettings(nullptr);
        ResetWizardGlobals();
        wizard_.reset(new IdeWizard(nullptr, nullptr, nullptr, nullptr, NextWizardControlId(), "Wizard", wxNullBitmap,
                                    wxDefaultPosition, 1, false));
        ModalAnswerer::Get().Reset();
        folder_ = wxFileName::CreateTempFileName("datapages");
        wxRemoveFile(folder_);
        ASSERT_TRUE(wxMkdir(folder_));
    }
    void TearDown() override {
        wizard_.reset();
        wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE);
        EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
        WizLibraryFixture::TearDown();
    }
    // Forward (Next) departure; true when allowed.
    static bool Leave(wxWizardPage* page, bool forward = true) {
        wxWizardEvent event(wxEVT_WIZARD_PAGE_CHANGING, page->GetId(), forward, page);
        event.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(event);
        return event.IsAllowed();
    }
    static void Arrive(wxWizardPage* page, bool forward = true) {
        wxWizardEvent event(wxEVT_WIZARD_PAGE_CHANGED, page->GetId(), forward, page);
        event.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(event);
    }
    // Types a whole text (one text event); a refusal is answered with OK.
    static void Type(wxTextCtrl* entry, const wxString& text) {
        entry->SetValue(text);
        zorptest::Yield();
    }
    // The message boxes shown since the last call, as "caption|text".
    static std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const auto& seen : ModalAnswerer::Get().Seen())
            out.push_back((seen.title + "|" + seen.message).ToStdString());
        ModalAnswerer::Get().Reset();
        return out;
    }
    wxString WriteFile(const wxString& name, const wxString& bytes) {
        const wxString path = folder_ + "/" + name;
        wxFFile file(path, "wb");
        file.Write(bytes, wxConvISO8859_1);
        return path;
    }
    static void AnswerFileDialog(const wxString& path) {
        ModalAnswerer::Get().Expect([path](wxDialog* dialog) {
            static_cast<wxFileDialog*>(dialog)->SetPath(path);
            return int(wxID_OK);
        });
    }

    // Clicks Browse...; the file dialog answered before is dropped from the record.
    static void Browse(WizSrcDataFBrowse* page) {
        wxCommandEvent click(wxEVT_BUTTON, WizSourceBrowseButtonId);
        page->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(Shown().size(), 1u);
    }

    std::unique_ptr<IdeWizard, DestroyDataWizard> wizard_;
    wxString folder_;
};

}  // namespace zorpwiz_test
