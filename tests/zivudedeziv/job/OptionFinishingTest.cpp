// Option keywords and SETFINISHING: reading and writing without a window,
// the dialogs under Xvfb.
#include "job/FinishingCommand.h"
#include "job/JobBuilders.h"
#include "JobFixture.h"
#include "job/OptionKeywordCommand.h"

namespace {

// Each row finds the entry for a keyword, reads the line, replaces the option and splices the
// result into the text. Items standing before the command on its line are kept but joined by
// single spaces, so "2   SETLSP" becomes "2 SETLSP", while other lines are left as they are. The
// string (x y) counts as one item, inner space included.
TEST_F(JobDialogTest, OptionLinesReadAndWritten) {
    struct Case {
        const char* text;
        const char* keyword;
        // Index into the list of keywords. Several keywords can share an entry: COLLATE_off is
        // found at 0, and COLLATE_on is another choice of that same entry.
        int entry;
        // The option without its delimiters: (DualPortrait) and DualPortrait both read as
        // DualPortrait, yet each is written back in the form it had.
        const char* choice;   // read back
        const char* chosen;   // chosen in the list
        const char* written;  // the text after the splice
    } cases[] = {
        {"ORITL", "ORITL", 5, "ORITL", "ORIBL", "ORIBL"},
        {"MM SETUNIT", "SETUNIT", 13, "MM", "CM", "CM SETUNIT"},
        {"(DualPortrait) STAPLEDETAILS", "STAPLEDETAILS", 15, "DualPortrait", "SingleLandscape",
         "(SingleLandscape) STAPLEDETAILS"},
        {"DualPortrait STAPLEDETAILS", "STAPLEDETAILS", 15, "DualPortrait", "SingleLandscape",
         "SingleLandscape STAPLEDETAILS"},
        {"2   SETLSP COLLATE_off % c", "COLLATE_off", 0, "COLLATE_off", "COLLATE_on", "2 SETLSP COLLATE_on % c"},
        {"a\n(x y)  SHL 600 SETRES\nb", "SETRES", 14, "600", "300", "a\n(x y) SHL 300 SETRES\nb"},
        {"1200 SETRES", "SETRES", 14, "1200", "1200", "1200 SETRES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        wxString word = c.keyword;
        int found = -1;
        ASSERT_TRUE(request.LookupOperand(word, &found));
        EXPECT_EQ(found, c.entry);
        OptionEntry e;
        ASSERT_TRUE(GetOptionEntry(request.m_listedKeywords, found, e));
        PointAtLine(request, c.text, c.keyword);
        // Defaults are built for the keyword found on the line, then overwritten by the read.
        OptionValues v = OptionDefaults(e, c.keyword);
        ASSERT_TRUE(ReadOptionLine(request, e, c.keyword, v));
        EXPECT_EQ(v.choice, c.choice);
        // The trailing text has to be joined on before the splice, which puts m_commandText into
        // the source as it stands. Written from the values alone, the line would lose what follows
        // the command.
        request.m_commandText = WriteOptionCommand(e, v, c.chosen) + request.m_trailingText;
        request.SpliceCommand();
        EXPECT_EQ(request.m_resultText, c.written);
    }
    OptionEntry e;
    // Index 16 is accepted below and 17 refused, so 16 is the last entry. The -1 that callers pass
    // for "not known" is refused too, and must be resolved before this call.
    EXPECT_FALSE(GetOptionEntry(request.m_listedKeywords, 17, e));
    EXPECT_FALSE(GetOptionEntry(request.m_listedKeywords, -1, e));
    ASSERT_TRUE(GetOptionEntry(request.m_listedKeywords, 16, e));
    // The second argument selects Insert or Edit. Entries also differ in their last word: some
    // titles end in Option, others, like SETRES, in Command.
    EXPECT_EQ(OptionDialogTitle(e, true), "Insert 1Up/2Up Option");
    ASSERT_TRUE(GetOptionEntry(request.m_listedKeywords, 14, e));
    EXPECT_EQ(OptionDialogTitle(e, false), "Edit SETRES Command");
    EXPECT_EQ(OptionDefaults(e, "SETRES").choice, "300");
}

// Runs the same reading and writing through the real dialog: inserts with the default choice, a
// choice that changes the keyword, unchanged edits, and the cases that write nothing.
TEST_F(JobDialogTest, OptionDialog) {
    // Inserts: the entry found from the menu's keyword.
    struct Insert {
        const char* keyword;
        const char* title;
        const char* written;
    } inserts[] = {
        {"SETRES", "Insert SETRES Command", "300 SETRES"},
        {"STAPLEDETAILS", "Insert STAPLEDETAILS Command", "(SinglePortrait) STAPLEDETAILS"},
        {"DUPLEX_on", "Insert Duplex Option", "DUPLEX_on"},
    };
    for (const Insert& c : inserts) {
        PointAtLine(menu, "", "");
        Answer();
        // With -1 the entry is looked up from the keyword; the edits below pass the index that
        // LookupOperand found.
        ASSERT_TRUE(ZORPListedKeywordCmd(menu, 301, c.keyword, -1));
        EXPECT_EQ(menu.m_commandText, c.written);
        EXPECT_EQ(title, c.title);
    }
    // A "self" list's choice changes the keyword whose help is shown.
    PointAtLine(menu, "", "");
    wxString help;
    Answer([&](MyDialog* d) {
        // Found by its window id and checked with a dynamic cast, so a changed id stops this block
        // instead of using the wrong control.
        auto* list = dynamic_cast<wxComboBox*>(d->FindWindow(6317));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->GetValue(), "DUPLEX_on");
        Choose(d, list, "TUMBLEDUPLEX_off");
        // Read while the dialog is open. In this list the options are keywords themselves, so the
        // choice also changes m_keyword.
        help = d->m_keyword;
    });
    ASSERT_TRUE(ZORPListedKeywordCmd(menu, 301, "DUPLEX_on", -1));
    EXPECT_EQ(help, "TUMBLEDUPLEX_off");
    EXPECT_EQ(menu.m_commandText, "TUMBLEDUPLEX_off");

    // Edits: unchanged OK gives the line back; a choice replaces the option.
    for (const char* text : {"ORITL", "x MM SETUNIT % c", "(DualPortrait) STAPLEDETAILS", "1200 SETRES"}) {
        SCOPED_TRACE(text);
        const wxString t = text;
        // Takes the last word before any comment: "x MM SETUNIT % c" is cut at the percent sign,
        // trimmed on the right and gives SETUNIT. Without the trim the last space would be the
        // final character and the result empty. Text with neither a percent sign nor a space, like
        // ORITL, passes through whole.
        const wxString keyword = t.BeforeFirst('%').Trim().AfterLast(' ');
        PointAtLine(menu, t, keyword);
        wxString word = keyword;
        int entry = -1;
        ASSERT_TRUE(menu.LookupOperand(word, &entry));
        Answer();
        // Handing back the same line shows that the x before the command and the comment after it
        // both survive an edit.
        EXPECT_EQ(Spliced(ZORPListedKeywordCmd(menu, 300, keyword, entry)), t);
    }
    PointAtLine(menu, "MM SETUNIT", "SETUNIT");
    // The cast is unchecked and relies on the list being the first control registered by the
    // dialog.
    Answer([&](MyDialog* d) { Choose(d, static_cast<wxComboBox*>(d->m_job.controls[0]), "CM"); });
    EXPECT_EQ(Spliced(ZORPListedKeywordCmd(menu, 300, "SETUNIT", 13)), "CM SETUNIT");
    EXPECT_EQ(title, "Edit SETUNIT Command");

    // Too few items on the line, an unknown keyword, Cancel.
    PointAtLine(menu, "5\nSETUNIT", "SETUNIT");
    // The operand 5 stands on the line above the keyword, and option commands read only their own
    // line, so this is answered as a refusal.
    zorptest::ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_FALSE(ZORPListedKeywordCmd(menu, 300, "SETUNIT", 13));
    EXPECT_TRUE(LastMessage().StartsWith("Unable to ZivudEdeziv: Parameters must be on same line as command."));
    // A keyword that is in no entry gives a different message, before any dialog opens.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(ZORPListedKeywordCmd(menu, 301, "NOSUCH", -1));
    EXPECT_EQ(LastMessage(), "ZORP command error: Invalid index value");
    PointAtLine(menu, "ORITL", "ORITL");
    Answer(nullptr, 5101);
    EXPECT_FALSE(ZORPListedKeywordCmd(menu, 300, "ORITL", 5));
}

// Remembered options are kept one per feature, in a plain list of strings. Choosing again for a
// feature replaces its string, so three calls for two features leave two.
TEST(FinishingOptions, ListsAndRememberedOptions) {
    EXPECT_EQ(FinishingFeatureNames().size(), 6u);
    EXPECT_EQ(FinishingOptions("Staple").size(), 18u);
    EXPECT_EQ(FinishingOptions("Offset").size(), 2u);
    EXPECT_EQ(FinishingOptions("Punch")[2], "Left:Two");
    // Trim is not one of the offered features but still gets a list of two options. The dialog
    // test depends on this when it opens a command that uses Trim.
    EXPECT_EQ(FinishingOptions("Trim").size(), 2u);
    wxArrayString remembered;
    wxString option;
    // With nothing remembered the function returns false, and the caller has to supply an option
    // of its own.
    EXPECT_FALSE(RememberedFinishingOption(remembered, "Staple", option));
    RememberFinishingOption(remembered, "Staple", "Center");
    RememberFinishingOption(remembered, "Punch", "Top:Two");
    RememberFinishingOption(remembered, "Staple", "2Left");
    EXPECT_EQ(remembered.size(), 2u);
    ASSERT_TRUE(RememberedFinishingOption(remembered, "Staple", option));
    EXPECT_EQ(option, "2Left");
    ASSERT_TRUE(RememberedFinishingOption(remembered, "Punch", option));
    EXPECT_EQ(option, "Top:Two");  // the text after the first comma
}

// The option may be read as a name or as a string, but ON is written as a name and the others as
// strings, so "/Fold /CFold" comes back as "/Fold (CFold)". Unlike option lines, operands may
// stand on an earlier line than the keyword, as the Staple row shows.
TEST_F(JobDialogTest, FinishingReadAndWritten) {
    struct Case {
        const char* text;
        const char* feature;
        const char* option;
        const char* written;
    } cases[] = {
        {"/Offset /ON SETFINISHING", "Offset", "ON", "/Offset /ON SETFINISHING"},
        {"/Fold /CFold SETFINISHING", "Fold", "CFold", "/Fold (CFold) SETFINISHING"},
        {"x /Staple\n(SinglePortrait) SETFINISHING", "Staple", "SinglePortrait", "/Staple (SinglePortrait) SETFINISHING"},
        {"/Trim (Top) SETFINISHING", "Trim", "Top", "/Trim (Top) SETFINISHING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PointAtKeyword(request, c.text, "SETFINISHING");
        FinishingValues v;
        ASSERT_TRUE(ReadFinishingCommand(request, "SETFINISHING", v));
        EXPECT_EQ(v.feature, c.feature);
        EXPECT_EQ(v.option, c.option);
        EXPECT_EQ(WriteFinishingCommand(v), c.written);
    }
    // Two kinds of refusal are told apart: too few operands, and operands of the wrong type. The
    // feature has to be a name, so "(Staple)" is refused, and the option a name or a string, so 5
    // is refused.
    struct Refusal {
        const char* text;
        const char* message;
    } refusals[] = {
        {"SETFINISHING", "Not Enough Command Parameters."},
        {"/ON SETFINISHING", "Not Enough Command Parameters."},
        {"(Staple) (Center) SETFINISHING", "Error in Command Parameters."},
        {"/Staple 5 SETFINISHING", "Error in Command Parameters."},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.text);
        PointAtKeyword(request, c.text, "SETFINISHING");
        // Emptied so that the single box expected below comes from this row.
        request.boxes.clear();
        FinishingValues v;
        EXPECT_FALSE(ReadFinishingCommand(request, "SETFINISHING", v));
        ASSERT_EQ(request.boxes.size(), 1u);
        EXPECT_TRUE(request.boxes[0].text.StartsWith(c.message));
    }
}

// Covers the two linked lists of the dialog: choosing a feature refills the option list, and each
// feature's option is remembered while the dialog is open.
TEST_F(JobDialogTest, FinishingDialog) {
    PointAtKeyword(menu, "", "");
    Answer();
    ASSERT_TRUE(ZORPSetFinishingCmd(menu, 301, "SETFINISHING"));
    // What OK writes when nothing is touched: the first feature shown and its default option.
    EXPECT_EQ(menu.m_commandText, "/Staple (SinglePortrait) SETFINISHING");
    EXPECT_EQ(title, "Insert a SETFINISHING Command");

    // Both texts already use the form the writer produces, /ON as a name and Center as a string.
    // Only such commands can come back unchanged.
    for (const char* text : {"/Offset /ON SETFINISHING % c", "a\n/Staple (Center) SETFINISHING\nb"}) {
        PointAtKeyword(menu, text, "SETFINISHING");
        Answer();
        EXPECT_EQ(Spliced(ZORPSetFinishingCmd(menu, 300, "SETFINISHING")), text);
    }
    // An unknown feature and option are appended and selected.
    PointAtKeyword(menu, "/Trim (Top) SETFINISHING", "SETFINISHING");
    Answer([](MyDialog* d) {
        auto* names = static_cast<wxComboBox*>(d->m_job.controls[0]);
        auto* options = static_cast<wxComboBox*>(d->m_job.controls[1]);
        EXPECT_EQ(names->GetValue(), "Trim");
        // The six offered features and the appended Trim.
        EXPECT_EQ(names->GetCount(), 7u);
        // The two options that an unlisted feature gets, and the appended Top.
        EXPECT_EQ(options->GetCount(), 3u);
        EXPECT_EQ(options->GetValue(), "Top");
    });
    EXPECT_EQ(Spliced(ZORPSetFinishingCmd(menu, 300, "SETFINISHING")), "/Trim (Top) SETFINISHING");

    // Switching features brings back the option chosen for each.
    PointAtKeyword(menu, "", "");
    std::vector<wxString> seen;
    Answer([&](MyDialog* d) {
        auto* names = static_cast<wxComboBox*>(d->m_job.controls[0]);
        auto* options = static_cast<wxComboBox*>(d->m_job.controls[1]);
        Choose(d, options, "Center");
        Choose(d, names, "Punch");
        // Punch has had no choice made for it yet, so its list shows ON.
        seen.push_back(options->GetValue());
        Choose(d, names, "Staple");
        // Center was chosen before the switch to Punch and is shown again on return.
        seen.push_back(options->GetValue());
        Choose(d, names, "Fold");
        Choose(d, options, "ZFold");
    });
    ASSERT_TRUE(ZORPSetFinishingCmd(menu, 301, "SETFINISHING"));
    // Compared after the call, once the dialog has closed; the values were copied while its lists
    // existed.
    EXPECT_EQ(seen, (std::vector<wxString>{"ON", "Center"}));
    // The feature selected last is the one written; the options remembered for Staple and Punch
    // leave no trace in the command.
    EXPECT_EQ(menu.m_commandText, "/Fold (ZFold) SETFINISHING");

    PointAtKeyword(menu, "(Staple) (Center) SETFINISHING", "SETFINISHING");
    // The command is refused before the dialog opens, so the only answer needed is the one for the
    // message.
    zorptest::ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_FALSE(ZORPSetFinishingCmd(menu, 300, "SETFINISHING"));
}

}  // namespace
