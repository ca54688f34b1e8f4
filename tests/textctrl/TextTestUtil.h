// Stub view and host for driving the text model without a display.
#pragma once

#include "TextEditorModel.h"

#include <string>
#include <vector>

namespace zttest {

// Stands in for the window and the application around the text model, so tests can run without a
// display and inspect what the model asked for. The view counts repaints and keeps the scroll
// position, and the host stores messages and clipboard text. Doc wires both to a model, and the
// small functions below it convert and insert test text.
struct StubView : TextEditorViewInterface {
    int repaints = 0;
    int fullRepaints = 0;
    int extentChanges = 0;
    unsigned top = 0, left = 0;
    std::vector<bool> inputMethod;
    void RepaintChanges(bool full) override {
        // A full repaint raises both counters, so partial ones are the difference.
        ++repaints;
        if (full) ++fullRepaints;
    }
    void NotifyExtentChanged() override { ++extentChanges; }
    void ScrollBy(int rows, int columns) override {
        top = unsigned(int(top) + rows);
        left = unsigned(int(left) + columns);
    }
    unsigned GetTopLine() const override { return top; }
    unsigned GetLeftColumn() const override { return left; }
    void SetViewPosition(unsigned t, unsigned l) override { top = t; left = l; }
    void AttachInputMethod(bool attach) override { inputMethod.push_back(attach); }
};

struct Message {
    wxString text, caption;
    long style;
};

struct StubHost : TextEditorHost {
    using TextEditorHost::TextEditorHost;
    std::vector<Message> messages;
    wxString clipboard;
    bool hasClipboard = false;
    int chooseEncoding = 0;
    int ShowMessage(const wxString& text, const wxString& caption, long style) override {
        // Answers OK at once instead of waiting for a user; tests read the stored entries later.
        messages.push_back({text, caption, style});
        return wxID_OK;
    }
    bool ClipboardHasText() override { return hasClipboard; }
    bool GetClipboardBytes(wxString& b) override {
        // The flag, not the string, decides whether there is text, so an empty clipboard string
        // can still count as present. On false, b is left untouched.
        if (!hasClipboard) return false;
        b = clipboard;
        return true;
    }
    bool SetClipboardBytes(const wxString& b) override {
        clipboard = b;
        hasClipboard = true;
        return true;
    }
    void ChooseEncoding() override { ++chooseEncoding; }
};

// A model with a stub view and host attached.
struct Doc {
    wxTextEditorModel model;
    StubView view;
    // Takes the model's address, so the model is declared first; it is then also destroyed after
    // the host and view.
    StubHost host{&model};
    Doc() {
        model.SetHost(&host);
        model.SetActiveView(&view);
        model.SetLinesPerPage(10);
    }
};

// Widens char by char without decoding, so it suits ASCII only.
inline std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }
inline std::string A(const std::u16string& s) {
    std::string o;
    // Units from 128 up all turn into '?', so comparisons through this function can't tell them
    // apart.
    for (char16_t c : s) o += c < 128 ? char(c) : '?';
    return o;
}
inline std::string All(const wxTextEditorModel& m) { return A(m.ExtractAllText()); }

inline void InsertAscii(wxTextEditorModel& m, TextPosition at, const std::string& s) {
    std::u16string w = U(s);
    TextRange r;
    m.InsertWideText(at, w.data(), uint32_t(w.size() * 2), r);
}

// Sets the text as an undoable insertion of bytes (as the control's SetValue).
inline void SetText(wxTextEditorModel& m, const std::string& s) {
    // Inserts at the start and removes nothing; call ClearAll first to replace existing text.
    m.InsertText(TextPosition(0, 0), s.data(), s.size(), false);
}

// Types the bytes one key at a time.
inline void Type(wxTextEditorModel& m, const std::string& s) {
    // The cast keeps bytes from 128 up from turning negative where char is signed.
    for (char c : s) m.InsertChar((unsigned char)c);
}

}  // namespace zttest
