// Browse, View File and Preview of the dialogs that name a resource file.
#include "ResourceFiles.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>

#include "MBCSPath.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "RPELines.h"
#include "files/ZORPFileUtil.h"
#include "images/ZORPImageDump.h"
#include "ZORPProject.h"
#include "ipc/ZORPRenderClient.h"
#include "CallOperands.h"
#include "CommandText.h"

namespace {

// Halves doubled backslashes, so "a\\b" becomes "a\b"; other escapes stay as they are.
wxString Undouble(wxString s) {
    s.Replace("\\\\", "\\");
    return s;
}

// The folder always ends with one "/".
wxString WithSlash(const wxString& folder) { return folder.EndsWith("/") ? folder : folder + "/"; }

// Null for a null pointer and for a control that is not a text field, so callers test the result.
wxTextCtrl* TextField(wxWindow* w) { return dynamic_cast<wxTextCtrl*>(w); }

// Places a window of the given size with its vertical centre on the dialog's.
int CentredTop(const wxRect& dialog, int height) { return dialog.y - (height - dialog.height) / 2; }

}  // namespace

// For "K (/a/)(/b/)" the text after the last "(" is "/b/)", and dropping its final character gives
// "/b/". Only blanks may follow the last ")", since that final character is removed unchecked. The
// folder stays in its PostScript form; OnBrowseButton converts it. An entry without "(" gives an
// empty string.
wxString PathEntryLastFolder(const wxString& entry) {
    if (!entry.Contains("(")) return wxString();
    wxString last = entry.AfterLast('(');
    last.Trim(true);
    if (!last.empty()) last.RemoveLast();
    return Undouble(last);
}

// Collects the folders in entry order, which is the order OnViewFileButton searches them: "K
// (/a/)(/b/)" gives /a/ and then /b/. Unlike PathEntryLastFolder, it converts each folder to the
// system's form. A "(" without a closing ")" ends the scan, and the folders found so far are kept.
wxArrayString PathEntryFolders(const wxString& entry) {
    wxArrayString folders;
    size_t at = 0;
    for (;;) {
        const size_t open = entry.find('(', at);
        if (open == wxString::npos) break;
        const size_t close = entry.find(')', open + 1);
        if (close == wxString::npos) break;
        folders.Add(PSdirPath2OSdirPath(Undouble(entry.substr(open + 1, close - open - 1))));
        at = close + 1;
    }
    return folders;
}

// Splits a bracketed list into its "(...)" and "{...}" items, delimiters included: "[(a.eps) {x}]"
// gives "(a.eps)" and "{x}". A value without the brackets is one item as it stands, even when
// empty, so only a bracketed list can give no items. Text between the items is dropped.
wxArrayString SplitResourceItems(const wxString& value) {
    wxArrayString items;
    if (!value.Matches("[*]")) {
        items.Add(value);
        return items;
    }
    size_t at = 1;
    for (;;) {
        const size_t brace = value.find('{', at), paren = value.find('(', at);
        if (brace == wxString::npos && paren == wxString::npos) break;
        // The opener that comes first decides the kind of item. In "[(a{b)]" the parenthesis is at
        // 1 and the brace at 3, so "(a{b)" is taken whole and the scan goes on after it.
        const bool isBrace = paren == wxString::npos || (brace != wxString::npos && brace < paren);
        const size_t open = isBrace ? brace : paren;
        const size_t close = value.find(isBrace ? '}' : ')', open + 1);
        if (close == wxString::npos) break;
        items.Add(value.substr(open, close - open + 1));
        at = close + 1;
    }
    return items;
}

// Each entry is a key, a blank and its folders; the key moves behind the bracketed folders, so "K
// (/a/)(/b/)" becomes the line "[(/a/)(/b/)]K". Empty entries add no line.
wxString ResourcePathPrologue(const wxString& maskPath, const wxString& imagePath, const wxString& formPath) {
    wxString prologue;
    for (const wxString& entry : {maskPath, imagePath, formPath})
        if (!entry.empty()) prologue << "[" << entry.AfterFirst(' ') << "]" << entry.BeforeFirst(' ') << "\n";
    return prologue;
}

