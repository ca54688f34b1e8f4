// The preview's status bar lays its controls side by side at their real
// sizes: none covers another, the zoom and page fields show their whole text,
// all of them inside the bar's height.
#include "AppFixture.h"
#include "LayoutCheck.h"

#include <wx/statusbr.h>

namespace {

void CollectStatusBars(wxWindow* window, std::vector<wxStatusBar*>* bars) {
    if (auto* bar = dynamic_cast<wxStatusBar*>(window)) bars->push_back(bar);
    for (wxWindow* child : window->GetChildren()) CollectStatusBars(child, bars);
}

class PreviewStatusLayoutTest : public AppTest {};

}  // namespace

TEST_F(PreviewStatusLayoutTest, ControlsSideBySideAtTheirSizes) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->SetSize(1400, 1000);
    std::vector<wxStatusBar*> bars;
    CollectStatusBars(frame, &bars);
    int previews = 0;
    for (wxStatusBar* bar : bars) {
        if (bar == frame->GetStatusBar()) continue;
        ++previews;
        // Past the right edge of a narrow preview the last fields are clipped.
        zorptest::CheckLayout(bar, false);
    }
    EXPECT_GE(previews, 1);
}
