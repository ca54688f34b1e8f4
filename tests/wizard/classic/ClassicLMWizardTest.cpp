// The classic line-mode wizard in its dialog: the template lists and the
// settings they show, the scans and checks of loaded files, the repair of a
// plain data file, Create, and the job made on OK in the three ways
// (template, created data for a template, new project).
#include "ClassicKindFixture.h"

#include "ZORPProject.h"

#include <wx/stopwatch.h>

namespace {

using zorptest::ModalAnswerer;
using namespace zorpwiz;

const char* const kReportTicket = "report.jdt";

// "alone" has a ticket and no data file, "report" has both, so the lists must cope with a missing
// partner. The folder has to exist before Make() reads the templates.
TEST_F(LMWizardFixture, TemplatesFillTheListsAndTheSettings) {
    wxFileName::Mkdir(LmTemplates() + "alone", wxS_DIR_DEFAULT, 0);
    Write(LmTemplates() + "alone/alone.jdt", "%!\r\n%%EndComments\r\nLAND\r\n");
    Make();
    ASSERT_EQ(d().masterCombo->GetCount(), 2u);
    // A ticket without data is paired with "*NONE*" and an empty path, which keeps pairs and
    // dataPaths at the same length and index.
    EXPECT_EQ(d().pairs[0], "alone.jdt|*NONE*");
    EXPECT_EQ(d().dataPaths[0], "");
    EXPECT_EQ(d().pairs[1], "report.jdt|report.lm");
    // The first data entry with a file is the report: its ticket follows it.
    wxCommandEvent select(wxEVT_COMBOBOX);
    select.SetInt(0);
    d().dataCombo->SetSelection(1);
    // Selecting in code sends no event, so the handler is called to bring the ticket and the
    // settings in line with the data.
    d().CheckDataFileChoice(select);
    EXPECT_EQ(d().masterCombo->GetValue(), kReportTicket);
    EXPECT_EQ(d().unitsText->GetValue(), "POINT (1/72 inch)");
    EXPECT_EQ(d().orientationChoice->GetStringSelection(), "PORT (portrait)");
    EXPECT_EQ(d().duplexChoice->GetStringSelection(), "None");
    // 80 and 66 are the ticket's grid, kept apart from the 42 and 6 measured in the data below.
    EXPECT_EQ(d().jdtCharsText->GetValue(), "80");
    EXPECT_EQ(d().jdtLinesText->GetValue(), "66");
    // Measured from the data: the longest line and the most lines on a page.
    EXPECT_EQ(d().dataCharsText->GetValue(), "42");
    EXPECT_EQ(d().dataLinesText->GetValue(), "6");
    EXPECT_EQ(d().bufferSizeText->GetValue(), "81");
    EXPECT_EQ(d().pagesText->GetValue(), "1");
    EXPECT_EQ(d().newDataNameText->GetValue(), "newjob.lm");
    EXPECT_EQ(d().newMasterNameText->GetValue(), "newjob.jdt");
    EXPECT_FALSE(d().dataCharsText->IsEnabled());
}

// The ticket holds rival values on purpose: LAND before PORT and DUPLEX_off before DUPLEX_on, and
// the earlier one must win. The commented "1 2 SETGRID" must be skipped, or the grid would be 1 by
// 2 and not 80 by 66.
TEST_F(LMWizardFixture, TicketScanKeepsTheFirstOfEachGroup) {
    Make();
    const wxString path = wxString(home_.Root().Join("t.jdt"));
    Write(path, "%!\r\n% 1 2 SETGRID in a comment\r\nMM SETUNIT LAND PORT DUPLEX_off DUPLEX_on\r\n"
                "10 20 30 40 SETMARGIN\r\n80 66 SETGRID\r\n");
    ASSERT_TRUE(kind_->ScanMasterFile(path));
    const MasterFileSettings& m = kind_->masterSettings;
    EXPECT_EQ(m.units, "MM");
    EXPECT_EQ(m.orientation, "LAND");
    EXPECT_EQ(m.duplexMode, "DUPLEX_off");
    EXPECT_EQ(m.charsPerLine, 80);
    EXPECT_EQ(m.linesPerPage, 66);
    ASSERT_EQ(m.intValues.size(), 4u);
    // The margin values are stored in reverse, last operand first: "10 20 30 40 SETMARGIN" gives
    // 40 at index 0 and 10 at index 3.
    EXPECT_EQ(m.intValues[0], 40);
    EXPECT_EQ(m.intValues[3], 10);
    EXPECT_FALSE(kind_->ScanMasterFile(path + ".missing"));
    // A failed scan leaves empty settings behind, not those of the file scanned before.
    EXPECT_EQ(kind_->masterSettings.units, "");
}

// The check has two levels. The loose one wants "%!" at the very start, QMF and STARTLM; the
// complete one also wants SETBUFSIZE ahead of STARTLM and a closing %%EOF. The second case passes
// only because it is checked loosely.
TEST_F(LMWizardFixture, LoadedFilesAreChecked) {
    Make();
    const wxString path = wxString(home_.Root().Join("d.lm"));
    struct Case {
        std::string text;
        // Passed as the second argument of CheckDataFile, where it selects the strict level.
        bool complete;
        bool valid;
    } cases[] = {
        {"%!\r\nQMF\r\n81 SETBUFSIZE\r\n(a.jdt) STARTLM\r\nline\r\n%%EOF\r\n", true, true},
        {"%!\r\nQMF\r\n(a.jdt) STARTLM\r\nline\r\n", false, true},
        {"%!\r\nQMF\r\n(a.jdt) STARTLM\r\nline\r\n%%EOF\r\n", true, false},  // no SETBUFSIZE
        {"%!\r\nQMF\r\n(a.jdt) STARTLM\r\n81 SETBUFSIZE\r\n%%EOF\r\n", true, false},  // after STARTLM
        {"%!\r\n%%Title: x\r\nline\r\n(a.jdt) STARTLM\r\n", false, false},  // no QMF
        {" %!\r\nQMF\r\n(a.jdt) STARTLM\r\n", false, false},
        {"%!\r\nQMF\r\n81 SETBUFSIZE\r\n(a.jdt) STARTLM\r\n", true, false},  // no %%EOF
    };
    for (const Case& c : cases) {
        Write(path, c.text);
        EXPECT_EQ(kind_->CheckDataFile(path, c.complete), c.valid) << c.text;
    }
    // Format faults are only returned, without a message. A file that cannot be read is the case
    // that opens a box, as the next check shows.
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(kind_->CheckDataFile(path + ".missing", true));
    EXPECT_EQ(LastTitle(), "Data File Read Error");
    // A ticket must start with "%!".
    Write(path, "SETUNIT\r\n");
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(kind_->CheckMasterFile(path));
    EXPECT_EQ(LastTitle(), "JDT Template Format Error");
    EXPECT_EQ(LastMessage(), "JDT File '" + path + "' \nDoes not start with: %!");
    // Lines of nothing but blanks, tabs and line ends may precede the "%!" of a ticket.
    Write(path, "\r\n \t\r\n%!\r\n");
    EXPECT_TRUE(kind_->CheckMasterFile(path));
}

TEST_F(LMWizardFixture, PlainDataFileIsRepairedIntoScratchAndMeasuredOnce) {
    Make();
    const wxString path = wxString(home_.Root().Join("plain.lm"));
    // Two equal pages, each of three lines with 10, 20 and 5 characters and a closing form feed.
    // The longest line is therefore 20, and a page has 3 lines.
    const std::string plain = "0123456789\r\n01234567890123456789\r\n01234\r\n\f"
                              "0123456789\r\n01234567890123456789\r\n01234\r\n\f";
    Write(path, plain);
    d().bufferSizeText->SetValue("1");  // the measured line + 1 is larger
    ChooseFile(path);
    wxCommandEvent click = Event();
    // The file has none of the required header lines, so loading it goes through the repair. The
    // buffer size becomes 20 + 1 = 21, because that exceeds the 1 in the field.
    d().GetNewDataFile(click);
    EXPECT_EQ(kind_->GetState(), WIZ_STATE_DATA_LOADED);
    EXPECT_EQ(d().dataCombo->GetValue(), "plain.lm");
    // Loaded data brings no ticket with it, so the combo shows that none is chosen.
    EXPECT_EQ(d().masterCombo->GetValue(), "*NONE*");
    EXPECT_EQ(d().dataPaths[0], Scratch() + "plain.lm");
    // The marker handed the measurement on and is gone from the copy.
    EXPECT_EQ(Bytes(Scratch() + "plain.lm"),
              "%!\r\nQMF\r\n21 SETBUFSIZE\r\n(lm-template) STARTLM\r\n" + plain + "\r\n%%EOF\r\n");
    EXPECT_EQ(d().dataCharsText->GetValue(), "20");
    EXPECT_EQ(d().dataLinesText->GetValue(), "3");
    // The repair works on a copy and must leave the user's file byte for byte as it was.
    EXPECT_EQ(Bytes(path), plain);
    EXPECT_TRUE(d().orientationChoice->IsEnabled());
}

TEST_F(LMWizardFixture, DataOfFormFeedsOnlyIsMadeValid) {
    Make();
    const wxString path = wxString(home_.Root().Join("feeds.dat"));
    Write(path, "\f\f\f");
    // The counterpart of the measured case: no line has any characters, so 0 + 1 does not exceed 7
    // and the field's value is kept.
    d().bufferSizeText->SetValue("7");
    // The argument works both ways: it goes in as the source path and comes back as the path of
    // the repaired copy.
    wxString repaired = path;
    ASSERT_TRUE(kind_->FixNewDataFile(repaired));
    EXPECT_EQ(repaired, Scratch() + "feeds.dat");
    // The repaired copy has to pass the strict check, even though the source had no text at all.
    EXPECT_TRUE(kind_->CheckDataFile(repaired, true));
    EXPECT_NE(Bytes(repaired).find("\r\n7 SETBUFSIZE\r\n(lm-template) STARTLM\r\n\f\f\f\r\n%%EOF\r\n"),
              std::string::npos)
        << Bytes(repaired);
    EXPECT_EQ(Bytes(path), "\f\f\f");
}

// The new ticket name is written in two places, the ticket's own title and the STARTLM line of the
// data, and both must use the same encoding.
TEST_F(LMWizardFixture, NonAsciiTicketNameIsWrittenInTheSystemCodePage) {
    Make();
    // The literal is split because "b" is a hexadecimal digit and would otherwise be read as part
    // of the escape before it.
    d().newMasterNameText->SetValue(wxString::FromUTF8("j\xc3\xb3" "b.jdt"));
    ModalAnswerer::Get().Expect(wxID_CANCEL);  // the project wizard
    wxString path;
    // False only because the project wizard is cancelled; the files were written to scratch before
    // it opened.
    EXPECT_FALSE(kind_->CreateProject(path));
    const wxString ticket = Scratch() + wxString::FromUTF8("j\xc3\xb3" "b.jdt");
    EXPECT_EQ(Bytes(ticket).rfind("%!\r\n%%Title: j\xf3" "b.jdt\r\n", 0), 0u);
    EXPECT_NE(Bytes(Scratch() + "newjob.lm").find("(j\xf3" "b.jdt) STARTLM"), std::string::npos);
}

// A multi-byte system code page is declared in the files the name went into.
TEST_F(LMWizardFixture, MultiByteTicketNameIsDeclaredInTheFiles) {
    // Must stand before Make() and live to the end of the test, so that the wizard works under
    // code page 65001, which is UTF-8, throughout.
    const zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
    Make();
    const wxString name = wxString::FromUTF8("\xe6\x97\xa5\xe6\x9c\xac.jdt");  // "日本.jdt"
    d().newMasterNameText->SetValue(name);
    ModalAnswerer::Get().Expect(wxID_CANCEL);  // the project wizard
    wxString path;
    EXPECT_FALSE(kind_->CreateProject(path));
    // The declaration comes directly after "%!" and before the title, so the encoding is known
    // before the first non-ASCII name appears.
    const std::string declared = "%!\r\n%%<TESK: encoding='UTF-8'>\r\n";
    const std::string ticket = Bytes(Scratch() + name);
    EXPECT_EQ(ticket.rfind(declared + "%%Title: \xe6\x97\xa5\xe6\x9c\xac.jdt\r\n", 0), 0u) << ticket;
    const std::string data = Bytes(Scratch() + "newjob.lm");
    // The data file needs the declaration as well, since its STARTLM line carries the ticket's
    // name.
    EXPECT_EQ(data.rfind(declared, 0), 0u) << data;
    EXPECT_NE(data.find("(\xe6\x97\xa5\xe6\x9c\xac.jdt) STARTLM"), std::string::npos) << data;
}

TEST_F(LMWizardFixture, OkAndCreateNeedATicket) {
    Make();
    const wxString path = wxString(home_.Root().Join("ok.lm"));
    // Complete by the strict check, so the file loads without repair and the missing ticket is the
    // only obstacle left.
    Write(path, "%!\r\nQMF\r\n81 SETBUFSIZE\r\n(a.jdt) STARTLM\r\nline\r\n%%EOF\r\n");
    ChooseFile(path);
    wxCommandEvent click = Event();
    d().GetNewDataFile(click);
    // An assert, because both refusals below depend on no ticket being chosen.
    ASSERT_EQ(d().masterCombo->GetValue(), "*NONE*");
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ModalAnswerer::Get().Expect(wxID_OK);
    d().OnOK(ok);
    EXPECT_EQ(LastMessage(), "Selected JDT file NOT available");
    EXPECT_EQ(LastTitle(), "Invalid JDT File");
    ModalAnswerer::Get().Expect(wxID_OK);
    d().CreateNewDataFile(click);
    EXPECT_EQ(LastMessage(), "Selected JDT file NOT available");
    // The refused Create must not change the state; the loaded data stays current.
    EXPECT_EQ(kind_->GetState(), WIZ_STATE_DATA_LOADED);
    // A ticket made for it; then a zero field is refused with the focus on it.
    d().CreateNewMastFile(click);
    EXPECT_EQ(kind_->GetState(), WIZ_STATE_MASTER_CREATED);
    // With a ticket now present, OK gets past the first check and stops at the zero.
    d().dataCharsText->SetValue("0");
    ModalAnswerer::Get().Expect(wxID_OK);
    d().OnOK(ok);
    EXPECT_EQ(LastMessage(), "Characters Per Line value CANNOT be zero");
    EXPECT_TRUE(d().IsShown());
}

// Create first writes sample data under placeholder names, and the project step then renames it.
// The buffer size is 40 + 1 = 41, since the field's 1 is too small for a line of 40 characters.
TEST_F(LMWizardFixture, CreatedDataForTheTemplateTicket) {
    Make();
    d().dataCharsText->SetValue("40");
    d().dataLinesText->SetValue("3");
    d().pagesText->SetValue("2");
    d().bufferSizeText->SetValue("1");
    wxCommandEvent click = Event();
    d().CreateNewDataFile(click);
    EXPECT_EQ(kind_->GetState(), WIZ_STATE_DATA_CREATED);
    EXPECT_EQ(d().dataCombo->GetValue(), "newTemplate.lm");
    // Exactly the 40 characters asked for: 12 in "Page1:Line1:", 26 letters and the 2 of "_1",
    // followed by the line end.
    const std::string line = "Page1:Line1:ABCDEFGHIJKLMNOPQRSTUVWXYZ_1\r\n";
    EXPECT_EQ(Bytes(Scratch() + "newTemplate.lm").rfind("%!\r\nQMF\r\n41 SETBUFSIZE\r\n(lm-template) STARTLM\r\n" +
                                                            line, 0),
              0u);
    // OK: the template's project with the created data under the new names.
    ModalAnswerer::Get().Expect(wxID_CANCEL);  // the project wizard
    wxString path = "x";
    EXPECT_FALSE(kind_->CreateProject(path));
    EXPECT_EQ(path, "");
    const std::string data = Bytes(Scratch() + "newjob.lm");
    // Compared with the sample above, only the name before STARTLM has changed, from the
    // placeholder to the new ticket.
    EXPECT_EQ(data.rfind("%!\r\nQMF\r\n41 SETBUFSIZE\r\n(newjob.jdt) STARTLM\r\n" + line, 0), 0u) << data;
    EXPECT_EQ(Bytes(Scratch() + "newjob.jdt").rfind("%!\r\n%%Title: newjob.jdt\r\n", 0), 0u);
    // The sample was moved to its new name, so no second copy remains.
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "newTemplate.lm"));
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "newjob.wpf"));
    ZORPProject* project = kind_->GetProject();
    const int lm = project->Find("newjob.lm");
    // Find returns a negative number for an unknown name, which the cast to unsigned below would
    // turn into a huge index.
    ASSERT_GE(lm, 0);
    EXPECT_EQ(project->ItemElement(unsigned(lm)).GetPath(), Scratch() + "newjob.lm");
    // The created data replaces the report's data in the new job only; the template's own file
    // stays as shipped.
    EXPECT_EQ(Bytes(LmTemplates() + "report/report.lm"),
              Bytes(wxString(ZORP_WIZ_SHIP) + "/../wizlib/wizLM/report/report.lm"));
}

