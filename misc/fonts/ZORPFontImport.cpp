// PostScript font import: read, name, key, confirm, copy, list.
#include "ZORPFontImport.h"

#include "ZORPByteString.h"
#include "ZORPFileUtil.h"
#include "ZORPFontRenameDlg.h"
#include "ZORPYesToAll.h"

#include <wx/filename.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <cstdio>
#include <vector>

namespace {

// A font that passed the checks, one per dialog row and in the same order. The key here is the
// proposed one; the final key is read from the dialog's list.
struct ImportEntry {
    wxString path;
    wxString fontName; // bytes of the name, one per character
    wxString key;
};

// The pattern's * takes the width 4 and its d the number, so 7 gives /RFAA0007. The width is a
// minimum: 12345 gives /RFAA12345, one digit longer.
wxString FormatKey(const char* pattern, long n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, 4, static_cast<int>(n));
    return wxString::FromAscii(buf);
}

void ErrorBox(const wxString& message, const wxString& title) {
    wxMessageBox(message, title, wxOK | wxICON_ERROR | wxCENTRE);
}

// Font data ready to be written: the file as it is, or a PFB's segment contents.
bool LoadFontData(const wxString& path, std::string& data) {
    if (!ReadFontFile(path, data) || data.empty() || data[0] == '\0')
        return false;
    std::string unwrapped;
    if (UnwrapPFBSegments(data, unwrapped))
        data.swap(unwrapped);
    return true;
}

// The one-line form the font list uses: CR LF, the key in 15 columns (at most
// 12 characters of it), a space and the literal font name.
std::string ListLine(const wxString& key, const wxString& fontName) {
    // /RFAA0001 has 9 characters and gets 6 blanks. The result starts with the line break, so the
    // list needs none at its end before a line is added.
    char buf[32];
    const std::string k(key.To8BitData().data(), key.To8BitData().length());
    std::snprintf(buf, sizeof buf, "%-15.12s", k.c_str());
    return "\r\n" + std::string(buf) + " /" + std::string(fontName.To8BitData().data(), fontName.To8BitData().length());
}

wxString Dir(const wxString& path) {
    // /a/fontlist gives /a, /fontlist gives / and a bare fontlist gives the current folder.
    const size_t slash = path.rfind('/');
    return slash == wxString::npos ? wxString(".") : path.Left(slash == 0 ? 1 : slash);
}

} // namespace

bool ReadFontFile(const wxString& path, std::string& data) {
    data.clear();
    // The size sets how much is read, and fewer bytes than that count as a failure. A size of 0
    // with a successful open returns true with no data, which LoadFontData turns down.
    const unsigned int size = GetFontFileSize(path);
    FILE* f = std::fopen(static_cast<const char*>(path.fn_str()), "rb");
    if (!f)
        return false;
    data.resize(size);
    const size_t got = size ? std::fread(&data[0], 1, size, f) : 0;
    std::fclose(f);
    if (got < size) {
        data.clear();
        return false;
    }
    return true;
}