// Builds the program text that draws one item for the given dialog. A plain name becomes a string
// operand, "a.ps" giving "(a.ps) ", while a known variable (`bare`), a procedure or text already
// holding a parenthesis pair goes in unchanged. For a dialog id not listed the result is empty,
// which RenderResourcePreview takes as nothing to draw.
wxString ResourcePreviewCommand(const wxString& name, int dialogId, bool bare) {
    const bool inlineItem = name.Matches("{*}");
    const wxString operand = bare || name.StartsWith("{") || name.Matches("*(*)*") ? name : "(" + name + ") ";
    switch (dialogId) {
    case 6206: return inlineItem ? operand + " FSHOW" : "QMF " + operand + " false SHOWRES";
    case 6208: return inlineItem ? operand + " FSHOW" : "QMF " + operand + " true SHOWRES";
    case 6207: return "POINT SETUNIT PORT ORITL 0 0 MOVETO " + operand + " 1 0 ICALL ()SHL PAGEBRK";
    default: return wxString();
    }
}

// Lets the user choose a file and puts its name, as a string operand, in a field picked by dialog
// id and button id. The path entry belonging to the button only supplies the first folder; after a
// choice browseDir holds the chosen file's folder, and the next chooser opens there. Cancelling
// leaves the fields unchanged.
void MyDialog::OnBrowseButton(wxCommandEvent& event) {
    ResourceFileRows& r = m_rows.resource;
    const int button = event.GetId();
    if (r.browseDir.empty() && m_menu) {
        const wxString* entry = nullptr;
        switch (button) {
        case 6024: entry = &m_menu->m_imagePath; break;
        case 6025: case 6026: entry = &m_menu->m_formPath; break;
        case 6027: entry = &m_menu->m_maskPath; break;
        case 6028: case 6029: entry = &m_menu->m_jdtPath; break;
        default: break;
        }
        if (entry) r.browseDir = PathEntryLastFolder(*entry);
    }
    MBCS_FileDialog chooser(this, wxGetTranslation("Please choose the file to load"),
                            PSdirPath2OSdirPath(r.browseDir), wxString(), "*.*");
    if (chooser.ShowModal() != wxID_OK) return;
    const wxString path = chooser.GetPath();
    r.chosenPaths.Add(path);
    // The resource-name check takes a new element's path from here.
    if (m_page.candidatePaths.Index(path) == wxNOT_FOUND) m_page.candidatePaths.Add(path);
    // The chooser gives a POSIX path; a backslash is part of a name, not a separator.
    r.browseDir = WithSlash(path.BeforeLast('/'));
    // POSIX file names hold blanks and parentheses: always one string operand.
    const wxString name = "(" + EscapeNameText(path.AfterLast('/')) + ")";
    wxTextCtrl* first = TextField(r.fileFields[0]);
    wxTextCtrl* second = TextField(r.fileFields[1]);
    // With the cursor past the start the name is inserted there, so it can be added to a list
    // already typed; at position 0 it replaces the whole value. MyTextCtrl::SetValue puts the
    // cursor back at 0, so a second choice replaces the first unless the cursor has moved.
    auto putAtCursor = [](wxTextCtrl* field, const wxString& atCursor, const wxString& whole) {
        if (!field) return;
        // Insertion points count the field's characters.
        if (field->GetInsertionPoint() > 0)
            field->WriteText(atCursor);
        else
            field->SetValue(whole);
    };
    // The text handlers are called directly with a blank event, and before the name goes in, so
    // the field still holds its old text while they run.
    wxCommandEvent empty;
    switch (GetId()) {
    case 6206:
        OnFormNameText(empty);
        putAtCursor(first, name, name);
        break;
    case 6208:
        OnCallFileText(empty);
        // The chosen file decides, not a file of that name in the working folder.
        if (FileIsPostScript(path) || IsTIFF(path) || IsJPEG(path))
            if (auto* caching = dynamic_cast<wxCheckBox*>(FindWindow(6016))) caching->SetValue(true);
        putAtCursor(first, name, name);
        break;
    case 6217: putAtCursor(first, name, name); break;
    case 6216:
        if (button == 6025 && second) second->SetValue(name);
        if (button == 6028 && first) first->SetValue(name);
        // This dialog's buttons start from different path entries. An empty browseDir makes the
        // next press look up its own entry instead of reusing the other button's folder.
        r.browseDir.clear();
        break;
    default:
        if (wxTextCtrl* field = button == 6029 ? second : first) field->SetValue(name);
        break;
    }
}