TEST_F(LMWizardFixture, BigSamplesAnnounceThemselves) {
    Make();
    wxCommandEvent click = Event();
    // 10 and 11 lie on either side of the limit: up to 10 pages the sample is made at once, above
    // that the call takes at least a second.
    for (const char* pages : {"10", "11"}) {
        d().pagesText->SetValue(pages);
        wxStopWatch watch;
        d().CreateNewDataFile(click);
        // Comparing two truth values tests both directions: 10 pages must stay below 1000 ms and
        // 11 must reach it.
        EXPECT_EQ(watch.Time() >= 1000, std::string(pages) == "11") << pages << " " << watch.Time();
    }
    // The second run has overwritten the first sample, so page 11 is there, introduced by its form
    // feed.
    EXPECT_NE(Bytes(Scratch() + "newTemplate.lm").find("\fPage11:Line"), std::string::npos);
}

// No setting is changed here, so both files must equal the template's except for the ticket name.
TEST_F(LMWizardFixture, TemplateJobKeepsItsGridAndNamesTheNewTicket) {
    Make();
    d().newMasterNameText->SetValue("job.jdt");
    d().newDataNameText->SetValue("job.lm");
    ModalAnswerer::Get().Expect(wxID_CANCEL);  // the project wizard
    wxString path;
    EXPECT_FALSE(kind_->CreateProject(path));
    std::string ticket = Bytes(LmTemplates() + "report/report.jdt");
    // Replaces the first occurrence only; 10 is the length of "report.jdt", and 12 below counts
    // the parentheses too.
    ticket.replace(ticket.find("report.jdt"), 10, "job.jdt");
    EXPECT_EQ(Bytes(Scratch() + "job.jdt"), ticket);
    std::string data = Bytes(LmTemplates() + "report/report.lm");
    data.replace(data.find("(report.jdt)"), 12, "(job.jdt)");
    EXPECT_EQ(Bytes(Scratch() + "job.lm"), data);
    ZORPProject* project = kind_->GetProject();
    EXPECT_GE(project->Find("job.jdt"), 0);
    EXPECT_GE(project->Find("job.lm"), 0);
}

