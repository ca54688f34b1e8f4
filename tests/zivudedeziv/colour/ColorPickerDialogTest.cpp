// The colour-key and BAT key pickers as dialogs, answered without showing.
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>

#include "colour/ColorBuilders.h"
#include "ColorFixture.h"
#include "framework/ColorHelpers.h"
#include "framework/FrameworkBuilders.h"
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "text/TextBuilders.h"

namespace {

// Adds one helper to the shared colour fixture. A builder runs its dialog modally inside the call,
// so each test queues its answer first, then calls the builder, then looks at the text written.
// What the callback learns about the controls is copied into locals, because the dialog is only in
// hand while the callback runs.
class ColorPickerDialog : public ColorDialogTest {
protected:
    // Static, so that lambdas without a capture can call it. The match is case-sensitive, and a
    // missing entry fails here instead of leaving the old choice in place. A failed ASSERT leaves
    // only this helper, and the calling lambda runs on. SetSelection sends no event, so a test
    // that depends on a selection handler has to send the event itself.
    static void Select(wxDialog* d, int id, const wxString& entry) {
        auto* combo = dynamic_cast<wxComboBox*>(d->FindWindow(id));
        ASSERT_TRUE(combo);
        const int at = combo->FindString(entry, true);
        ASSERT_NE(at, wxNOT_FOUND) << entry;
        combo->SetSelection(at);
    }
};

TEST_F(ColorPickerDialog, ColorKeyPickerAddsAPattern) {
    MyMenu& m = MenuAt("x |RED SETTXC");
    wxString shown, title;
    // The title and the colour are taken before anything is changed, so they show what the picker
    // read from the command: RED at the cursor gives RED in the combo.
    AnswerOK([&](wxDialog* d) {
        title = d->GetTitle();
        shown = dynamic_cast<wxComboBox*>(d->FindWindow(6042))->GetValue();
        Select(d, 6052, "DOTS");
    });
    ASSERT_TRUE(ZORPSelectColorKeyCmd(m, 300));
    EXPECT_EQ(title, "Select a ColorKey");
    EXPECT_EQ(shown, "RED");
    // SpliceOperand puts the new operand in place of the old one and leaves the text around it. A
    // colour together with a pattern needs brackets, so RED becomes [RED DOTS] while "x " and
    // SETTXC stay.
    m.SpliceOperand();
    EXPECT_EQ(m.m_resultText, "x [RED DOTS] SETTXC");
}

TEST_F(ColorPickerDialog, ColorKeyPickerReplacesTheBracket) {
    // The cursor stands in the pattern name, yet the whole bracket is the operand. With the
    // pattern removed one value is left, so the brackets go too, and BLUE takes over the slash
    // that RED had: [/RED DOTS] becomes /BLUE.
    MyMenu& m = MenuAt("[/RED D|OTS] SETTXC");
    AnswerOK([](wxDialog* d) {
        Select(d, 6052, NoPatternName());
        Select(d, 6042, "BLUE");
    });
    ASSERT_TRUE(ZORPSelectColorKeyCmd(m, 300));
    m.SpliceOperand();
    EXPECT_EQ(m.m_resultText, "/BLUE SETTXC");
}

TEST_F(ColorPickerDialog, ColorKeyPickerRefusesNoColorOutsideCharts) {
    MyMenu& m = MenuAt("|RED SETTXC");
    // The answer to the refusal box is queued inside the callback, so it comes after the dialog's
    // own answer, in the order in which the two appear.
    AnswerOK([](wxDialog* d) {
        Select(d, 6042, NoColorName());
        // The refusal box is answered; the dialog stays open.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    });
    EXPECT_FALSE(ZORPSelectColorKeyCmd(m, 300));
    // Seen() lists dialogs and message boxes together in order of appearance: entry 0 is the
    // picker and entry 1 the refusal. The size is asserted first because the next line indexes the
    // list.
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 2u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[1].message, "Must specify a Color or a Pattern.");

    // After /BGColor the same choice is accepted, and the missing colour is written as the word
    // null.
    MyMenu& chart = MenuAt("/BGColor |RED");
    AnswerOK([](wxDialog* d) { Select(d, 6042, NoColorName()); });
    ASSERT_TRUE(ZORPSelectColorKeyCmd(chart, 300));
    EXPECT_EQ(chart.m_commandText, "null");
}

TEST_F(ColorPickerDialog, BATPicker) {
    MyMenu& m = MenuAt("|B1 SETTXB");
    wxString first, shown;
    bool sampleDrawn = false;
    // Index 0 has to be the null entry, which is how the user takes a key away. The sample is
    // tested for a valid bitmap only, not for what is drawn on it.
    AnswerOK([&](wxDialog* d) {
        auto* combo = dynamic_cast<wxComboBox*>(d->FindWindow(6064));
        first = combo->GetString(0);
        shown = combo->GetValue();
        // The key read from the command is drawn before the dialog shows.
        auto* sample = dynamic_cast<wxBitmapButton*>(d->FindWindow(6399));
        sampleDrawn = sample && sample->GetBitmapLabel().IsOk();
    });
    ASSERT_TRUE(ZORPSelectBATKeyCmd(m, 300));
    EXPECT_EQ(first, "null");
    EXPECT_EQ(shown, "B1");
    EXPECT_TRUE(sampleDrawn);
    // B1 was written without a slash and comes back as /B1, even though the choice itself was not
    // changed.
    m.SpliceOperand();
    EXPECT_EQ(m.m_resultText, "/B1 SETTXB");

    MyMenu& n = MenuAt("/B|2 SETTXB");
    // The null entry is written bare: /B2 becomes null, without the slash that a key name gets.
    AnswerOK([](wxDialog* d) { Select(d, 6064, "null"); });
    ASSERT_TRUE(ZORPSelectBATKeyCmd(n, 300));
    n.SpliceOperand();
    EXPECT_EQ(n.m_resultText, "null SETTXB");

    MyMenu& c = MenuAt("/B|2 SETTXB");
    // Any answer but OK has to make the builder return false, so that the caller knows there is
    // nothing to splice.
    zorptest::ModalAnswerer::Get().Expect(5101);
    EXPECT_FALSE(ZORPSelectBATKeyCmd(c, 300));
}

TEST_F(ColorPickerDialog, GraphicPickerGroupsAndTextFlow) {
    MyMenu& m = MenuAt("0 0 9 9 |CLIP DRAWB");
    // Each flag starts with the opposite of the value expected below, so a callback that did not
    // run cannot pass the test.
    bool keyOn = false, colorOn = true, afterKeyOn = true, afterColorOn = false;
    wxString title;
    AnswerOK([&](wxDialog* d) {
        title = d->GetTitle();
        keyOn = d->FindWindow(6068)->IsEnabled();
        colorOn = d->FindWindow(6042)->IsEnabled();
        auto* type = dynamic_cast<wxComboBox*>(d->FindWindow(6070));
        // Setting the selection in code raises no event, so the combo event is built and sent by
        // hand to make the dialog switch its enabled groups. The selection has to be set first, as
        // the event itself carries no index.
        type->SetSelection(1);
        wxCommandEvent select(wxEVT_COMBOBOX, 6070);
        select.SetEventObject(type);
        type->GetEventHandler()->ProcessEvent(select);
        afterKeyOn = d->FindWindow(6068)->IsEnabled();
        afterColorOn = d->FindWindow(6042)->IsEnabled() && d->FindWindow(6052)->IsEnabled();
        // Going back to the first type makes the key the active choice again, so OK writes CLIP
        // and not a colour. The same event object serves for both switches.
        type->SetSelection(0);
        type->GetEventHandler()->ProcessEvent(select);
        // The text flow combo is reached through the dialog's control list. Its entry 3 supplies
        // the OTCLIP qualifier, which is bracketed with the key: CLIP becomes [CLIP OTCLIP].
        auto* flow = dynamic_cast<wxComboBox*>(static_cast<MyDialog*>(d)->m_text.controls[0]);
        flow->SetSelection(3);
    });
    ASSERT_TRUE(ZORPSelectGEPColorCmd(m, 300, true));
    EXPECT_EQ(title, "Select a GEPkey or Color/Pattern");
    EXPECT_TRUE(keyOn);
    EXPECT_FALSE(colorOn);
    EXPECT_FALSE(afterKeyOn);
    EXPECT_TRUE(afterColorOn);
    m.SpliceOperand();
    EXPECT_EQ(m.m_resultText, "0 0 9 9 [CLIP OTCLIP] DRAWB");
}

TEST_F(ColorPickerDialog, GraphicPickerWithoutTextFlow) {
    MyMenu& m = MenuAt("0 0 9 9 [R|ED TPATH] SHX");
    // Queued ahead of the dialog's answer because the warning appears while the operand is read,
    // before the picker opens. The refusal comes after OK and is therefore queued in the callback.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the qualifier warning
    bool flowOn = true;
    AnswerOK([&](wxDialog* d) {
        flowOn = static_cast<MyDialog*>(d)->m_text.controls[0]->IsEnabled();
        Select(d, 6042, NoColorName());
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the refusal
    });
    EXPECT_FALSE(ZORPSelectGEPColorCmd(m, 300, false));
    EXPECT_FALSE(flowOn);
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    // The three entries are the warning, the picker and the refusal, which is why the messages are
    // checked at 0 and 2.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].message, "The TPATH qualifier is not valid for this command and will be ignored.");
    EXPECT_EQ(seen[2].message, "Must specify a Color or Pattern.");

    MyMenu& n = MenuAt("0 0 9 9 [R|ED TPATH] SHX");
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    // A null callback answers OK without touching a control. The ignored TPATH is then gone from
    // the result, and with a single value left so are the brackets: [RED TPATH] becomes RED.
    AnswerOK(nullptr);
    ASSERT_TRUE(ZORPSelectGEPColorCmd(n, 300, false));
    n.SpliceOperand();
    EXPECT_EQ(n.m_resultText, "0 0 9 9 RED SHX");
}

TEST_F(ColorPickerDialog, SetColInsertAndEdit) {
    // An empty text with the cursor in it, together with 301, makes the builder insert a new
    // command, while the 300 used further down edits the one at the cursor.
    MyMenu& m = MenuAt("|");
    wxString title;
    bool grayOn = true, redOn = false;
    AnswerOK([&](wxDialog* d) {
        title = d->GetTitle();
        grayOn = d->FindWindow(6341)->IsEnabled();
        redOn = d->FindWindow(6342)->IsEnabled();
        static_cast<MyTextCtrl*>(static_cast<MyDialog*>(d)->m_text.controls[0])->SetValue("Sky");
    });
    ASSERT_TRUE(ZORPSetColCmd(m, 301, "SETCOL"));
    EXPECT_EQ(title, "Insert SETCOL Command");
    EXPECT_FALSE(grayOn);
    EXPECT_TRUE(redOn);
    // Only the name was typed. It gains its slash, and the untouched colour is written as three
    // zeros, which agrees with the red field being enabled and the gray one not.
    EXPECT_EQ(m.m_commandText, "/Sky [0 0 0] SETCOL");

    // The separation name decides which component fields are open: /SCS_CY leaves cyan enabled and
    // magenta disabled. The lines before and after, and the comment behind the keyword, check that
    // the splice stays within the command.
    MyMenu& e = MenuAt("x\n/Spot [1 0.5 /SCS_CY] SET|COL % spot\ny");
    bool magentaOn = true, cyanOn = false;
    AnswerOK([&](wxDialog* d) {
        magentaOn = d->FindWindow(6346)->IsEnabled();
        cyanOn = d->FindWindow(6345)->IsEnabled();
    });
    ASSERT_TRUE(ZORPSetColCmd(e, 300, "SETCOL"));
    EXPECT_FALSE(magentaOn);
    EXPECT_TRUE(cyanOn);
    e.SpliceCommand();
    EXPECT_EQ(e.m_resultText, "x\n/Spot [1 .5 /SCS_CY] SETCOL % spot\ny");
    // The cursor keeps its place in the keyword (3 into it).
    EXPECT_EQ(e.m_resultPos, 2 + 21 + 3);
}

TEST_F(ColorPickerDialog, SetColRefusesABadNameAndKeepsTheDialog) {
    MyMenu& m = MenuAt("/Sky [.2 .4 .6] |SETCOL");
    AnswerOK([](wxDialog* d) {
        // A name containing a space is valid only as a string in parentheses, so the plain My Sky
        // is refused when OK is checked.
        static_cast<MyTextCtrl*>(static_cast<MyDialog*>(d)->m_text.controls[0])->SetValue("My Sky");
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    });
    EXPECT_FALSE(ZORPSetColCmd(m, 300, "SETCOL"));
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].message, "The color name 'My Sky' is invalid.\n");
    EXPECT_EQ(seen[1].title, "Error: SETCOL Command");
}

