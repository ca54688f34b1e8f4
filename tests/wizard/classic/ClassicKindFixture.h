// The form resource and line-mode wizards on the classic wizards' scratch
// installation (ClassicWizardFixture), shown without their modal loops.
#pragma once

#include "ClassicWizardFixture.h"
#include "classic/FormWizard.h"
#include "classic/LMWizard.h"

template <class ClassicWizard>
class ClassicKindFixture : public ClassicWizardFixture {
protected:
    void TearDown() override {
        kind_.reset();
        ClassicWizardFixture::TearDown();
    }
    ClassicWizard& Make() {
        kind_ = std::make_unique<ClassicWizard>(nullptr, nullptr, config_.get(), nullptr, root_, library_);
        kind_->FillDialog();
        kind_->GetDialog()->Show();
        return *kind_;
    }
    zorpwiz::WizDialogBox& d() { return *kind_->GetDialog(); }
    wxString Library() const { return library_.BeforeLast('/'); }
    wxString FormTemplates() const { return wxString(root_) + "/wizlib/wizFRM/"; }
    wxString LmTemplates() const { return wxString(root_) + "/wizlib/wizLM/"; }
    // A command event as a click or a typed change sends it.
    static wxCommandEvent Event(wxEventType type = wxEVT_BUTTON) { return wxCommandEvent(type); }

    std::unique_ptr<ClassicWizard> kind_;
};

using FormWizardFixture = ClassicKindFixture<zorpwiz::FormWizard>;
using LMWizardFixture = ClassicKindFixture<zorpwiz::LMWizard>;
