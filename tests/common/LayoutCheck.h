// Checks a window's layout: every visible child inside its parent (vertically;
// horizontally too unless told), no two visible siblings overlapping, and every
// text field, combo, label, check box, radio button and button wide enough
// for its text.
#pragma once

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <vector>

namespace zorptest {

inline wxString LayoutName(wxWindow* w) {
    return wxString(w->GetClassInfo()->GetClassName()) + " '" + w->GetLabel() + "'";
}

// The width the control needs for its text; 0 for other windows.
inline int NeededTextWidth(wxWindow* w) {
    if (auto* combo = dynamic_cast<wxComboBox*>(w)) {
        int widest = combo->GetTextExtent(combo->GetValue()).x;
        for (unsigned i = 0; i < combo->GetCount(); ++i)
            widest = std::max(widest, combo->GetTextExtent(combo->GetString(i)).x);
        return combo->GetSizeFromTextSize(widest).x;
    }
    if (auto* text = dynamic_cast<wxTextCtrl*>(w))
        return text->IsMultiLine() ? 0 : text->GetSizeFromTextSize(text->GetTextExtent(text->GetValue()).x).x;
    // A button's label with its frame; GTK's best width holds a minimum.
    if (auto* button = dynamic_cast<wxButton*>(w))
        return dynamic_cast<wxBitmapButton*>(w) ? 0 : button->GetTextExtent(wxStripMenuCodes(button->GetLabel())).x + 8;
    if (dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w)) return w->GetBestSize().x;
    if (auto* label = dynamic_cast<wxStaticText*>(w)) {
        // A label given the height of several lines wraps its text over them
        // (a tenth spare for the breaks between words).
        const int lines = std::max(1, w->GetSize().y / std::max(1, label->GetCharHeight()));
        const bool ownLines = label->GetLabel().Contains("\n");
        return lines == 1 || ownLines ? label->GetBestSize().x : label->GetBestSize().x * 11 / (10 * lines);
    }
    return 0;
}

// With `placement` false only the text widths are checked; `verticallyInside`
// false for a scrolled parent, whose children reach past its window.
inline void CheckLayout(wxWindow* parent, bool horizontallyInside = true, bool placement = true,
                        bool verticallyInside = true) {
    std::vector<wxWindow*> shown;
    for (wxWindow* child : parent->GetChildren())
        if (child->IsShown() && !child->IsTopLevel()) shown.push_back(child);
    const wxSize room = parent->GetClientSize();
    for (size_t i = 0; i < shown.size(); ++i) {
        wxRect r = shown[i]->GetRect();
        // GTK reports a notebook page's place in the coordinates of the
        // notebook's parent: measured on the screen instead.
        if (dynamic_cast<wxBookCtrlBase*>(parent))
            r.SetPosition(shown[i]->GetScreenPosition() - parent->GetScreenPosition());
        SCOPED_TRACE(testing::Message() << LayoutName(shown[i]) << " at " << r.x << "," << r.y << " " << r.width
                                        << "x" << r.height << " in " << LayoutName(parent));
        EXPECT_GE(r.width, NeededTextWidth(shown[i])) << "cuts its text";
        if (!placement) continue;
        if (verticallyInside) {
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.GetBottom(), room.y - 1);
        }
        if (horizontallyInside) {
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.GetRight(), room.x - 1);
        }
        for (size_t j = i + 1; j < shown.size(); ++j) {
            // A static box frames the controls laid out inside it, its
            // siblings: below its caption (its top line without one) and
            // above its bottom line.
            const wxRect other = shown[j]->GetRect();
            auto framed = [](wxWindow* frame, const wxRect& box, wxWindow* inner, const wxRect& in) {
                auto* staticBox = dynamic_cast<wxStaticBox*>(frame);
                if (!staticBox || !box.Contains(in)) return false;
                const int caption = staticBox->GetLabel().empty() ? 1 : staticBox->GetCharHeight();
                EXPECT_GE(in.y, box.y + caption) << LayoutName(inner) << " at " << in.x << "," << in.y
                                                 << " sits on the caption or top line of " << LayoutName(frame);
                EXPECT_LT(in.GetBottom(), box.GetBottom()) << LayoutName(inner) << " sits on the bottom line of "
                                                           << LayoutName(frame);
                return true;
            };
            if (framed(shown[i], r, shown[j], other) || framed(shown[j], other, shown[i], r)) continue;
            EXPECT_FALSE(r.Intersects(other)) << "overlaps " << LayoutName(shown[j]) << " at " << other.x << ","
                                              << other.y << " " << other.width << "x" << other.height;
        }
    }
}

}  // namespace zorptest
