/*
 * Fills a panel with its source page and its logical view page. The images are registered before
 * they are fetched by name, and the model goes in before the view because MVCPanel ties pages to
 * images by position.
 */
#include "MVCPanelPages.h"

#include "MVCPanel.h"
#include "ZORPImages.h"

#include <wx/intl.h>

namespace {

// 15 x 15: a sheet with text lines, and a small tree.
const char* const kSourceXpm[] = {
    "15 15 3 1", "  c None", ". c #000000", "x c #FFFFFF",
    "  ..........   ", "  .xxxxxxxx..  ", "  .x....xxx.x. ", "  .xxxxxxx.... ", "  .x......xxx. ",
    "  .xxxxxxxxxx. ", "  .x.....xxxx. ", "  .xxxxxxxxxx. ", "  .x.......xx. ", "  .xxxxxxxxxx. ",
    "  .x....xxxxx. ", "  .xxxxxxxxxx. ", "  .x......xxx. ", "  .xxxxxxxxxx. ", "  ............ "};
const char* const kViewXpm[] = {
    "15 15 3 1", "  c None", ". c #000000", "b c #0000C0",
    "bbbb           ", "bbbb           ", " .             ", " .   bbbb      ", " ....bbbb      ",
    " .     .       ", " .     ....bbbb", " .     .   bbbb", " .     .       ", " .     ....bbbb",
    " .         bbbb", " .             ", " ....bbbb      ", "     bbbb      ", "               "};

void RegisterImages() {
    // The static's initialiser runs once per process, at the first call; later calls cost only a
    // test.
    static const bool done = [] {
        // An image already registered under the name is kept, so the built-in drawing serves only
        // as a fallback.
        if (!ZORPHasImage("bmp_source")) ZORPRegisterXpmImage("bmp_source", kSourceXpm);
        if (!ZORPHasImage("bmp_view")) ZORPRegisterXpmImage("bmp_view", kViewXpm);
        return true;
    }();
    (void)done;
}

}  // namespace

void MVCPanelAddSourceAndView(MVCPanel& panel, wxWindow* editor, const wxString& name, wxWindow* view) {
    RegisterImages();
    if (editor) {
        if (editor->GetParent() != &panel) editor->Reparent(&panel);
        wxBitmap source = ZORPGetBitmap("bmp_source");
        panel.AddModel(editor, source, name + ":" + _("source"));
    }
    wxBitmap viewImage = ZORPGetBitmap("bmp_view");
    // With a null editor this becomes page 0, and AddView then sets no tab image for it.
    panel.AddView(view, viewImage, name + ":" + _("logical view"));
}
