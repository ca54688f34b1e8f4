// Colour and font samples of the command dialogs, under Xvfb. Without a
// render program the slots keep no picture but the dialog stays usable; one
// test draws with the real render program when it is built.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include <memory>

#include "ModalAnswerer.h"
#include "RealRender.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/SampleDefinitions.h"
#include "TestUtil.h"
#include "core/ZivudEdezivShared.h"

namespace {

// Drives the colour and font samples of MyDialog on a bare dialog with two combo boxes. Make
// builds the dialog with one colour slot tied to the colour box, Choose picks an entry and sends
// the event a user's pick would send, and the tests then read the slot through Slot(). Make must
// run first, because the dialog and the box pointers are unset until then. TearDown destroys the
// dialog and also fails a test that leaves queued modal answers unused.
class SamplesTest : public ::testing::Test {
protected:
    void SetUp() override {
        zorptest::ModalAnswerer::Get().Reset();
        NoColorText = "No Color";
        NoPatternText = "No Pattern";
        menu.m_colorNames = "RED\nGREEN\nBLUE\nHCOLOR\n";
        menu.m_gepNames = "CLIP\n";
    }
    // The dialog goes before the yield, so events still queued run without it. The pending count
    // is read last: an answer still queued means a modal box the test expected was not shown.
    void TearDown() override {
        dialog.reset();
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    // The combo boxes are children of the dialog, which deletes them, so color and pattern are
    // valid only until the next Make or TearDown.
    MyDialog* Make(int id = 6049) {
        dialog.reset(new MyDialog(&menu, "SETTXC", "", nullptr, id, "Edit", wxDefaultPosition, wxSize(400, 300)));
        color = new wxComboBox(dialog.get(), 6042, "", wxPoint(10, 10), wxDefaultSize, 0, nullptr, wxCB_READONLY);
        // The tests pick by index: 0 No Color, 1 RED, 2 the separator, 3 GREEN, 4 HCOLOR, 5 CLIP,
        // 6 a name that is in neither menu list.
        for (const char* item : {"No Color", "RED", ">>List<<", "GREEN", "HCOLOR", "CLIP", "NOSUCH"})
            color->Append(item);
        pattern = new wxComboBox(dialog.get(), 6052, "No Pattern");
        pattern->Append("No Pattern");
        dialog->AddColorSample(6042, 6052, 200, 10, 55, color, nullptr, -1, -1, 0, -1, -1, 0);
        return dialog.get();
    }
    // SetSelection sends no event in wxWidgets, so one is made by hand and passed through the
    // control's own handler chain.
    void Choose(int index) {
        color->SetSelection(index);
        wxCommandEvent e(wxEVT_COMBOBOX, 6042);
        e.SetEventObject(color);
        color->GetEventHandler()->ProcessEvent(e);
    }
    const ColorSampleSlot& Slot() const { return dialog->m_samples[0]; }

    // Members are initialised in this order, so the code page is pinned before the menu is built.
    zorptest::EnvOverride codePage{"ZORP_CODEPAGE", "1252"};
    MyMenu menu{"", 0};
    MyDialogPtr dialog;
    wxComboBox* color = nullptr;
    wxComboBox* pattern = nullptr;
};

TEST_F(SamplesTest, WhatEachValueShowsAndItsCaptionAndToolTip) {
    Make();
    struct Row {
        int index;
        ColorSampleSlot::Shown shown;
        const char* caption;
        const char* tip;
    } rows[] = {
        {0, ColorSampleSlot::ShowsNothing, "", "ZORP ColorKey: "},
        {4, ColorSampleSlot::ShowsHighlight, "Use Printer's Highlight Color", "ZORP ColorKey: HCOLOR"},
        {5, ColorSampleSlot::ShowsClip, "Define Clipping Region", "ZORP ColorKey: CLIP"},
        // Unknown values erase the square; the tip keeps its prefix alone.
        {6, ColorSampleSlot::ShowsNothing, "", "ZORP ColorKey: "},
        // Without a render program a colour shows nothing, and the dialog
        // is usable again.
        {1, ColorSampleSlot::ShowsSample, "", "ZORP ColorKey: RED"},
    };
    // One dialog serves all rows, so each pick must also undo the one before. NOSUCH follows CLIP,
    // which proves that the clipping caption is taken away again.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        Choose(r.index);
        EXPECT_EQ(Slot().shown, r.shown);
        EXPECT_EQ(dialog->m_sampleCaption->GetLabel(), r.caption);
        ASSERT_TRUE(color->GetToolTip());
        EXPECT_EQ(color->GetToolTip()->GetTip(), r.tip);
        EXPECT_TRUE(dialog->IsEnabled());
        EXPECT_FALSE(dialog->m_sampleBeingDrawn);
    }
    // RED was the last row: the slot is marked ShowsSample yet holds no bitmap, so the mark alone
    // does not mean there is a picture to draw.
    EXPECT_FALSE(Slot().sample);
}

TEST_F(SamplesTest, SmallSlotsGetNoCaptionAndClearModeErases) {
    Make();
    // With a size of 30 instead of Make's 55, HCOLOR still shows the highlight but the caption
    // stays empty.
    dialog->AddColorSample(6042, 6052, 200, 10, 30, color, nullptr, -1, -1, 0, -1, -1, 0);
    Choose(4);
    EXPECT_EQ(Slot().shown, ColorSampleSlot::ShowsHighlight);
    EXPECT_EQ(dialog->m_sampleCaption->GetLabel(), "");
    wxCommandEvent clear(wxEVT_COMBOBOX, 6042);
    // The clear request is the same event with the address of ColorSampleClear as client data. The
    // entry chosen in the box does not change.
    clear.SetClientData(&MyDialog::ColorSampleClear);
    dialog->OnColorSelect(clear);
    EXPECT_EQ(Slot().shown, ColorSampleSlot::ShowsNothing);
}

// The direction comes from the last accepted index: from 1 onto separator 2 the choice goes on to
// 3, and from 3 onto 2 it goes back to 1.
TEST_F(SamplesTest, SeparatorEntriesAreSkippedInTheDirectionOfTheMove) {
    Make();
    Choose(1);  // RED
    Choose(2);  // moving down onto ">>List<<"
    EXPECT_EQ(color->GetSelection(), 3);
    Choose(2);  // moving up onto it
    EXPECT_EQ(color->GetSelection(), 1);
    // The index remembered is the one landed on, not the separator's 2, so the next move is
    // measured from a real entry.
    EXPECT_EQ(dialog->m_lastColorSelection, 1);
}

TEST_F(SamplesTest, DisabledControlsOnlyClear) {
    Make();
    Choose(4);
    color->Disable();
    // The box now says CLIP while the slot still shows HCOLOR, so a select event that was wrongly
    // obeyed would show up.
    color->SetSelection(5);
    wxCommandEvent select(wxEVT_COMBOBOX, 6042);
    dialog->OnColorSelect(select);
    EXPECT_EQ(Slot().shown, ColorSampleSlot::ShowsHighlight);
    wxCommandEvent clear(wxEVT_COMBOBOX, 6042);
    clear.SetClientData(&MyDialog::ColorSampleClear);
    dialog->OnColorSelect(clear);
    EXPECT_EQ(Slot().shown, ColorSampleSlot::ShowsNothing);
}

TEST_F(SamplesTest, PaintDrawsOnlyOnTheSlotsWindowAndKeepsInsideTheSample) {
    Make();
    auto* panel = new MyPanel(dialog.get(), dialog.get(), wxID_ANY, wxPoint(0, 100), wxSize(300, 100));
    dialog->AddColorSample(6043, 6399, 5, 5, 40, color, panel, -1, -1, 0, -1, -1, 0);
    new wxComboBox(dialog.get(), 6043, "HCOLOR");
    // A sample smaller than its slot (a short render) and one clipped at
    // the left are drawn without reading outside the bitmap.
    dialog->m_samples[0].shown = ColorSampleSlot::ShowsSample;
    // The 20 by 10 bitmap is smaller than the slot of 55, and clipLeft 210 lies 10 to the right of
    // the slot's x of 200, so both limits apply in one paint.
    dialog->m_samples[0].sample = std::make_unique<wxBitmap>(20, 10);
    dialog->m_samples[0].clipLeft = 210;
    dialog->m_samples[1].shown = ColorSampleSlot::ShowsHighlight;
    wxBitmap target(400, 300);
    {
        // The DC lives in its own block because the bitmap must be released from it before
        // ConvertToImage reads the pixels.
        wxMemoryDC dc(target);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dialog->PaintColorSamples(dialog.get(), dc);
    }
    // The panel's slot was not drawn on the dialog.
    wxImage image = target.ConvertToImage();
    // The panel's slot starts at 5,5 with size 40, so 10,10 would be white had it been painted
    // here. Black is the cleared background.
    EXPECT_EQ(image.GetRed(10, 10), 0);
    {
        wxMemoryDC dc(target);
        dialog->PaintColorSamples(panel, dc);
    }
    image = target.ConvertToImage();
    EXPECT_EQ(image.GetRed(20, 20), 255);  // inside the white highlight square
}

TEST_F(SamplesTest, FontSampleOfAnUnknownFontOrNullBandIsPlainWhite) {
    Make(6054);
    dialog->m_fontSampleButton =
        new wxBitmapButton(dialog.get(), 6399, wxBitmap(120, 40), wxPoint(10, 200), wxSize(120, 40));
    auto* bat = new wxComboBox(dialog.get(), 6064, "");
    bat->Append("/null");
    bat->SetSelection(0);
    for (int id : {6064, 6062}) {
        // The font box is made only in the second pass, so the first pass tests the "/null" band
        // alone and the second an unknown font name.
        if (id == 6062) new wxComboBox(dialog.get(), 6062, "NOFONT Some font");
        wxCommandEvent e(wxEVT_COMBOBOX, id);
        dialog->OnFontSampleSelect(e);
        const wxImage label = dialog->m_fontSampleButton->GetBitmapLabel().ConvertToImage();
        EXPECT_EQ(label.GetSize(), dialog->m_fontSampleButton->GetSize());
        EXPECT_EQ(label.GetRed(label.GetWidth() / 2, label.GetHeight() / 2), 255);
        EXPECT_TRUE(dialog->IsEnabled());
    }
}

// Repeats the fixture with a live render client, for tests that need actual pixels.
class RealRenderTest : public SamplesTest {
protected:
    void SetUp() override {
        SamplesTest::SetUp();
        // The skip leaves SetUp at once and the test body does not run; the reason is whatever
        // RealRender recorded in why.
        if (!render.why.empty()) GTEST_SKIP() << render.why;
        ASSERT_TRUE(render.client && render.client->IsConnected());
        menu.m_renderClient = render.client.get();
    }
    RealRender render;
};

TEST_F(RealRenderTest, RedIsRedAndARedrawSendsNothing) {
    Make();
    Choose(1);
    ASSERT_TRUE(Slot().sample);
    const wxImage image = Slot().sample->ConvertToImage();
    const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
    // The limits leave room for small colour shifts in rendering, and the centre pixel keeps clear
    // of the edges.
    EXPECT_GT(image.GetRed(x, y), 200);
    EXPECT_LT(image.GetGreen(x, y), 60);
    EXPECT_LT(image.GetBlue(x, y), 60);
    // A redraw paints what the slot holds: the same bitmap, no new request.
    const wxBitmap* before = Slot().sample.get();
    wxCommandEvent redraw;
    dialog->RedrawColorSamples(redraw);
    dialog->Refresh();
    dialog->Update();
    EXPECT_EQ(Slot().sample.get(), before);
}

}  // namespace