unsigned int GetFontFileSize(const wxString& path) {
    struct stat st;
    if (::stat(static_cast<const char*>(path.fn_str()), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return static_cast<unsigned int>(st.st_size);
}

bool UnwrapPFBSegments(const std::string& data, std::string& out) {
    out.clear();
    // A PFB file starts with the byte 0x80 and a segment type, 1 for text or 2 for binary.
    // Anything else returns false with out empty, and LoadFontData keeps the raw data.
    if (data.size() < 2 || static_cast<unsigned char>(data[0]) != 0x80 ||
        (data[1] != 1 && data[1] != 2))
        return false;
    size_t pos = 0;
    while (pos + 2 <= data.size() && static_cast<unsigned char>(data[pos]) == 0x80) {
        const int type = data[pos + 1];
        // Type 3 marks the end of the file and has no length field. A header cut short also ends
        // the loop, and what was gathered so far is kept.
        if (type == 3 || pos + 6 > data.size())
            break;
        // The length is four bytes, lowest first: 10 02 00 00 in hexadecimal is 0x0210, or 528
        // bytes. The casts to unsigned char keep bytes from 0x80 up from being sign-extended into
        // the higher bits.
        const unsigned long length = static_cast<unsigned char>(data[pos + 2]) |
                                     (static_cast<unsigned long>(static_cast<unsigned char>(data[pos + 3])) << 8) |
                                     (static_cast<unsigned long>(static_cast<unsigned char>(data[pos + 4])) << 16) |
                                     (static_cast<unsigned long>(static_cast<unsigned char>(data[pos + 5])) << 24);
        pos += 6;
        const size_t take = std::min<size_t>(length, data.size() - pos);
        out.append(data, pos, take);
        pos += take;
    }
    return true;
}

wxString FindPSFontName(const std::string& data) {
    // Only the part before the first NUL byte is scanned; a /FontName after it is not found.
    const std::string text = data.substr(0, data.find('\0'));
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        // Words are split at blanks and tabs. A CR LF pair yields one extra empty line, which has
        // no words and so matches nothing.
        std::vector<std::string> words;
        size_t i = start;
        while (i < end) {
            while (i < end && (text[i] == ' ' || text[i] == '\t'))
                ++i;
            const size_t w = i;
            while (i < end && text[i] != ' ' && text[i] != '\t')
                ++i;
            if (i > w) {
                if (text[w] == '%')
                    break; // a comment ends the line
                words.push_back(text.substr(w, i - w));
            }
        }
        // Looks for three words in a row: /FontName /Foo-Bold def gives Foo-Bold. Writing the
        // bound as k + 2 avoids an unsigned wrap on lines of fewer than three words. A lone / as
        // the name is passed over by the size test.
        for (size_t k = 0; k + 2 < words.size(); ++k) {
            if (words[k] == "/FontName" && words[k + 2] == "def" && words[k + 1].size() >= 2 &&
                words[k + 1][0] == '/') {
                const std::string name = words[k + 1].substr(1);
                return wxString::From8BitData(name.data(), name.size());
            }
        }
        start = end + 1;
    }
    return wxString();
}

bool IsSafeFontFileName(const wxString& fontName) {
    if (fontName.empty() || fontName == "." || fontName.Contains("..") || fontName.Contains("/") ||
        fontName.Contains("\\"))
        return false;
    for (wxUniChar c : fontName)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool MakeFontKeyName(const wxString& usedKeys, const wxString& fontListPath, const wxString& fontName,
                     bool targetExists, wxString& key, bool special) {
    const char* first = special ? "/SFAA%0*d" : "/RFAA%0*d";
    const char* second = special ? "/SFAAB%0*d" : "/RFAAB%0*d";
    wxString list;
    GetFileContents(fontListPath, &list, 0);
    // Reuse needs both the font file and a line in the list. If the file is gone, the font gets a
    // new key even though the list names it.
    if (targetExists && !list.empty()) {
        const wxString reused = ZORPFontListKeyOf(list, fontName);
        if (!reused.empty()) {
            key = reused;
            return false;
        }
    }
    // An empty or missing list still gets numbered keys, so that no line is
    // ever written without one.
    const char* pattern = first;
    bool switched = false;
    long n = 0;
    wxString candidate = FormatKey(pattern, n);
    // The search is for substrings, so /RFAA1000 also counts as taken when only /RFAA10000 is
    // there. usedKeys needs no separators, because a candidate has its / at the start and can
    // match only from the start of a key. With an empty list, the first font of an import gets
    // /RFAA0000 and the second /RFAA0001.
    while (list.Contains(candidate) || usedKeys.Contains(candidate)) {
        // Once number 1000000 is taken too, the second pattern starts again at 0; when that runs
        // out as well, the loop ends.
        if (n >= 1000000) {
            if (switched)
                break;
            switched = true;
            pattern = second;
            n = 0;
        }
        ++n;
        candidate = FormatKey(pattern, n);
    }
    // The key can come back empty together with true; TransferPSFonts writes no list line for an
    // empty key.
    key = list.Contains(candidate) ? wxString() : candidate;
    return true;
}

bool TransferPSFonts(wxWindow* parent, wxArrayString& files, const wxString& root, bool special,
                     const wxString& lists) {
    wxBusyCursor busy;
    wxString base = root;
    while (base.length() > 1 && base.EndsWith("/"))
        base.RemoveLast();
    const wxString fontsFolder = base + "/fonts/";
    const wxString fontList =
        wxFileName(lists.empty() ? base + "/qmf/encoding" : lists, special ? "nullfl" : "fontlist").GetFullPath();

    // entries and states grow together, one character per accepted font: f for a fresh key, t for
    // one reused from the list. The dialog rows follow the same order, and the copy loop relies on
    // the shared index.
    std::vector<ImportEntry> entries;
    wxString usedKeys;
    wxString states;
    for (const wxString& path : files) {
        std::string data;
        if (!LoadFontData(path, data)) {
            ErrorBox(wxString::Format(_("The font file '%s' does not exist or it cannot be accessed.\n\n"), path),
                     _("Cannot Read Font File"));
            continue;
        }
        const wxString name = FindPSFontName(data);
        bool duplicate = false;
        for (const ImportEntry& e : entries)
            duplicate |= e.fontName == name;
        if (!name.empty() && duplicate) {
            ErrorBox(wxString::Format(_("You have selected more than one file that defines font '%s'.\n\n"
                                        "Only the first file you chose will be imported.\n"),
                                      name),
                     _("Duplicate Font Error"));
            continue;
        }
        if (name.empty()) {
            ErrorBox(wxString::Format(_("The font '%s' does not contain a /FontName entry.\n\n"
                                        "The font file will not be imported.\n"),
                                      path),
                     _("Font Format Error"));
            continue;
        }
        // The name comes from the file: it must not lead out of the fonts folder.
        if (!IsSafeFontFileName(name)) {
            ErrorBox(wxString::Format(_("The font '%s' has a /FontName entry that cannot be used as a file name.\n\n"
                                        "The font file will not be imported.\n"),
                                      path),
                     _("Font Format Error"));
            continue;
        }
        const wxString target = fontsFolder + name;
        if (target.Contains(".afm") || target.Contains(".pfm"))
            continue;
        ImportEntry entry{path, name, wxString()};
        const bool fresh = MakeFontKeyName(usedKeys, fontList, name, qrnPathExists(target), entry.key, special);
        states += fresh ? 'f' : 't';
        usedKeys += entry.key;
        entries.push_back(entry);
    }
    if (entries.empty())
        return false;

    MoroFontRenameDlg* dlg = new MoroFontRenameDlg(nullptr, 0, wxEmptyString, wxDefaultPosition, wxSize(500, 400),
                                                   wxDEFAULT_DIALOG_STYLE, "ImportPSFontsDialogBox");
    for (const ImportEntry& e : entries) {
        dlg->m_keyList->Append(e.key);
        dlg->m_fontNameList->Append(e.fontName);
        dlg->m_originalKeys.Add(e.key);
    }
    // The dialog checks keys against this file and refuses edits in the rows marked t, so both
    // must be set before it is shown.
    dlg->m_fontListPath = fontList;
    dlg->m_keyStates = states;
    // SetSelection sends no event, so the handler is called directly to fill the text field and
    // select the same row in the font name list.
    dlg->m_keyList->SetSelection(0);
    wxCommandEvent select(wxEVT_LISTBOX, MoroFontRenameDlg::ID_KEY_LIST);
    select.SetEventObject(dlg->m_keyList);
    dlg->OnListSelect(select);
    if (dlg->ShowModal() != wxID_OK) {
        dlg->Destroy();
        return false;
    }

    // The list is rewritten whole (read again, lines appended, atomic
    // replace), so a failed write never cuts what it held.
    const wxString listFolder = Dir(fontList);
    // Checked before the first copy, so that no font file is written when the list is read-only or
    // its folder is missing.
    if (!wxDirExists(listFolder) || !wxIsWritable(listFolder) ||
        (wxFileExists(fontList) && !wxIsWritable(fontList))) {
        ErrorBox(wxString::Format(_("The font list file '%s' could not be updated.\n\n"), fontList),
                 _("Cannot Update Font List File"));
        dlg->Destroy();
        return false;
    }

    std::string appended;
    const unsigned int rows = dlg->m_keyList->GetCount();
    bool yesToAll = false;
    for (unsigned int i = 0; i < rows && i < entries.size(); ++i) {
        const wxString key = dlg->m_keyList->GetString(i);
        const wxString name = dlg->m_fontNameList->GetString(i);
        const wxString target = fontsFolder + name;
        if (qrnPathExists(target) && !yesToAll) {
            const wxString question =
                wxString::Format(_("The font '%s' already exists.\n\nDo you want to overwrite this font file ?\n"), target);
            int answer;
            if (rows == 1)
                answer = wxMessageBox(question, _("Font File Already Exists"), wxYES_NO | wxICON_QUESTION | wxCENTRE);
            else
                answer = MultipleYesMsgBox(question, _("Font File Already Exists"), parent);
            // Cancel ends the copying but does not undo it: fresh fonts already written still get
            // their lines below.
            if (answer == wxCANCEL)
                break;
            if (answer == wxNO)
                continue;
            if (answer == wxOK)
                yesToAll = true;
        }
        std::string data;
        // Read a second time, as entries keep the path and not the data; a file that has since
        // become unreadable is passed over.
        if (!LoadFontData(entries[i].path, data))
            continue;
        wxString bytes = ZORPBytes(data);
        if (!WriteFileContents(target, bytes)) {
            ErrorBox(wxString::Format(_("The font file '%s' could not be written.\n\n"), target),
                     _("Cannot Write Font File"));
            continue;
        }
        // A reused key already has its line in the list, so only fresh ones are added.
        if (i < states.length() && states[i] == 'f' && !key.empty())
            appended += ListLine(key, name);
    }

    bool updated = false;
    if (!appended.empty()) {
        wxString current;
        GetFileContents(fontList, &current, 0);
        wxString whole = current + ZORPBytes(appended);
        updated = WriteFileContents(fontList, whole);
        if (!updated)
            ErrorBox(wxString::Format(_("The font list file '%s' could not be updated.\n\n"), fontList),
                     _("Cannot Update Font List File"));
    }
    dlg->Destroy();
    if (updated)
        wxMessageBox(wxString::Format(_("The font list file '%s' has been updated to reflect the new font entries.\n\n"
                                        "You may want to edit this file later to change the ZORP font key names or "
                                        "add font family information."),
                                      fontList),
                     _("Font List Has Been Updated"), wxOK | wxCENTRE);
    // This is also false when fonts were copied but all of them reused a key, as no line was
    // written then.
    return updated;
}
