// A classic database-mode wizard on a scratch installation: an isolated home,
// the system code page 1252, an interpreter root whose wizard library holds
// the shipped templates, and the shipped resource library's defaults.
#pragma once

#include "classic/DBMWizard.h"
#include "ModalAnswerer.h"
#include "classic/WizDialogBox.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/sstream.h>

#include <functional>
#include <memory>
#include <string>

// Members are destroyed in reverse order, so the wizard goes before the config it points to, and
// both go before the home folder that holds their files. Keep that order when adding members.
class ClassicWizardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        zorptest::ModalAnswerer::Get().Reset();
        root_ = home_.Root().Join("zorp");
        // The shipped resource library with its start file naming this copy.
        const wxString library = wxString(home_.Root().Join("library"));
        CopyTree(wxString(ZORP_WIZ_SHIP), library);
        library_ = library + "/qmf";
        std::string start = Bytes(library_ + "/src/zedoda.run");
        // The search starts again at the same place after each replacement. That ends because the
        // path put in does not contain the token itself; the 9 is the token's length.
        for (size_t at = start.find("@LIBRARY@"); at != std::string::npos; at = start.find("@LIBRARY@", at))
            start.replace(at, 9, std::string(library.utf8_str()));
        Write(library_ + "/src/zedoda.run", start);
        CopyTree(wxString(ZORP_WIZ_SHIP) + "/../wizlib", wxString(root_) + "/wizlib");
        wxStringInputStream in("vsdir=" + wxString(root_) + "\nqmfdir=" + library_ + "\n");
        config_ = std::make_unique<wxFileConfig>(in);
    }
    void TearDown() override {
        // The wizard is destroyed while its folders and the code page setting still exist; events
        // left over from its windows are then worked off before the next test.
        wizard_.reset();
        zorptest::Yield();
    }

    // The wizard with its dialog filled and shown without its modal loop.
    zorpwiz::DBMWizard& MakeWizard() {
        wizard_ = std::make_unique<zorpwiz::DBMWizard>(nullptr, nullptr, config_.get(), nullptr, root_, library_);
        wizard_->FillDialog();
        dialog().Show();
        return *wizard_;
    }
    // Valid after MakeWizard; before that wizard_ is null.
    zorpwiz::WizDialogBox& dialog() { return *wizard_->GetDialog(); }
    // Both folder names end in a slash, so tests append file names directly.
    wxString Scratch() const { return wxString(root_) + "/wizlib/temp/"; }
    wxString Templates() const { return wxString(root_) + "/wizlib/wizDBM/"; }

    // from must have no slash at its end: Mid then leaves "/src/a" of "/x/lib/src/a", which fits
    // behind to. Folders without files are not copied, because the list holds files only.
    static void CopyTree(const wxString& from, const wxString& to) {
        wxFileName::Mkdir(to, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxArrayString files;
        wxDir::GetAllFiles(from, &files);
        for (const wxString& file : files) {
            const wxString target = to + file.Mid(from.length());
            wxFileName::Mkdir(wxFileName(target).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            wxCopyFile(file, target);
        }
    }
    // A file's bytes ("" when it cannot be read).
    static std::string Bytes(const wxString& path) {
        std::string bytes;
        zorptest::ReadFile(std::string(path.utf8_str()), bytes);
        return bytes;
    }
    static void Write(const wxString& path, const std::string& bytes) {
        zorptest::WriteFile(std::string(path.utf8_str()), bytes);
    }
    // The next file dialog chooses path.
    static void ChooseFile(const wxString& path) {
        // path is captured by value since the answer runs later, when the wizard opens its dialog.
        // Another kind of dialog fails the test instead of crashing it.
        zorptest::ModalAnswerer::Get().Expect([path](wxDialog* d) {
            auto* chooser = dynamic_cast<wxFileDialog*>(d);
            EXPECT_NE(chooser, nullptr);
            if (chooser) chooser->SetPath(path);
            return int(wxID_OK);
        });
    }
    static wxString LastMessage() {
        // Gives an empty text when no box was seen, so a missing message shows as a failed
        // comparison.
        const auto& seen = zorptest::ModalAnswerer::Get().Seen();
        return seen.empty() ? wxString() : seen.back().message;
    }
    static wxString LastTitle() {
        const auto& seen = zorptest::ModalAnswerer::Get().Seen();
        return seen.empty() ? wxString() : seen.back().title;
    }

    zorptest::IsolatedHome home_;
    zorptest::EnvOverride codePage_{"ZORP_CODEPAGE", "1252"};
    std::string root_;
    wxString library_;
    std::unique_ptr<wxFileConfig> config_;
    std::unique_ptr<zorpwiz::DBMWizard> wizard_;
};
