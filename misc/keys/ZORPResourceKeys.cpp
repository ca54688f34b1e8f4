/*
 * Draws the sample bitmaps of fonts, colours, GEP keys and BAT keys. A key writes a small
 * interpreter program around its own name, has its client render it and keeps the result as its
 * sample, which it returns again when nothing new can be drawn. Plain colours skip the interpreter
 * and are filled in directly. A BAT key has no program of its own but draws through a font of
 * ZORPFontArray, so the fonts must be loaded before it is rendered.
 */
#include "ZORPResourceKeys.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/intl.h>

#include <memory>

#include "ZORPKeyCollections.h"
#include "ZORPRenderClient.h"

// Rounds halves up for x of zero or more: 127.5 gives 128 and 127.4 gives 127.
int RoundToInt(double x) {
    const int whole = int(x);
    return whole + (x - whole >= 0.5 ? 1 : 0);
}

// Makes text fit between the parentheses of a program string: "a)b" becomes "a\)b", where a bare
// ")" could end the string early. Working character by character keeps the added backslashes from
// being escaped again.
wxString ZORPEscapePSString(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        switch (c.GetValue()) {
        case '\\': out += "\\\\"; break;
        case '(': out += "\\("; break;
        case ')': out += "\\)"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

constexpr double kDot3PerPixel = 4.166666666666667;  // 300 / 72

// Leaves a "{" open that the caller must close with "} FSHOW". A square area counts as PORT, as
// only a width above the height gives ILAND.
wxString Opening(const char* unit, int width, int height) {
    return wxString::Format("{%s SETUNIT %s ORITL \n", unit, width > height ? "ILAND" : "PORT");
}

wxString WithoutSlash(const wxString& name) { return name.StartsWith("/") ? name.Mid(1) : name; }

// A white width x height bitmap with the drawing copied to its top left.
wxBitmap OnWhite(const wxBitmap& drawing, int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    if (drawing.IsOk()) {
        wxImage src = drawing.ConvertToImage();
        if (src.HasAlpha()) src.ClearAlpha();
        image.Paste(src, 0, 0);
    }
    return wxBitmap(image);
}

// Renders and takes ownership of the returned bitmap; invalid when nothing came.
wxBitmap RenderProgram(ZORPRenderClient* client, wxString& program, int width, int height) {
    // The client is not tested here, so callers check it first. Returning a copy is cheap and
    // outlives the pointer, because wxBitmap shares its data by reference count.
    std::unique_ptr<wxBitmap> bmp(client->RenderToBitmap(program, width, height));
    if (!bmp || !bmp->IsOk()) return wxBitmap();
    return *bmp;
}

}  // namespace

// ---------------------------------------------------------------------------
// FontDef

FontDef::FontDef() : m_client(nullptr), m_sampleSize(0) {}

FontDef::FontDef(ZORPRenderClient* client, wxString& name, wxString& longName)
    : m_client(client), m_name(name), m_longName(longName), m_sampleSize(0) {}

// The background, colour and encoding parts before the text line; *tail gets
// the part after it.
wxString FontDef::SampleParts(const wxString& colorIn, const wxString& bat, wxString* tail) const {
    const wxString color = WithoutSlash(colorIn);
    wxString p;
    if (!bat.empty()) {
        // This name stands for a BAT defined on the spot in the text colour; other names are put
        // into the program as given.
        if (bat == "_ide_underline")
            p += wxString::Format("/_IDEBAT [ %s .06 0 2 0 0 0 2 -.20 1 0 0 0 ] SETBAT /_IDEBAT SETTXB", color);
        else
            p += bat + " SETTXB";
        p += "\n";
    }
    if (!colorIn.empty()) p += color + " SETTXC\n";
    // A long name with a parenthesis adds an encoding step, which has to come before the SETFONT
    // that the callers append.
    if (m_longName.Contains("(")) p += " [ " + m_name + " " + m_longName + " ] null SETENCODING ";
    *tail = bat.empty() ? wxString() : wxString("null SETTXB\n");
    return p;
}

// Allows a full size of width for each character plus a margin of half the size all round; the
// surplus is trimmed off later. For 5 characters at size 36 the area is 216 x 72 and the text
// starts at 18, 56.
wxString FontDef::ShortProgram(const wxString& text, int size, const wxString& color, const wxString& bat,
                               int* width, int* height) const {
    const int half = size / 2;
    const int w = size * int(text.length()) + 2 * half;
    const int h = size + 2 * half;
    wxString tail;
    wxString p = Opening("POINT", w, h) + SampleParts(color, bat, &tail);
    p += wxString::Format(" %s %d SETFONT %d %d MOVETO (", m_name, size, half, half / 8 + size + half) +
         ZORPEscapePSString(text) + ") SHL\n";
    p += tail + "} FSHOW\n";
    if (width) *width = w;
    if (height) *height = h;
    return p;
}

// Moves to mid width and a quarter of the size beyond mid height: 200 x 100 at size 36 gives 100,
// 59. The extra part goes in unescaped ahead of the rest, so it must be valid program text.
wxString FontDef::LongProgram(const wxString& text, int size, const wxString& color, const wxString& bat, int width,
                              int height, const wxString& extra) const {
    wxString tail;
    wxString p = Opening("POINT", width, height) + extra + SampleParts(color, bat, &tail);
    p += wxString::Format(" %s %d SETFONT %d %d MOVETO (", m_name, size, width / 2, height / 2 + size / 4) +
         ZORPEscapePSString(text) + ") SHC\n";
    p += tail + "} FSHOW\n";
    return p;
}

// Sizes the area to the text and trims the result, while the overload below keeps the size it is
// given. Both render on each call, and a failed rendering leaves the previous sample in place.
wxBitmap FontDef::Render(wxString& text, int size, wxString color, wxString bat) {
    if (!m_client || size < 1) return m_sample;
    m_sampleText = text;
    m_sampleSize = size;
    m_sampleColor = WithoutSlash(color);
    m_sampleBat = bat;
    int w = 0, h = 0;
    wxString program = ShortProgram(text, size, color, bat, &w, &h);
    wxBitmap drawing = RenderProgram(m_client, program, w, h);
    if (drawing.IsOk()) Trim(drawing);
    return m_sample;
}

wxBitmap FontDef::Render(wxString& text, int size, wxString color, wxString bat, int width, int height,
                         wxString extra) {
    if (!m_client || size < 1 || width < 1 || height < 1) return m_sample;
    m_sampleText = text;
    m_sampleSize = size;
    m_sampleColor = WithoutSlash(color);
    m_sampleBat = bat;
    wxString program = LongProgram(text, size, color, bat, width, height, extra);
    wxBitmap drawing = RenderProgram(m_client, program, width, height);
    if (drawing.IsOk()) m_sample = OnWhite(drawing, width, height);
    return m_sample;
}

void FontDef::Trim(wxBitmap& bitmap) { m_sample = TrimBitmap(bitmap); }

// Near-white and yellowish pixels are background. A drawing without any
// content gives a white sample half as wide and as high as the drawing.
wxBitmap FontDef::TrimBitmap(const wxBitmap& bitmap) {
    const wxImage img = bitmap.ConvertToImage();
    const int W = img.GetWidth(), H = img.GetHeight();
    if (W < 1 || H < 1) return wxBitmap();
    // Red must be high together with green or blue to count as background, so (255, 255, 0) and
    // (255, 0, 255) are skipped while (255, 0, 0) is ink.
    auto ink = [&img](int x, int y) {
        const unsigned char r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
        return !(r >= 252 && (g >= 252 || b >= 252));
    };
    // The bounds start at the opposite edges, so the first ink pixel sets all four of them.
    int x0 = W - 1, x1 = 0, y0 = H - 1, y1 = 0;
    bool any = false;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (ink(x, y)) {
                any = true;
                if (x < x0) x0 = x;
                if (x > x1) x1 = x;
                if (y < y0) y0 = y;
                if (y > y1) y1 = y;
            }
    int width = x1 - x0 + 1;
    int height = y1 - y0 + 1;
    // Very narrow ink gets room on its right: in a drawing 300 wide, ink 40 wide is below 100 and
    // the sample becomes 150 wide. Without ink the width computed above is too small as well and
    // ends here.
    if (width < W / 3) width = W / 2;
    // A blank drawing keeps its full height, so 100 x 40 gives a white sample of 50 x 40.
    if (!any) {
        height = H;
        x0 = y0 = 0;
    }
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    wxImage out(width, height);
    out.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    // The negative offsets move the ink's top left corner to 0, 0, and what falls outside the
    // sample is cut off.
    if (any) out.Paste(img, -x0, -y0);
    return wxBitmap(out);
}

// ---------------------------------------------------------------------------
// ColorKey

ColorKey::ColorKey()
    : m_client(nullptr), m_red(0), m_green(0), m_blue(0), m_sampleWidth(0), m_sampleHeight(0), m_gradient(false),
      m_scs(false), m_type(QZV_COLOR_PLAIN) {}

ColorKey::ColorKey(wxString& name, double gray) : ColorKey() {
    m_name = name;
    Normalize(&gray);
    m_red = m_green = m_blue = gray;
}

ColorKey::ColorKey(wxString& name, double r, double g, double b) : ColorKey() {
    m_name = name;
    Normalize(&r);
    Normalize(&g);
    Normalize(&b);
    m_red = r;
    m_green = g;
    m_blue = b;
}

// Black is added to each ink and the sum capped at 1 before it is turned into light. The inks 0.2,
// 0.5, 0 and 0.6 give red 0.2, green 0 and blue 0.4.
ColorKey::ColorKey(wxString& name, double c, double m, double y, double k) : ColorKey() {
    m_name = name;
    Normalize(&c);
    Normalize(&m);
    Normalize(&y);
    Normalize(&k);
    m_red = 1 - Min(1, c + k);
    m_green = 1 - Min(1, m + k);
    m_blue = 1 - Min(1, y + k);
}

// Red, green and blue stay 0 for such a key, so GetRGB reports black; its real look comes only
// from the interpreter.
ColorKey::ColorKey(ZORPRenderClient* client, wxString& name, wxString& definition, QZV_COLOR_TYPE type)
    : ColorKey() {
    m_client = client;
    m_name = name;
    m_definition = definition;
    m_type = type;
    m_scs = type == QZV_COLOR_SCS;
    m_gradient = type == QZV_COLOR_GRADIENT;
}

void ColorKey::Normalize(double* value) {
    if (*value < 0) *value = 0;
    if (*value > 1) *value = 1;
}

void ColorKey::GetRGB(double* r, double* g, double* b) const {
    if (r) *r = m_red;
    if (g) *g = m_green;
    if (b) *b = m_blue;
}

void ColorKey::GetRGB(int* r, int* g, int* b) const {
    // The constructors keep the parts within 0 to 1, so the results stay within 0 to 255; 0.5
    // gives 128.
    if (r) *r = RoundToInt(m_red * 255);
    if (g) *g = RoundToInt(m_green * 255);
    if (b) *b = RoundToInt(m_blue * 255);
}

wxBitmap ColorKey::Render(int width, int height) {
    if (m_type != QZV_COLOR_PLAIN && m_client) return RenderGradientFill(width, height);
    if (width < 1 || height < 1) return wxBitmap();
    int r, g, b;
    GetRGB(&r, &g, &b);
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), (unsigned char)r, (unsigned char)g, (unsigned char)b);
    return wxBitmap(image);
}