// Shows the named file read-only, taken from the first folder that has it. With a project the
// folders are the project's, then the last browsed one; without one they come from the path entry
// chosen by dialog and button. An empty folder list ends in the same error box as a file that is
// not found.
void MyDialog::OnViewFileButton(wxCommandEvent& event) {
    ResourceFileRows& r = m_rows.resource;
    const int button = event.GetId();
    wxArrayString folders;
    ZORPProject* project = m_menu ? m_menu->m_project : nullptr;
    if (project) {
        folders = project->GetFolderProjectPaths(project->GetFolderName(), project->GetProjectName(), true);
        if (!r.browseDir.empty()) folders.Add(r.browseDir);
    } else if (m_menu) {
        const wxString* entry = &m_menu->m_formPath;
        switch (GetId()) {
        case 6213: case 6215: case 6217: entry = &m_menu->m_jdtPath; break;
        case 6218: entry = &m_menu->m_maskPath; break;
        case 6219: entry = button == 6034 ? &m_menu->m_maskPath : &m_menu->m_jdtPath; break;
        case 6216: entry = button == 6034 ? &m_menu->m_jdtPath : button == 6035 ? &m_menu->m_formPath : nullptr; break;
        default: break;
        }
        if (entry) folders = PathEntryFolders(*entry);
    }
    wxTextCtrl* source = TextField(r.fileFields[button == 6034 ? 0 : 1]);
    // A string operand names the file it holds.
    const wxString name = source ? NameOfOperand(wxString(source->GetValue()).Trim(true).Trim(false)) : wxString();

    wxString text;
    bool found = false;
    for (const wxString& folder : folders)
        if (GetFileContents(WithSlash(folder) + name, &text, 0)) {
            found = true;
            break;
        }
    // An empty name is refused here whatever the loop found, because the loop would then have
    // tried the bare folder path.
    if (!found || name.empty()) {
        ZivudEdezivMessageBox(wxGetTranslation("Unable to Load File"), wxGetTranslation("File Viewing Error"), wxOK);
        return;
    }
    std::unique_ptr<wxDialog> view(new wxDialog(this, 6399, wxGetTranslation("Preview of ") + name,
                                                wxDefaultPosition, wxSize(400, 580), wxCAPTION | wxSYSTEM_MENU));
    const wxRect mine = GetRect();
    // The viewer overlaps the dialog's right edge. For a dialog at y 300 with height 400,
    // CentredTop gives 300 - (580 - 400) / 2 = 210, so both centres lie at 500.
    view->Move(mine.GetRight() - 180, CentredTop(mine, 580));
    auto* ok = new wxButton(view.get(), 5101, wxGetTranslation("OK"));
    auto* c = new wxLayoutConstraints;
    c->right.SameAs(view.get(), wxRight, 10);
    c->bottom.SameAs(view.get(), wxBottom, 5);
    // Measured from the translated label, so that a longer word still fits.
    c->width.Absolute(view->GetTextExtent(ok->GetLabel()).x + 20);
    c->height.AsIs();
    // The window takes over its constraints object, so each control needs a new one and none is
    // deleted here.
    ok->SetConstraints(c);
    auto* field = new MyTextCtrl(view.get(), 6399, "Initial Value", wxDefaultPosition, wxDefaultSize,
                                 wxTE_READONLY | wxTE_MULTILINE | wxTE_RICH2 | wxHSCROLL, 0);
    c = new wxLayoutConstraints;
    c->top.SameAs(view.get(), wxTop);
    c->left.SameAs(view.get(), wxLeft);
    c->right.SameAs(view.get(), wxRight);
    c->bottom.SameAs(view.get(), wxBottom, 40);
    field->SetConstraints(c);
    // The file's bytes, shown through the field's code page.
    field->SetValue(text);
    view->SetAutoLayout(true);
    view->Layout();
    // 5101 is not a standard button id; as the escape id it makes wxDialog end the modal loop on
    // this button as well as on the Escape key.
    view->SetEscapeId(5101);
    view->ShowModal();
}