// With both the data and the ticket created, no template is left to supply a project file, so the
// project is put together from the parts: ticket, form and data.
TEST_F(LMWizardFixture, NewTicketWithAFormMakesANewProject) {
    Make();
    wxCommandEvent click = Event();
    d().CreateNewDataFile(click);
    // The ticket made for the created data names a form.
    kind_->formFilePath = Library() + "/formlib/letterhead.frm";
    d().formFileText->ChangeValue("letterhead.frm");
    d().duplexChoice->SetStringSelection("Regular Duplex");
    d().CreateNewMastFile(click);
    EXPECT_EQ(kind_->GetState(), WIZ_STATE_MASTER_CREATED);
    const std::string made = Bytes(Scratch() + "newTemplate.jdt");
    // "Regular Duplex" in the choice becomes DUPLEX_on in the ticket. The match across line ends
    // also fixes the order of unit, orientation, duplex mode and margins.
    EXPECT_NE(made.find("\r\nPOINT SETUNIT\r\nPORT\r\nDUPLEX_on\r\n0 0 0 0 SETMARGIN\r\n"), std::string::npos) << made;
    EXPECT_NE(made.find("(letterhead.frm) "), std::string::npos) << made;
    ModalAnswerer::Get().Expect(wxID_CANCEL);  // the project wizard
    wxString path;
    EXPECT_FALSE(kind_->CreateProject(path));
    ZORPProject* project = kind_->GetProject();
    // An assert, because the elements are read by index below, in the order ticket, form, data.
    ASSERT_EQ(project->GetElementCount(), 3u);
    EXPECT_EQ(project->ItemElement(0).GetName(), "newjob.jdt");
    EXPECT_EQ(project->ItemElement(0).GetDescription(), "Wizard-Created JDT Master File.");
    EXPECT_EQ(project->ItemElement(1).GetName(), "letterhead.frm");
    EXPECT_EQ(project->ItemElement(1).GetType(), "frm");
    EXPECT_EQ(project->ItemElement(2).GetName(), "newjob.lm");
    EXPECT_EQ(project->ItemElement(2).GetDescription(), "Wizard-Created Data Submission Print File.");
    EXPECT_NE(Bytes(Scratch() + "newjob.lm").find("(newjob.jdt) STARTLM"), std::string::npos);
    EXPECT_EQ(Bytes(Scratch() + "newjob.jdt").rfind("%!\r\n%%Title: newjob.jdt\r\n", 0), 0u);
    // The created ticket was renamed to newjob.jdt, and the cancelled project wizard leaves no
    // project file.
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "newTemplate.jdt"));
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "newjob.wpf"));
}