wxString ColorKey::SampleProgram(int width, int height) const {
    return Opening("DOT3", width, height) +
           wxString::Format("%d %d %d %d %s DRAWB\n", 0, 0, RoundToInt(width * kDot3PerPixel),
                            RoundToInt(height * kDot3PerPixel), WithoutSlash(m_name)) +
           "} FSHOW\n";
}

wxBitmap ColorKey::RenderGradientFill(int width, int height) {
    // The size is the whole cache test, as name and definition are fixed at construction. It is
    // noted before rendering, so a size that failed is not tried again until another one has been
    // asked for.
    if (m_client && m_type != QZV_COLOR_PLAIN && width > 0 && height > 0 &&
        (width != m_sampleWidth || height != m_sampleHeight)) {
        m_sampleWidth = width;
        m_sampleHeight = height;
        wxString program = SampleProgram(width, height);
        wxBitmap drawing = RenderProgram(m_client, program, width, height);
        if (drawing.IsOk()) m_sample = OnWhite(drawing, width, height);
    }
    return m_sample;
}

// ---------------------------------------------------------------------------
// GEPKey

GEPKey::GEPKey() : m_client(nullptr), m_sampleWidth(0), m_sampleHeight(0) {}

GEPKey::GEPKey(ZORPRenderClient* client, wxString& name, LineWidth& lineWidth)
    : m_client(client), m_name(name), m_lineWidth(lineWidth), m_sampleWidth(0), m_sampleHeight(0) {}