// Sets up the preview state, builds the window and renders the first item before showing it. The
// state lives in m_rows.resource because the Next and Previous handlers and RenderResourcePreview
// work on it.
void MyDialog::OnPreviewButton(wxCommandEvent&) {
    ResourceFileRows& r = m_rows.resource;
    wxTextCtrl* first = TextField(r.fileFields[0]);
    const wxString value = first ? first->GetValue() : wxString();
    r.previewItems = SplitResourceItems(value);
    r.previewIndex = 0;
    r.previewCount = int(r.previewItems.size());
    if (r.previewCount == 0) {
        // "[ ]" names nothing to render.
        ZivudEdezivMessageBox(wxGetTranslation("Unable to Render Resource"), wxGetTranslation("Preview Rendering Error"),
                              wxOK | wxICON_ERROR);
        return;
    }
    const int width = 321, height = int(321 * 1.3 + 60);
    auto* window = new wxDialog(this, 6399, wxString(), wxDefaultPosition, wxSize(width, height),
                                wxCAPTION | wxSYSTEM_MENU);
    r.previewWindow = window;
    // Cleared first because a preview of one item creates no such buttons, and the step handlers
    // test these pointers.
    r.previewNext = r.previewPrevious = nullptr;
    const wxRect mine = GetRect();
    // Centred across on the dialog's right edge, so about half of the preview covers the dialog.
    window->Move(mine.x + mine.width - width / 2, CentredTop(mine, height));
    auto* ok = new wxButton(window, 5101, wxGetTranslation("OK"));
    window->SetEscapeId(5101);
    auto* c = new wxLayoutConstraints;
    c->right.SameAs(window, wxRight, 10);
    c->bottom.SameAs(window, wxBottom, 5);
    c->width.Absolute(65);
    c->height.AsIs();
    ok->SetConstraints(c);
    if (r.previewCount > 1) {
        auto* next = new wxButton(window, 6036, wxGetTranslation("Next"));
        auto* previous = new wxButton(window, 6037, wxGetTranslation("Previous"));
        // The preview starts at item 0, which has nothing before it.
        previous->Disable();
        c = new wxLayoutConstraints;
        c->right.LeftOf(ok, 10);
        c->bottom.SameAs(window, wxBottom, 5);
        c->width.Absolute(60);
        c->height.AsIs();
        next->SetConstraints(c);
        c = new wxLayoutConstraints;
        c->right.LeftOf(next, 10);
        c->bottom.SameAs(window, wxBottom, 5);
        c->width.Absolute(60);
        c->height.AsIs();
        previous->SetConstraints(c);
        // A dialog blocks command events from reaching its parent, so the
        // buttons are bound to this dialog's handlers.
        next->Bind(wxEVT_BUTTON, &MyDialog::OnPreviewNextButton, this);
        previous->Bind(wxEVT_BUTTON, &MyDialog::OnPreviewPreviousButton, this);
        r.previewNext = next;
        r.previewPrevious = previous;
    }
    // The one-pixel bitmap only fills the place until the first render. The button serves as a
    // picture frame and is disabled so that it takes no clicks.
    r.previewPicture = new wxBitmapButton(window, 6399, wxBitmap(1, 1));
    r.previewPicture->Disable();
    c = new wxLayoutConstraints;
    c->left.SameAs(window, wxLeft, 5);
    c->top.SameAs(window, wxTop, 5);
    c->width.PercentOf(window, wxWidth, 97);
    c->height.PercentOf(window, wxHeight, 89);
    r.previewPicture->SetConstraints(c);
    window->SetAutoLayout(true);
    window->Layout();
    // The picture must exist and be laid out by now, since RenderResourcePreview sizes its bitmap
    // from it. When the first item cannot be rendered the window is not shown.
    if (RenderResourcePreview(r.previewItems[0], GetId())) window->ShowModal();
}

