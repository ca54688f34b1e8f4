// The layout table over a wizard page or dialog: every control inside its
// parent and fully visible, no two overlapping, every text wide enough.
#pragma once

#include "DbxWhere.h"
#include "LayoutCheck.h"
#include "ModalAnswerer.h"

#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/wizard.h>

#include <typeinfo>
#include <vector>

namespace zorptest_layout {

// The window and every panel, book and box inside it; a scrolled window's
// children may reach past it.
inline void CheckLayoutDeep(wxWindow* window) {
    const bool scrolled = dynamic_cast<wxScrollHelper*>(window) != nullptr;
    // A row-condition control is a frame around the sibling parts it places
    // itself, as a static box is: it is measured by its parts (its own
    // window alone hidden meanwhile).
    std::vector<DbxWhere*> frames;
    for (wxWindow* child : window->GetChildren())
        if (auto* frame = dynamic_cast<DbxWhere*>(child); frame && frame->IsShown()) {
            frame->wxControl::Show(false);
            frames.push_back(frame);
        }
    zorptest::CheckLayout(window, !scrolled, true, !scrolled);
    for (DbxWhere* frame : frames) frame->wxControl::Show(true);
    // A button shows its whole face: no shorter than the toolkit draws it.
    for (wxWindow* child : window->GetChildren()) {
        auto* button = dynamic_cast<wxButton*>(child);
        if (!button || !button->IsShown()) continue;
        EXPECT_GE(button->GetSize().y, button->GetBestSize().y)
            << "button '" << button->GetLabel() << "' cut in " << zorptest::LayoutName(window);
    }
    for (wxWindow* child : window->GetChildren())
        if (child->IsShown() && !child->IsTopLevel() &&
            (dynamic_cast<wxPanel*>(child) || dynamic_cast<wxBookCtrlBase*>(child) ||
             dynamic_cast<wxStaticBox*>(child)))
            CheckLayoutDeep(child);
}

// Shows each page in the running wizard, the way Next would, and measures
// it: the page inside the wizard, its controls inside the page. What the
// pages check when they are left is not measured: their checks are skipped
// (a handler bound last runs first and ends the event).
inline void ShowAndMeasurePages(wxWizard* wizard, const std::vector<wxWizardPage*>& pages) {
    for (wxWizardPage* page : pages)
        if (page) page->Bind(wxEVT_WIZARD_PAGE_CHANGING, [](wxWizardEvent&) {});
    for (wxWizardPage* page : pages) {
        ASSERT_TRUE(page);
        SCOPED_TRACE(testing::Message() << "page " << typeid(*page).name());
        if (wizard->GetCurrentPage() != page) wizard->ShowPage(page);
        zorptest::Yield();
        wxTheApp->ProcessPendingEvents();
        zorptest::Yield();
        ASSERT_EQ(wizard->GetCurrentPage(), page);
        // The grown wizard still fits the display (1280 x 1024 under test).
        const wxSize display = wxGetDisplaySize();
        EXPECT_LE(wizard->GetSize().x, display.x);
        EXPECT_LE(wizard->GetSize().y, display.y);
        const wxRect area(wizard->GetClientSize());
        const wxRect placed(wizard->ScreenToClient(page->GetScreenPosition()), page->GetSize());
        EXPECT_TRUE(area.Contains(placed)) << "the page leaves the wizard";
        CheckLayoutDeep(page);
    }
}

}  // namespace zorptest_layout
