// The files a resource is known under (own, temporary, accelerated,
// instrumented), its sub-resources from the back channel, and EPS boxes.
#include "IDEServices.h"
#include "IDETrace.h"
#include "MBCSPath.h"
#include "files/ZORPFileUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"
#include "ui/ZORPYesToAll.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

// The instrumented copy wins when it exists, since it carries the source-position markers;
// otherwise the current path is run, which is the temporary copy after a successful FlushCache.
wxString ZORPResource::GetRunPath() const {
    if (!m_instrumentedPath.empty() && wxFileExists(m_instrumentedPath)) return m_instrumentedPath;
    return m_currentPath;
}

wxString ZORPResource::GetPrintPath() const {
    // Printing takes the file in the temporary folder, be it flushed text or an accelerated file,
    // and does not use the instrumented copy.
    return wxFileExists(m_tempPath) ? m_tempPath : m_originalPath;
}

wxString ZORPResource::AcceleratedPath() const {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::AcceleratedPath()");
    // The same place FlushCache writes its text copy to, so the existence of the file alone does
    // not prove that it is accelerated; its first two bytes decide.
    wxString p = ZORPIDE().tempFolder + "/" + m_name;
    wxFFile file;
    // Existence is tested first because wxFFile logs an error when it opens a missing file.
    if (!wxFileExists(p) || !file.Open(p, "rb")) return wxString();
    char mark[2] = {0, 0};
    if (file.Read(mark, 2) != 2) return wxString();
    // "II" and "MM" are the byte-order marks at the start of a TIFF file. A file with other bytes
    // there, or shorter than two bytes, gives an empty path.
    if ((mark[0] == 'I' && mark[1] == 'I') || (mark[0] == 'M' && mark[1] == 'M')) return p;
    return wxString();
}

void ZORPResource::Decelerate() {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::Decelerate()");
    wxString p = AcceleratedPath();
    // A flushed text copy is left in place, as AcceleratedPath returns an empty path for it. The
    // file it opened for the test is closed again by now, so it does not block the removal.
    if (!p.empty() && wxFileExists(p) && !wxRemoveFile(p)) {
        wxMessageDialog box(nullptr, p, _("Error Deleting File"), wxOK | wxCENTRE);
        box.ShowModal();
    }
}

void ZORPResource::FlushCache() {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::FlushCache() [flushing '%s']", m_name);
    // Without an edit there is nothing newer than the files on disk. m_touched is not cleared
    // here, so a further call writes the copy again until Save or ClearCache resets it.
    if (!m_touched || !m_textCtrl) return;
    // Must come before m_hasQMFComment is set below: a settle finishing later would overwrite it
    // with the value found in the older file.
    SettleText();
    wxString text = m_textCtrl->GetValue(false, false);
    m_hasQMFComment = text.Contains("%%QMF ");
    wxString folder = ZORPIDE().tempFolder;
    if (!folder.empty() && !wxDirExists(folder)) MakeDirPath(folder);
    wxString copy = folder + "/" + m_name;
    if (m_textCtrl->SaveFile(copy)) {
        // From here on the edited text is what runs, while the original file stays as it was until
        // Save.
        m_currentPath = copy;
    } else {
        // A failed write keeps the current path: a stale copy must not run.
        ideTrace::Assert(m_traceLog, false, "FlushCache: could not write '%s'", copy);
    }
    if (m_jobLayer) m_jobLayer->LogResourceModification(this);
    RefillIterator(text);
    Instrument();
}

bool ZORPResource::RemoveTemporaryCopy() {
    if (wxFileName::Exists(m_currentPath)) return wxRemoveFile(m_currentPath);
    // Silences the log until the function returns. The removal is still attempted, so that the
    // caller gets false and an errno to report.
    wxLogNull quiet;
    return wxRemoveFile(m_currentPath);
}

void ZORPResource::ClearCache() {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::ClearCache()");
    // Equal paths mean that there is no temporary copy; going on would delete the original file.
    if (m_currentPath == m_originalPath) return;
    errno = 0;
    bool removed = RemoveTemporaryCopy();
    int error = errno;
    ideTrace::Assert(m_traceLog, removed, "%s: %s\n", m_currentPath, std::strerror(error));
    // The path goes back to the original even when the removal failed. m_modified is not touched,
    // so a later Save still logs the modification.
    m_currentPath = m_originalPath;
    m_touched = false;
}

// Back-channel text is bytes; paths in it are UTF-8 where they decode.
static wxString BackChannelText(const wxString& bytes) {
    const wxScopedCharBuffer raw = bytes.To8BitData();
    wxString text = wxString::FromUTF8(raw.data(), raw.length());
    // FromUTF8 gives an empty string for invalid input, and then the bytes are kept one per
    // character: a lone byte E9 stays the character U+00E9. Empty input stays empty.
    return text.empty() && !bytes.empty() ? bytes : text;
}

