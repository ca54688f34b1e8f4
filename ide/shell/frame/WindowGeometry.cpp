/*
 * Saves the main window's place as text entries and picks the opening rectangle from them. A
 * missing or unreadable number becomes 0, so an absent size fails the minimum check in
 * InitialWindowRect and leads to the centred default.
 */
#include "WindowGeometry.h"

namespace {

constexpr int LeastWidth = 640, LeastHeight = 480;

long ReadLong(wxConfigBase* config, const char* key) {
    long value = 0;
    wxString text;
    if (!config || !config->Read(key, &text) || !text.ToLong(&value)) return 0;
    return value;
}

}  // namespace

SavedWindowGeometry ReadWindowGeometry(wxConfigBase* config) {
    SavedWindowGeometry saved;
    saved.rect = wxRect(ReadLong(config, "window_x"), ReadLong(config, "window_y"), ReadLong(config, "window_width"),
                        ReadLong(config, "window_height"));
    saved.maximized = ReadLong(config, "window_maximized") != 0;
    return saved;
}

void WriteWindowGeometry(wxConfigBase* config, const wxRect& rect, bool maximized) {
    if (!config) return;
    config->Write("window_maximized", maximized ? "1" : "0");
    // The position and size entries stay untouched here, so the last unmaximized rectangle
    // survives a maximized exit.
    if (maximized) return;
    config->Write("window_x", wxString::Format("%d", rect.x));
    config->Write("window_y", wxString::Format("%d", rect.y));
    config->Write("window_width", wxString::Format("%d", rect.width));
    config->Write("window_height", wxString::Format("%d", rect.height));
}

wxRect InitialWindowRect(const SavedWindowGeometry& saved, const wxRect& display) {
    const wxRect& r = saved.rect;
    if (r.width >= LeastWidth && r.height >= LeastHeight && r.width <= display.width &&
        r.height <= display.height) {
        // Mostly on the display: at least half of each side visible.
        const wxRect shown = r.Intersect(display);
        // For a width of 1000, 500 visible columns pass and 499 do not.
        if (shown.width * 2 >= r.width && shown.height * 2 >= r.height) return r;
    }
    // A 1920 x 1080 display at 0,0 gives 1536 x 864 at 192,108.
    const wxSize size(display.width * 4 / 5, display.height * 4 / 5);
    return wxRect(display.x + (display.width - size.x) / 2, display.y + (display.height - size.y) / 2, size.x,
                  size.y);
}
