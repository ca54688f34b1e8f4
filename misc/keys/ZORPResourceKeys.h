// Resource keys of the page language (fonts, colours, graphic-element and
// text-background keys) as plain values that carry their last sample bitmap,
// drawn by the render program through a ZORPRenderClient they do not own.
//
// Sample programs are byte strings (one byte per character); text put into a
// program is written as an escaped PostScript string.
#pragma once

#include <wx/bitmap.h>
#include <wx/dynarray.h>
#include <wx/string.h>

class ZORPRenderClient;

// Integer part of x plus 1 when the remaining fraction is at least 0.5.
int RoundToInt(double x);

// text as the body of a PostScript string "( ... )": backslash and both
// parentheses escaped, line ends written as \r and \n. Byte-wise, so every
// byte of a multi-byte text reaches the interpreter as it was.
wxString ZORPEscapePSString(const wxString& text);

class FontDef {
public:
    FontDef();
    FontDef(ZORPRenderClient* client, wxString& name, wxString& longName);

    wxString& GetShortName() { return m_name; }
    wxString& GetLongName() { return m_longName; }
    ZORPRenderClient* GetClient() const { return m_client; }

    // Left-aligned sample cropped to its content.
    wxBitmap Render(wxString& text, int size, wxString color, wxString bat);
    // Centred sample of width x height pixels.
    wxBitmap Render(wxString& text, int size, wxString color, wxString bat, int width, int height,
                    wxString extra);

    // The program the short form sends, and its bitmap size.
    wxString ShortProgram(const wxString& text, int size, const wxString& color, const wxString& bat, int* width,
                          int* height) const;
    wxString LongProgram(const wxString& text, int size, const wxString& color, const wxString& bat, int width,
                         int height, const wxString& extra) const;

    // Crops a drawing to its non-background content (see the .cpp).
    static wxBitmap TrimBitmap(const wxBitmap& bitmap);

private:
    void Trim(wxBitmap& bitmap);
    wxString SampleParts(const wxString& color, const wxString& bat, wxString* tail) const;

    ZORPRenderClient* m_client;
    wxString m_name;
    wxString m_longName;
    wxString m_sampleColor;
    wxString m_sampleBat;
    wxString m_sampleText;
    int m_sampleSize;
    wxBitmap m_sample;
};

class LineWidth {
public:
    LineWidth() : m_units(0), m_width(0.0) {}
    LineWidth(int units, double width) : m_units(units), m_width(width) {}
    int GetUnits() const { return m_units; }
    int GetWidth() const { return int(m_width); }

private:
    int m_units;
    double m_width;
};

class LineDash {
public:
    LineDash() : m_units(0) {}
    LineDash(int units, wxArrayDouble& elements) : m_units(units), m_elements(elements) {}
    int GetUnits() const { return m_units; }
    wxArrayDouble& GetElements() { return m_elements; }

private:
    int m_units;
    wxArrayDouble m_elements;
};

enum QZV_COLOR_TYPE { QZV_COLOR_PLAIN = 0, QZV_COLOR_SCS = 1, QZV_COLOR_GRADIENT = 2 };

class ColorKey {
public:
    ColorKey();
    ColorKey(wxString& name, double gray);
    ColorKey(wxString& name, double r, double g, double b);
    ColorKey(wxString& name, double c, double m, double y, double k);
    ColorKey(ZORPRenderClient* client, wxString& name, wxString& definition, QZV_COLOR_TYPE type);

    wxString GetName() const { return m_name; }
    const wxString& GetDefinition() const { return m_definition; }
    bool IsGradientFillColor() const { return m_gradient; }
    bool IsSCSBasedColor() const { return m_scs; }
    QZV_COLOR_TYPE GetColorType() const { return m_type; }
    void GetRGB(double* r, double* g, double* b) const;
    void GetRGB(int* r, int* g, int* b) const;

    wxBitmap Render(int width, int height);
    wxString SampleProgram(int width, int height) const;

private:
    wxBitmap RenderGradientFill(int width, int height);
    static void Normalize(double* value);
    static double Min(double a, double b) { return b < a ? b : a; }

    ZORPRenderClient* m_client;
    double m_red, m_green, m_blue;
    int m_sampleWidth, m_sampleHeight;
    wxBitmap m_sample;
    wxString m_name;
    wxString m_definition;
    bool m_gradient;
    bool m_scs;
    QZV_COLOR_TYPE m_type;
};

class GEPKey {
public:
    GEPKey();
    GEPKey(ZORPRenderClient* client, wxString& name, LineWidth& lineWidth);

    wxString& GetName() { return m_name; }
    LineWidth& GetLineWidth() { return m_lineWidth; }
    wxBitmap Render(int width, int height, wxString extra);
    wxString SampleProgram(int width, int height, const wxString& extra) const;

private:
    ZORPRenderClient* m_client;
    wxString m_name;
    LineWidth m_lineWidth;
    int m_sampleWidth, m_sampleHeight;
    wxBitmap m_sample;
};

class BATKey {
public:
    BATKey();
    BATKey(ZORPRenderClient* client, wxString& name);

    wxString& GetName() { return m_name; }
    wxBitmap Render(wxString& text, int size, const char* fontName);

private:
    ZORPRenderClient* m_client;
    wxString m_name;
    wxString m_sampleText;
    int m_sampleSize;
    wxString m_sampleFont;
    wxBitmap m_sample;
};

// The process's default keys; look-ups start from copies of them.
const FontDef& DefaultFontDef();
const ColorKey& DefaultColorKey();
const GEPKey& DefaultGEPKey();
const BATKey& DefaultBATKey();
