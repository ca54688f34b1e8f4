// A table of windows, each opened, shown and measured: no control overlaps
// another or leaves its parent, every text fits, and the toolkit printed no
// warning while they were shown. Each library's layout test lists its own
// windows; the checks are the ones here.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "LayoutCheck.h"
#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "ToolkitMessages.h"

namespace zorptest {

// The window and every panel, book and box inside it (the shown page of a book).
inline void CheckLayoutDeep(wxWindow* window) {
    const bool scrolled = dynamic_cast<wxScrollHelper*>(window) != nullptr;
    CheckLayout(window, !scrolled, true, !scrolled);
    for (wxWindow* child : window->GetChildren())
        if (child->IsShown() && !child->IsTopLevel() &&
            (dynamic_cast<wxPanel*>(child) || dynamic_cast<wxBookCtrlBase*>(child) ||
             dynamic_cast<wxStaticBox*>(child)))
            CheckLayoutDeep(child);
}

// No line of the toolkit's warnings or criticals.
inline void ExpectNoToolkitMessages(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Gtk-CRITICAL"), std::string::npos) << line;
        EXPECT_EQ(line.find("Gtk-WARNING"), std::string::npos) << line;
        EXPECT_EQ(line.find("GLib-GObject-CRITICAL"), std::string::npos) << line;
        EXPECT_EQ(line.find("GLib-CRITICAL"), std::string::npos) << line;
    }
}

// Shows a top-level window as the user sees it and measures it: the whole
// window on the screen, every control laid out inside it.
inline void MeasureShown(wxTopLevelWindow* window) {
    SCOPED_TRACE(testing::Message() << "window '" << window->GetTitle() << "'");
    window->Show();
    Yield();
    wxTheApp->ProcessPendingEvents();  // layouts queued by the first show
    Yield();
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxSize size = window->GetSize();
    EXPECT_LE(size.x, screen.width) << "wider than the screen";
    EXPECT_LE(size.y, screen.height) << "taller than the screen";
    CheckLayoutDeep(window);
}

// One row of a table: a name and either how the window is made (`open`; it
// is destroyed after the measure) or what opens it modally (`run`; the
// dialog is measured inside its ShowModal and cancelled).
struct LayoutRow {
    const char* name;
    std::function<wxTopLevelWindow*()> open = {};
    std::function<void()> run = {};
    bool destroy = true;  // false: the window belongs to something else; it is hidden
};

// Opens, measures and closes every row's window, with the toolkit's
// messages checked over the whole table; stderrFile keeps them meanwhile.
inline void CheckLayoutTable(const std::vector<LayoutRow>& rows, const std::string& stderrFile) {
    ToolkitMessages captured(stderrFile);
    for (const LayoutRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.run) {
            int measured = 0;
            ModalAnswerer::Get().Reset();
            ModalAnswerer::Get().Expect([&measured](wxDialog* dialog) {
                MeasureShown(dialog);
                dialog->Hide();
                ++measured;
                return int(wxID_CANCEL);
            });
            row.run();
            EXPECT_EQ(measured, 1) << "no dialog was opened";
            ModalAnswerer::Get().Reset();
            continue;
        }
        wxTopLevelWindow* window = row.open();
        EXPECT_NE(window, nullptr);
        if (!window) continue;
        MeasureShown(window);
        window->Hide();
        if (row.destroy) window->Destroy();
        Yield();
    }
    ExpectNoToolkitMessages(captured.Restore());
}

}  // namespace zorptest