TEST_F(LMWizardFixture, TemplateWithoutItsProjectFileIsRefused) {
    Make();
    // Taken away only after the lists are filled, so the template can still be selected.
    wxRemoveFile(LmTemplates() + "report/report.wpf");
    ModalAnswerer::Get().Expect(wxID_OK);
    wxString path;
    EXPECT_FALSE(kind_->CreateProject(path));
    EXPECT_EQ(LastTitle(), "Project Creation Error");
    EXPECT_TRUE(LastMessage().StartsWith("Unable to Read '" + LmTemplates() + "report/report.wpf' Wizard Project File.\n("));
    // The refusal comes before any file of the new job is written to scratch.
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "newjob.jdt"));
}

TEST_F(LMWizardFixture, RealModalRunEndsInTheProjectWizard) {
    kind_ = std::make_unique<LMWizard>(nullptr, nullptr, config_.get(), nullptr, root_, library_);
    ModalAnswerer::Get().ExpectRunning({[&](wxDialog* dialog) {
        // Queued from inside the running dialog, so that it answers the project wizard that OK
        // opens and not the line-mode dialog itself.
        ModalAnswerer::Get().Expect(wxID_CANCEL);  // the project wizard after OK
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog->GetEventHandler()->ProcessEvent(ok);
    }});
    EXPECT_EQ(kind_->DoMagic(), "");
    // Cancelling the project wizard empties the result but does not delete the files already made
    // in scratch while this wizard exists.
    EXPECT_TRUE(wxFileName::FileExists(Scratch() + "newjob.jdt"));
    EXPECT_NE(Bytes(Scratch() + "newjob.lm").find("(newjob.jdt) STARTLM"), std::string::npos);
}

}  // namespace