// Starts at t, t and takes 2t off width and height, which leaves room for the line on all sides.
// With 72 pixels and t = 5 the drawn width is 300 - 10 = 290.
wxString GEPKey::SampleProgram(int width, int height, const wxString& extra) const {
    const int t = m_lineWidth.GetWidth();
    return Opening("DOT3", width, height) + extra +
           wxString::Format("%d %d %d %d %s DRAWB\n", t, t, RoundToInt(width * kDot3PerPixel - 2 * t),
                            RoundToInt(height * kDot3PerPixel - 2 * t), WithoutSlash(m_name)) +
           "} FSHOW\n";
}

wxBitmap GEPKey::Render(int width, int height, wxString extra) {
    if (m_client && width > 0 && height > 0 && (width != m_sampleWidth || height != m_sampleHeight)) {
        m_sampleWidth = width;
        m_sampleHeight = height;
        wxString program = SampleProgram(width, height, extra);
        wxBitmap drawing = RenderProgram(m_client, program, width, height);
        if (drawing.IsOk()) m_sample = OnWhite(drawing, width, height);
    }
    return m_sample;
}

// ---------------------------------------------------------------------------
// BATKey

BATKey::BATKey() : m_client(nullptr), m_name(_("(none)")), m_sampleSize(0) {}