TEST_F(ColorPickerDialog, SetGEPEditInsertAndRefusal) {
    // The fill is a colour alone, so its pattern combo has to show the no-pattern entry instead of
    // staying empty. Nothing is edited, which makes the length change 0 and the spliced text equal
    // to the input.
    MyMenu& e = MenuAt("x\n/K 2 BLACK 0 WHITE SET|GEP % k\ny");
    wxString title, border, fillPattern;
    AnswerOK([&](wxDialog* d) {
        title = d->GetTitle();
        border = dynamic_cast<wxComboBox*>(d->FindWindow(6361))->GetValue();
        fillPattern = dynamic_cast<wxComboBox*>(d->FindWindow(6364))->GetValue();
    });
    ASSERT_TRUE(ZORPSetGEPCmd(e, 300, "SETGEP"));
    EXPECT_EQ(title, "Edit SETGEP Command");
    EXPECT_EQ(border, "BLACK");
    EXPECT_EQ(fillPattern, NoPatternName());
    EXPECT_EQ(e.m_lengthDelta, 0);
    e.SpliceCommand();
    EXPECT_EQ(e.m_resultText, "x\n/K 2 BLACK 0 WHITE SETGEP % k\ny");

    // Insert: OK is refused until a border is chosen; the dash array and the
    // name are normalised on the way out.
    MyMenu& m = MenuAt("|");
    wxArrayString borderColors;
    // Slot 0 is the name and slot 2 the dash array. The border is left alone on purpose: a fill
    // pattern by itself is not enough for OK.
    AnswerOK([&](wxDialog* d) {
        auto& slots = static_cast<MyDialog*>(d)->m_text.controls;
        static_cast<MyTextCtrl*>(slots[0])->SetValue("  NEW ");
        static_cast<MyTextCtrl*>(slots[2])->SetValue("[ 3  1 ]");
        Select(d, 6364, "DOTS");
        borderColors = dynamic_cast<wxComboBox*>(d->FindWindow(6361))->GetStrings();
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the refusal
    });
    EXPECT_FALSE(ZORPSetGEPCmd(m, 301, "SETGEP"));
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    // The list of seen boxes runs on through the whole test, so the earlier edit dialog still
    // counts as entry 0.
    ASSERT_EQ(seen.size(), 3u);  // the edit, the insert and its refusal
    EXPECT_EQ(seen[2].message, "Must specify a Border Color or a Border Pattern.");
    EXPECT_EQ(seen[2].title, "Error: SETGEP Command");
    // Gradients are offered for the fill only.
    EXPECT_EQ(borderColors.Index("G"), wxNOT_FOUND);

    MyMenu& n = MenuAt("|");
    wxArrayString fillColors;
    // The same input with a border colour added is accepted. The width stays at its default 0, "[
    // 3  1 ]" is tidied to [3 1], and the fill, having a pattern but no colour, is written as DOTS
    // alone.
    AnswerOK([&](wxDialog* d) {
        auto& slots = static_cast<MyDialog*>(d)->m_text.controls;
        static_cast<MyTextCtrl*>(slots[0])->SetValue("  NEW ");
        static_cast<MyTextCtrl*>(slots[2])->SetValue("[ 3  1 ]");
        Select(d, 6361, "RED");
        Select(d, 6364, "DOTS");
        fillColors = dynamic_cast<wxComboBox*>(d->FindWindow(6363))->GetStrings();
    });
    ASSERT_TRUE(ZORPSetGEPCmd(n, 301, "SETGEP"));
    EXPECT_EQ(n.m_commandText, "/NEW 0 RED [3 1] DOTS SETGEP");
    EXPECT_NE(fillColors.Index("G"), wxNOT_FOUND);
}