// Keeps previewIndex between 0 and previewCount - 1 and the two buttons in step with it: with
// three items, moving to index 1 leaves both enabled and moving to 2 disables Next. The index
// moves even if the render fails, so the user can step past an item that cannot be drawn.
void MyDialog::OnPreviewNextButton(wxCommandEvent&) {
    ResourceFileRows& r = m_rows.resource;
    if (r.previewIndex >= r.previewCount - 1) return;
    ++r.previewIndex;
    RenderResourcePreview(r.previewItems[size_t(r.previewIndex)], GetId());
    if (r.previewNext && r.previewIndex >= r.previewCount - 1) r.previewNext->Disable();
    if (r.previewPrevious && r.previewIndex > 0) r.previewPrevious->Enable();
}

// The mirror of OnPreviewNextButton: going from index 1 to 0 disables Previous, and leaving the
// last item enables Next again.
void MyDialog::OnPreviewPreviousButton(wxCommandEvent&) {
    ResourceFileRows& r = m_rows.resource;
    if (r.previewIndex <= 0) return;
    --r.previewIndex;
    RenderResourcePreview(r.previewItems[size_t(r.previewIndex)], GetId());
    if (r.previewPrevious && r.previewIndex == 0) r.previewPrevious->Disable();
    if (r.previewNext && r.previewIndex < r.previewCount - 1) r.previewNext->Enable();
}

// Renders one item into previewPicture and returns whether that worked. "null" and a dialog
// without a preview command return false without a message; a missing client or a failed render
// reports an error first.
bool MyDialog::RenderResourcePreview(const wxString& item, int dialogId) {
    if (item == "null") return false;
    wxString name = item;
    // Outer blanks go first, so that the tests below see the parentheses. These are removed for
    // the title and for the variable lookup, and ResourcePreviewCommand puts them back around a
    // plain name.
    name.Trim(true).Trim(false);
    if (name.StartsWith("(")) name.Remove(0, 1);
    if (name.EndsWith(")")) name.RemoveLast();
    const bool inlineItem = name.Matches("{*}");
    ResourceFileRows& r = m_rows.resource;
    if (r.previewWindow) r.previewWindow->SetTitle(wxString::Format(wxGetTranslation("Preview of %s"), name));
    wxString prologue;
    // Only an inline procedure gets a prologue: the project's SETPROJECT line when there is a
    // project, else the mask, image and form path entries.
    if (inlineItem && m_menu) {
        if (m_menu->m_project)
            prologue = wxString::Format("[(%s)(%s)] SETPROJECT\n", m_menu->m_project->GetFolderName(),
                                        m_menu->m_project->GetProjectName());
        else
            prologue = ResourcePathPrologue(m_menu->m_maskPath, m_menu->m_imagePath, m_menu->m_formPath);
    }
    const bool bare = m_menu && m_menu->IsKnownVariable(name);
    const wxString command = ResourcePreviewCommand(name, dialogId, bare);
    if (command.empty()) return false;
    wxString program = prologue + command;
    // The returned bitmap is owned here and freed on every way out. Without a client the pointer
    // is null and takes the error path below.
    std::unique_ptr<wxBitmap> picture(m_renderClient ? m_renderClient->RenderToZBitmap(program, 0.5, 612, 792)
                                                     : nullptr);
    if (!picture || !picture->IsOk()) {
        ZivudEdezivMessageBox(wxGetTranslation("Unable to Render Resource"), wxGetTranslation("Preview Rendering Error"),
                              wxOK | wxICON_ERROR);
        return false;
    }
    if (!r.previewPicture) return true;
    const wxSize size = r.previewPicture->GetSize();
    // The canvas has the button's size but at least 1 by 1, as a bitmap with a zero side is not
    // valid. The picture is drawn unscaled from the top left corner: a larger one is cut off, a
    // smaller one leaves white around it.
    wxBitmap shown(std::max(1, size.x), std::max(1, size.y));
    {
        // The inner block ends the DC's life, which releases the bitmap before the button uses it.
        wxMemoryDC dc(shown);
        dc.SetBrush(*wxWHITE_BRUSH);
        // Without a white pen the rectangle would get an outline in the DC's default black.
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(0, 0, shown.GetWidth(), shown.GetHeight());
        dc.DrawBitmap(*picture, 0, 0, false);
    }
    r.previewPicture->SetBitmapLabel(shown);
    // The button is disabled, so this is the bitmap that it shows.
    r.previewPicture->SetBitmapDisabled(shown);
    r.previewPicture->Refresh();
    return true;
}