BATKey::BATKey(ZORPRenderClient* client, wxString& name) : m_client(client), m_name(name), m_sampleSize(0) {}

// Renders only when text, size or font differ from the last call. The font is found by short or
// long name, the first match is used, and its own stored sample changes too, since FontDef::Render
// does the drawing. Without a match the previous sample is returned.
wxBitmap BATKey::Render(wxString& text, int size, const char* fontName) {
    if (!m_client) return m_sample;
    const wxString font = wxString::From8BitData(fontName ? fontName : "");
    if (text == m_sampleText && size == m_sampleSize && font == m_sampleFont) return m_sample;
    m_sampleText = text;
    m_sampleSize = size;
    m_sampleFont = font;
    for (FontDef* f : ZORPFontArray()) {
        if (f->GetShortName() == font || f->GetLongName() == font) {
            m_sample = f->Render(text, size, "BLACK", m_name);
            break;
        }
    }
    return m_sample;
}

// ---------------------------------------------------------------------------

const FontDef& DefaultFontDef() {
    // Built once on first use and shared. The lookups copy it into their result before searching,
    // so a missing name leaves a blank font there.
    static const FontDef key;
    return key;
}
const ColorKey& DefaultColorKey() {
    static const ColorKey key;
    return key;
}
const GEPKey& DefaultGEPKey() {
    static const GEPKey key;
    return key;
}
const BATKey& DefaultBATKey() {
    // Its "(none)" name is translated when first built, so a later change of language does not
    // reach it.
    static const BATKey key;
    return key;
}