void ZORPResource::SetSubResourceList(const wxString& backChannel) {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::SetSubResourceList()");
    // The list is rebuilt from this text, unlike in the overload below, which appends.
    m_subResourceList.Empty();
    // In this mode empty tokens are skipped, so CR LF pairs and blank lines yield no entries.
    wxStringTokenizer lines(backChannel, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        wxStringTokenizer words(lines.GetNextToken(), " \t\r\n", wxTOKEN_STRTOK);
        wxString w1 = words.GetNextToken();
        wxString w2 = BackChannelText(words.GetNextToken());
        if (w1 == "fwv") {
            // One warning per resource: its name is put on the message list, and an edit of the
            // resource takes its m_name off again.
            if (w2.empty() || ExistsInResourceCacheMsgList(w2)) continue;
            AddToResourceCacheMsgList(w2);
            wxString message;
            psprintf(message,
                     _("Caching is requested for the resource '%1$s' but the resource contains variables.\nCaching "
                       "must not be applied to a resource that contains variables unless they are internal to the "
                       "resource.\nIf the variables are not internal, please remove either the CACHE statement from "
                       "the SCALL statement referencing the resource or the FSHOW statement at the end of the "
                       "resource definition."),
                     w2);
            wxMessageDialog box(nullptr, message, _("Resource Caching Warning"), wxOK | wxICON_EXCLAMATION);
            box.ShowModal();
        } else if (StringToZORPResourceType(w1) != ZORP_RESOURCE_UNRECOGNIZED) {
            // Looked up by file name alone, because the reported path may be that of a temporary
            // or instrumented copy, which has the same name in another folder.
            ZORPResource* res =
                m_jobLayer ? m_jobLayer->GetResourceFromPath(MBCS_FileNameFromPath(w2, false)) : nullptr;
            if (!res) continue;
            // Records the original path, not the reported one: "frm /tmp/a.frm" becomes
            // "frm|/job/a.frm" if the resource found was opened from /job. A repeated entry is
            // added once.
            wxString entry = w1 + "|" + res->m_originalPath;
            if (m_subResourceList.Index(entry, true) == wxNOT_FOUND) m_subResourceList.Add(entry);
            ideTrace::Line(m_traceLog, TRACE_TYPE0, "m_subResourceList.Add('%s')", entry);
        }
    }
}

void ZORPResource::SetSubResourceList(const wxArrayString& entries) {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::SetSubResourceList()");
    // Appends without clearing or looking for duplicates. The argument must not be
    // m_subResourceList itself, since adding to it would disturb the loop.
    for (const wxString& entry : entries) {
        m_subResourceList.Add(entry);
        ideTrace::Line(m_traceLog, TRACE_TYPE0, "m_subResourceList.Add('%s')", entry);
    }
}

// Leading whole number of a word (blanks, a sign, digits); 0 without digits.
static int LeadingInt(const wxString& word) {
    std::string s(word.utf8_str());
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // Clamping after each digit keeps the next multiplication within 64 bits. "99999999999"
        // gives 2147483647, "-12.7" gives -12 and "abc" gives 0.
        if (v > INT32_MAX) v = INT32_MAX;
    }
    return static_cast<int>(negative ? -v : v);
}

bool GetEPSBoundingBox(const wxString& path, int* llx, int* lly, int* urx, int* ury) {
    std::string bytes;
    {
        wxFFile file;
        if (file.Open(path, "rb")) {
            char buffer[8192];
            size_t n = file.Read(buffer, sizeof buffer);
            // These four bytes open a binary EPS file, which has a header before the PostScript
            // part. At least eight bytes must have been read, as the next four hold the offset.
            if (n >= 8 && static_cast<unsigned char>(buffer[0]) == 0xC5 &&
                static_cast<unsigned char>(buffer[1]) == 0xD0 && static_cast<unsigned char>(buffer[2]) == 0xD3 &&
                static_cast<unsigned char>(buffer[3]) == 0xC6) {
                // The offset is stored lowest byte first: 1E 00 00 00 is 30. The casts to unsigned
                // char keep bytes above 7F from being sign-extended.
                uint32_t offset = static_cast<unsigned char>(buffer[4]) |
                                  (static_cast<uint32_t>(static_cast<unsigned char>(buffer[5])) << 8) |
                                  (static_cast<uint32_t>(static_cast<unsigned char>(buffer[6])) << 16) |
                                  (static_cast<uint32_t>(static_cast<unsigned char>(buffer[7])) << 24);
                // An offset past the end reads nothing.
                n = file.Seek(offset) ? file.Read(buffer, sizeof buffer) : 0;
            }
            // At most 8191 bytes are searched, so a box comment further on is not found.
            if (n > 8191) n = 8191;
            bytes.assign(buffer, n);
        }
    }
    // Text after a NUL byte is ignored.
    size_t nul = bytes.find('\0');
    if (nul != std::string::npos) bytes.erase(nul);
    wxString text = wxString::From8BitData(bytes.data(), bytes.size());
    if (text.empty() || (!text.Contains("%%BoundingBox:") && !text.Contains("%%PageBoundingBox:"))) return false;
    wxStringTokenizer lines(text, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        wxString line = lines.GetNextToken();
        bool page = line.Contains("%%PageBoundingBox:");
        if (!page && !line.Contains("%%BoundingBox:")) continue;
        wxString keyword = page ? "%%PageBoundingBox:" : "%%BoundingBox:";
        wxStringTokenizer words(line, " \t\r\n", wxTOKEN_STRTOK);
        // The first line containing a keyword decides. If the keyword is not a word of its own at
        // the start, as in "%%BoundingBox:0 0 9 9", the search ends without a box.
        if (words.GetNextToken() != keyword) return false;
        wxString v[4];
        for (wxString& w : v) {
            // "(atend)" is a single word and so fails here. The outputs are written once four
            // words are present, so on failure they keep the caller's values: "10 20 110.5 220"
            // gives 10, 20, 110 and 220.
            if (!words.HasMoreTokens()) return false;
            w = words.GetNextToken();
        }
        *llx = LeadingInt(v[0]);
        *lly = LeadingInt(v[1]);
        *urx = LeadingInt(v[2]);
        *ury = LeadingInt(v[3]);
        return true;
    }
    return false;
}
