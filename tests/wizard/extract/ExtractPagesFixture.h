// The harness of the database extract page tests: a wizard that holds only
// the extract chain, run in its own modal loop and driven with its buttons,
// over a private ODBC set-up with a SQLite file source.
#pragma once

#include "extract/DbxExtractPages.h"
#include "extract/DbxLoginWizardPage.h"
#include "extract/DbxPerColumnFormattingPage.h"
#include "extract/DbxSelectColumnsWizardPage.h"
#include "extract/DbxSelectDSNWizardPage.h"
#include "extract/DbxSelectRowsWizardPage.h"
#include "extract/DbxSelectTableWizardPage.h"
#include "GridDialog.h"
#include "stepwise/IdeWizard.h"
#include "ModalAnswerer.h"
#include "OdbcFixture.h"
#include "PrivatePostgres.h"
#include "trace/TraceLog.h"
#include "helpers/WizGlobals.h"
#include "entry/WizardSettings.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sys/stat.h>

using namespace zorpwiz;
using zorptest::ModalAnswerer;
using Step = ModalAnswerer::Step;

namespace zorptest_extract {

// Stands for the page after the extract pages: Back returns to the
// formatting page when it was on the way, else to the rows page.
class AfterExtractPage : public wxWizardPageSimple {
public:
    AfterExtractPage(wxWizard* wizard, DbxExtractState* state) : wxWizardPageSimple(wizard), state_(state) {}
    wxWizardPage* GetPrev() const override {
        return state_->NeedsFormatPage() ? state_->formatPage : state_->rowsPage;
    }

private:
    DbxExtractState* state_;
};

class ExtractPages : public ::testing::Test {
protected:
    zorptest::EnvOverride codePage_{"ZORP_CODEPAGE", "1252"};
    void SetUp() override {
        ModalAnswerer::Get().Reset();
        LoadWizardSettings(nullptr);
        ResetWizardGlobals();
        wxStringInputStream in("");
        config_ = std::make_unique<wxFileConfig>(in);
    }
    void TearDown() override {
        delete wizard_;
        ModalAnswerer::Get().Reset();
    }

    // A SQLite data source "zsys" with the tables the tests read.
    void AddSqliteSource(const char* name = "zsys", bool user = false) {
        if (!odbc_.HaveSqlite()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
        const std::string file = odbc_.Join(std::string(name) + ".sqlite");
        if (user)
            odbc_.AddUserDsn(name, odbc_.SqliteKeys(file, "User source"));
        else
            odbc_.AddSystemDsn(name, odbc_.SqliteKeys(file, "System source"));
        DBExtract* db = DBExtractFactory().Create();
        DataSource ds(name, user ? DSN_USER : DSN_SYSTEM, "", "");
        ASSERT_TRUE(db->Connect(ds, wxString(), wxString())) << db->GetErrorDetails();
        for (const char* sql : {"CREATE TABLE people (NAME VARCHAR(20), CITY VARCHAR(20), JOINED TIMESTAMP)",
                                "INSERT INTO people VALUES ('Smith', 'Paris', '2001-01-15 00:00:00')",
                                "CREATE TABLE emptytab (x INTEGER)", "CREATE TABLE big (n INTEGER)"})
            ASSERT_TRUE(db->ExecuteSQL(sql)) << sql << db->GetErrorMessage();
        wxString rows = "INSERT INTO big VALUES (1)";
        for (int n = 2; n <= 1001; ++n) rows << ", (" << n << ")";
        ASSERT_TRUE(db->ExecuteSQL(rows)) << db->GetErrorMessage();
    }

    void MakeWizard() {
        wizard_ = new IdeWizard(trace_.get(), nullptr, config_.get(), nullptr, NextWizardControlId(), "Wizard",
                                wxNullBitmap, wxDefaultPosition, 1, false);
        start_ = new wxWizardPageSimple(wizard_);
        pages_ = BuildDbxExtractPages(wizard_, start_);
        start_->SetNext(pages_.dataSource);
        // A page after the chain, so that leaving its last page is no Finish.
        end_ = new AfterExtractPage(wizard_, pages_.state.get());
        pages_.state->outputParametersPage = end_;
        wizard_->GetPageAreaSizer()->Add(start_);
    }

    // Runs the wizard from its first page through the steps; the last step
    // should end it.
    void Run(std::vector<Step> steps) {
        if (!wizard_) MakeWizard();
        steps.insert(steps.begin(), Click(wxID_FORWARD));
        ModalAnswerer::Get().ExpectRunning(steps, 60000);
        // The message boxes come after the wizard's own window.
        for (const auto& box : boxes_) ModalAnswerer::Get().Expect(box);
        // Every run ends with Cancel past the first page, which asks.
        ModalAnswerer::Get().Expect(wxID_YES);
        wizard_->RunWizard(start_);
    }

    static Step Click(int id) {
        return [id](wxDialog* d) { zorptest::ClickButton(d, id); };
    }
    Step Do(std::function<void()> f) {
        return [f](wxDialog*) { f(); };
    }
    Step ExpectPage(wxWizardPage* const& page, const char* what) {
        return [this, &page, what](wxDialog*) { EXPECT_EQ(wizard_->GetCurrentPage(), page) << "not on " << what; };
    }
    // Selects the row whose first column is the text.
    static void SelectRow(wxListCtrl* list, const wxString& text) {
        const long row = list->FindItem(-1, text);
        ASSERT_GE(row, 0) << text;
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    static wxArrayString Column(wxListCtrl* list, int column) {
        wxArrayString texts;
        for (long i = 0; i < list->GetItemCount(); ++i) texts.Add(list->GetItemText(i, column));
        return texts;
    }
    // Expects the next message box and answers it with OK.
    void ExpectBox(const wxString& message, const wxString& caption) {
        boxes_.push_back([message, caption](wxDialog* d) {
            EXPECT_EQ(d->GetTitle(), caption);
            auto* box = dynamic_cast<wxMessageDialog*>(d);
            EXPECT_TRUE(box && box->GetMessage() == message) << (box ? box->GetMessage() : "not a box");
            return wxID_OK;
        });
    }

    zorptest::OdbcFixture odbc_;
    std::unique_ptr<wxFileConfig> config_;
    std::unique_ptr<TraceLog> trace_;  // none unless a test makes one
    IdeWizard* wizard_ = nullptr;
    wxWizardPageSimple* start_ = nullptr;
    wxWizardPageSimple* end_ = nullptr;
    DbxExtractPages pages_;
    std::vector<ModalAnswerer::Handler> boxes_;
};

inline std::string Joined(const wxArrayString& texts) { return wxJoin(texts, ',').ToStdString(); }

}  // namespace zorptest_extract
