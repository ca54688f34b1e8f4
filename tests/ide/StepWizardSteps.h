// Answers to pages of the step-by-step job wizard shared by the tests that
// run it from File > New.
#pragma once

#include "ModalAnswerer.h"

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/wizard.h>

namespace zorptest {

// The job option page: the option of that id chosen as a click would, then Next.
inline ModalAnswerer::Step ChooseJobOptionStep(int id) {
    return [id](wxDialog* wizard) {
        auto* option = dynamic_cast<wxRadioButton*>(wizard->FindWindow(id));
        ASSERT_NE(nullptr, option);
        option->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(option);
        option->ProcessWindowEvent(event);
        ClickButton(wizard, wxID_FORWARD);
    };
}

// The current chain's project names page: folder and project typed, then
// Next when forward is set.
inline ModalAnswerer::Step NameProjectStep(const wxString& folderName, const wxString& projectName, bool forward) {
    return [folderName, projectName, forward](wxDialog* wizard) {
        wxWindow* page = static_cast<wxWizard*>(wizard)->GetCurrentPage();
        auto* folder = dynamic_cast<wxTextCtrl*>(page->FindWindow(1061));
        auto* project = dynamic_cast<wxTextCtrl*>(page->FindWindow(1062));
        ASSERT_TRUE(folder && project) << "not on the project names page";
        folder->SetValue(folderName);
        project->SetValue(projectName);
        if (forward) ClickButton(wizard, wxID_FORWARD);
    };
}

}  // namespace zorptest