TEST_F(ColorPickerDialog, FontPickers) {
    // Gives the request the fonts the pickers list. It works on the request MenuAt returned, so it
    // has to run after MenuAt and before the command. Clearing the records first keeps /F0 and /F1
    // at indexes 0 and 1 however often it is called.
    auto fonts = [](MyMenu& m) {
        m.m_fontList = "2 NHE    Helvetica\n2 TIR    Times-Roman\n";
        m.m_fontKeyNames = "/OWN\n";
        m.m_ixfRecords.Clear();
        m.m_ixfRecords.Add("ixf /F0 0 /Courier");
        m.m_ixfRecords.Add("ixf /F1 1 /Times");
    };
    // The entry shown is the list line without its leading number, and the key written is its
    // first word. An unknown key such as XYZ falls back to the first entry, so a plain OK, marked
    // by a null choice, replaces it with /NHE.
    const struct {
        const char* text;
        const char* shown;
        const char* chosen;
        const char* result;
    } cases[] = {
        {"/N|HE 12 SETFONT", "NHE    Helvetica", "TIR    Times-Roman", "/TIR 12 SETFONT"},
        {"/O|WN 12 SETFONT", "OWN", "OWN", "/OWN 12 SETFONT"},
        {"/X|YZ 12 SETFONT", "NHE    Helvetica", nullptr, "/NHE 12 SETFONT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MyMenu& m = MenuAt(c.text);
        fonts(m);
        wxString shown;
        AnswerOK([&](wxDialog* d) {
            shown = dynamic_cast<wxComboBox*>(d->FindWindow(6062))->GetValue();
            if (c.chosen) Select(d, 6062, c.chosen);
        });
        ASSERT_TRUE(ZORPSelectFontCmd(m, 300));
        EXPECT_EQ(shown, c.shown);
        m.SpliceOperand();
        EXPECT_EQ(m.m_resultText, c.result);
    }

    // The index name keeps the form of the word it replaces.
    for (const char* text : {"F|0 SETFONT", "/F|0 SETFONT"}) {
        SCOPED_TRACE(text);
        MyMenu& m = MenuAt(text);
        fonts(m);
        AnswerOK([](wxDialog* d) {
            wxComboBox* combo = nullptr;  // every control of this picker has id 6399
            // A search by id could return a label or a button here, so the children are walked and
            // picked out by type.
            for (wxWindow* w : d->GetChildren())
                if (auto* c = dynamic_cast<wxComboBox*>(w)) combo = c;
            ASSERT_TRUE(combo);
            EXPECT_EQ(combo->GetValue(), "/F0 0 /Courier");
            combo->SetSelection(1);
        });
        ASSERT_TRUE(ZORPSelectFontIndexCmd(m, 300));
        // The chosen record starts with /F1, but the slash is written only if the replaced word
        // had one: F0 becomes F1 and /F0 becomes /F1.
        EXPECT_EQ(m.m_commandText, wxString(text).StartsWith("/") ? "/F1" : "F1");
    }

    MyMenu& cancelled = MenuAt("/N|HE 12 SETFONT");
    fonts(cancelled);
    zorptest::ModalAnswerer::Get().Expect(5101);
    EXPECT_FALSE(ZORPSelectFontCmd(cancelled, 300));
}

TEST_F(ColorPickerDialog, KerningPresetsAndRoundTrip) {
    MyMenu& m = MenuAt("[1.2 null 2] |SETKERN");
    std::vector<wxString> shown;
    size_t pairEntries = 0;
    // The combos are told apart by their order among the dialog's children, which follows the
    // order of the three values in the array. The count is asserted before they are indexed.
    AnswerOK([&](wxDialog* d) {
        std::vector<wxComboBox*> combos;
        for (wxWindow* w : d->GetChildren())
            if (auto* c = dynamic_cast<wxComboBox*>(w)) combos.push_back(c);
        ASSERT_EQ(combos.size(), 3u);
        for (wxComboBox* c : combos) shown.push_back(c->GetValue());
        pairEntries = combos[0]->GetCount();
        // The value is typed, not selected, so a number has to be accepted as free text. The two
        // other entries go back without their descriptions: "null   Keep current" is written as
        // null.
        combos[2]->SetValue("-2");
    });
    ASSERT_TRUE(ZORPSetKernCmd(m, 300, "SETKERN"));
    EXPECT_EQ(shown, (std::vector<wxString>{"1.2", "null   Keep current", " 2     Looser"}));
    EXPECT_EQ(pairEntries, 7u);  // the value read was added to the presets
    m.SpliceCommand();
    EXPECT_EQ(m.m_resultText, "[1.2 null -2] SETKERN");

    MyMenu& n = MenuAt("|");
    AnswerOK(nullptr);
    // INDEXKERN has a key name in front of its array, and a plain OK has to supply defaults for
    // the name as well as for the values.
    ASSERT_TRUE(ZORPSetKernCmd(n, 301, "INDEXKERN"));
    EXPECT_EQ(n.m_commandText, "/K1 [1 -1 0] INDEXKERN");
}

TEST_F(ColorPickerDialog, DateInsertAndEditDays) {
    MyMenu& m = MenuAt("|");
    AnswerOK(nullptr);
    ASSERT_TRUE(ZORPSetDateCmd(m, 301, "SETDATE"));
    EXPECT_EQ(m.m_commandText, "[2007 01 01] SETDATE");

    // A single number opens the dialog in its day form, where the year field is disabled.
    // Switching to the date form does not convert 12345: the date written is the same default,
    // 2007 01 01, as for an insert.
    MyMenu& e = MenuAt("12345 SET|DATE");
    bool yearOn = true;
    AnswerOK([&](wxDialog* d) {
        yearOn = static_cast<MyDialog*>(d)->m_text.controls[0]->IsEnabled();
        auto* dateRadio = dynamic_cast<wxRadioButton*>(d->FindWindow(6366));
        dateRadio->SetValue(true);
        // SetValue on a radio button raises no event either, so the click is sent by hand to
        // switch the fields over.
        wxCommandEvent set(wxEVT_RADIOBUTTON, 6366);
        set.SetEventObject(dateRadio);
        set.SetInt(1);
        dateRadio->GetEventHandler()->ProcessEvent(set);
        // Only the hour is filled in. That is enough for a time to be written, with minutes and
        // seconds completed as 00, whereas the insert above, with no hour, ends after the day.
        static_cast<MyTextCtrl*>(static_cast<MyDialog*>(d)->m_text.controls[3])->SetValue("12");
    });
    ASSERT_TRUE(ZORPSetDateCmd(e, 300, "SETDATE"));
    EXPECT_FALSE(yearOn);
    e.SpliceCommand();
    EXPECT_EQ(e.m_resultText, "[2007 01 01 12 00 00] SETDATE");
}

}  // namespace
