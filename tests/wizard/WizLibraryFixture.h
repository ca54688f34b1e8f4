// A temporary resource library whose start file gives local, folder and
// global scope folders, and a project made on it.
#pragma once

#include "ModalAnswerer.h"
#include "settings/WizProjectSettings.h"
#include "ZORPProject.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/sstream.h>

#include <memory>

// SetUp leaves a project made from a configuration that points into a temporary library. A derived
// fixture can override ScopeLines to give the start file other scope folders; SetUp calls it after
// library_ is set.
class WizLibraryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        library_ = wxFileName::CreateTempFileName("wizplace");
        // CreateTempFileName creates an empty file to reserve the name; it must go before a folder
        // of that name can be made.
        wxRemoveFile(library_);
        ASSERT_TRUE(wxFileName::Mkdir(library_ + "/qmf/src", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(wxFileName::Mkdir(library_ + "/res/global", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        // The start file is read once per program, by the first project made.
        Write(library_ + "/qmf/src/zedoda.run", "%!\n[\n" + ScopeLines() + "] SETPPATH\n");
        wxStringInputStream in("qmfdir=" + library_ + "/qmf\nqmfcdir=" + library_ + "/res\n");
        // wxFileConfig reads the whole stream while it is constructed, so the local stream may end
        // with SetUp.
        config_ = std::make_unique<wxFileConfig>(in);
        project_.reset(ZORPProjectFactory().Create(nullptr, nullptr, config_.get(), nullptr, nullptr));
        ASSERT_TRUE(project_);
        zorptest::ModalAnswerer::Get().Reset();
    }
    void TearDown() override { wxFileName::Rmdir(library_, wxPATH_RMDIR_RECURSIVE); }
    // One line per scope, from the narrowest to the widest: a project's folder inside its folder,
    // the folder itself, then the global one.
    virtual wxString ScopeLines() const {
        return "  (%os%" + library_ + "/res/$$FOLDER./$$PROJECT./)\n  (%os%" + library_ + "/res/$$FOLDER./)\n" +
               GlobalLine();
    }
    wxString GlobalLine() const { return "  (%os%" + library_ + "/res/global/)\n"; }
    // Binary mode keeps line ends exactly as given and replaces a file already there.
    static void Write(const wxString& path, const wxString& text) {
        wxFFile file(path, "wb");
        file.Write(text);
    }

    wxString library_;
    std::unique_ptr<wxFileConfig> config_;
    std::unique_ptr<ZORPProject> project_;
    zorpwiz::ProjectSettings settings_;
    wxArrayString replaced_;
};

