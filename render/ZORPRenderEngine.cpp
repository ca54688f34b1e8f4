/*
 * Turns one text record into an interpreter job or a control action and reports the outcome as a
 * bool. Execute hands the record to Handle, which splits it, picks the action from field 6, starts
 * the interpreter if a job needs it and passes on the render parameters. A job's success is read
 * from m_observer, whose flags the service's call-backs set, so they are cleared before the run
 * and read right after it. The result then leaves through the clipboard, the reply file or a file
 * the record names.
 */
#include "ZORPRenderEngine.h"

#include "files/ZORPSafeFile.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

const std::string kEmpty;

// The clipboard is there only in a GUI process.
bool HaveClipboard() {
    return wxAppConsole::GetInstance() && wxAppConsole::GetInstance()->IsGUI();
}

}  // namespace

// ---------------------------------------------------------------------------
// Records

ZORPRenderRequest ZORPRenderRequest::Parse(const std::string& record) {
    ZORPRenderRequest r;
    r.record = record;
    size_t start = 0;
    for (;;) {
        size_t bar = record.find('|', start);
        if (bar == std::string::npos) {
            // The last field has no closing bar, so it keeps any line end; an empty record gives
            // one empty field, and "a||b" gives three.
            r.fields.push_back(record.substr(start));
            break;
        }
        r.fields.push_back(record.substr(start, bar - start));
        start = bar + 1;
    }
    return r;
}

const std::string& ZORPRenderRequest::Field(size_t n) const {
    return n >= 1 && n <= fields.size() ? fields[n - 1] : kEmpty;
}

std::string ZORPRenderRequest::Rest(size_t n) const {
    // Field n ends at the n-th "|".
    size_t pos = 0;
    // Searches the raw record, so bars inside the code survive: for "a|b|c|d" and n = 2, pos goes
    // 0, 2, 4 and the result is "c|d". With fewer than n bars the result is empty.
    for (size_t i = 0; i < n; ++i) {
        pos = record.find('|', pos);
        if (pos == std::string::npos) return std::string();
        ++pos;
    }
    return record.substr(pos);
}

long ZORPRenderLeadingInteger(const std::string& field) {
    const char* p = field.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    // from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand.
    if (*p == '+') ++p;
    long v = 0;
    auto res = std::from_chars(p, field.c_str() + field.size(), v);
    // Text after the digits is ignored, so "12pt" gives 12; a number too large for long gives 0,
    // as no number does.
    return res.ec == std::errc() ? v : 0;
}

double ZORPRenderScale(const std::string& field) {
    const char* p = field.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '+') ++p;
    double v = 0;
    // The fixed format stops at an exponent: "2e3" reads as 2.
    auto res = std::from_chars(p, field.c_str() + field.size(), v, std::chars_format::fixed);
    // from_chars also accepts "inf" and "nan", hence the finite test; "0.0005" is below the limit
    // and gives 1.0.
    if (res.ec != std::errc() || !std::isfinite(v) || !(v >= 0.001)) return 1.0;
    return v;
}

wxString ZORPRenderFileName(const std::string& field) {
    std::string bytes = field;
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
    wxString name = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 returns an empty string for invalid UTF-8, so an empty name from non-empty bytes
    // means the fallback is needed.
    if (name.empty() && !bytes.empty()) name = wxString::From8BitData(bytes.data(), bytes.size());
    name.Replace("\\", "/");
    return name;
}

bool ZORPRenderWriteFile(const wxString& path, const std::string& bytes) {
    if (path.empty()) return false;
    // Through the safe-save helper: a killed program's temporary file is
    // removed by the next write of the same file.
    return ZORPSaveWholeFile(std::string(path.fn_str()), bytes);
}

// ---------------------------------------------------------------------------
// Engine

ZORPRenderEngine::ZORPRenderEngine(ZORPServiceInterface* service, const wxString& vsdir, bool useClipboard)
    : m_service(service), m_vsdir(vsdir), m_useClipboard(useClipboard && HaveClipboard()) {
    m_vsdir.Replace("\\", "/");
    while (m_vsdir.length() > 1 && m_vsdir.EndsWith("/")) m_vsdir.RemoveLast();
    // Without an installation folder there is no reply file: never the root's /temp.
    if (!m_vsdir.empty()) m_replyFile = m_vsdir + "/temp/_rend.bmp";
    // The service gets the address of a member, so the destructor has to unregister it, and the
    // service must outlive this engine.
    if (m_service) m_service->RegisterObserver(&m_observer);
}

ZORPRenderEngine::~ZORPRenderEngine() {
    if (m_service) m_service->UnregisterObserver(&m_observer);
}

bool ZORPRenderEngine::Execute(const std::string& record) {
    const bool ok = Handle(record);
    // The idle time counts from the end of the last request that used it.
    if (m_started) m_lastUse = Clock::now();
    return ok;
}

bool ZORPRenderEngine::EndIdleInterpreter(Clock::time_point now) {
    // Reaching the idle time exactly is enough: with 60 seconds set, 59 keeps the interpreter and
    // 60 ends it.
    if (!m_started || !m_service || m_interpreterIdle.count() <= 0 || now - m_lastUse < m_interpreterIdle)
        return false;
    m_service->EndInterpreter();
    m_started = false;
    return true;
}

void ZORPRenderEngine::StartInterpreter() {
    if (m_started || !m_service) return;
    // What a start reports (a start file's error) is no part of a request.
    m_service->Start();
    // Set before the handler runs, so that IsInterpreterStarted is already true inside it.
    m_started = true;
    if (m_onStarted) m_onStarted();
}

bool ZORPRenderEngine::Handle(const std::string& record) {
    const ZORPRenderRequest req = ZORPRenderRequest::Parse(record);
    // Only four bytes count, so a line end after the verb does no harm: "PING\r\n" still matches.
    const std::string verb = req.Field(6).substr(0, 4);

    if (verb == "TEMP" || verb == "FILE" || verb == "RC2F" || verb == "RF2B" || verb == "RF2F") StartInterpreter();

    if (verb != "PING" && verb != "EXIT" && verb != "RSET" && verb != "RSTR" && m_service) {
        const std::string& device = req.Field(1);
        m_service->SetRenderParameters(wxString::From8BitData(device.data(), device.size()),
                                       ZORPRenderScale(req.Field(2)), int(ZORPRenderLeadingInteger(req.Field(3))),
                                       int(ZORPRenderLeadingInteger(req.Field(4))),
                                       int(ZORPRenderLeadingInteger(req.Field(5))));
    }
    // Comes after the start and the parameters, so that flags raised by either cannot count for
    // this request.
    m_observer.Clear();

    if (verb == "PING") return true;
    if (verb == "TEMP" || verb == "FILE" || verb == "RC2F") {
        // TEMP: the code is everything after field 6; FILE, RC2F: after field 7.
        const size_t codeAfter = verb == "TEMP" ? 6 : 7;
        const std::string code = req.Rest(codeAfter);
        const wxString codeText = wxString::From8BitData(code.data(), code.size());
        // For TEMP, field 7 is the beginning of the code, and this value stays unused.
        const wxString output = ZORPRenderFileName(req.Field(7));
        // Has to precede the run, during which the device writes the file.
        if (verb == "RC2F" && m_service) m_service->SetOutputFile(output);
        if (!Render([&] { m_service->RunCode(codeText, 1, "unk"); })) return false;
        if (verb == "TEMP") return ReplyBitmap();
        if (verb == "FILE") return SaveBitmap(output);
        return true;  // the device wrote the output file
    }
    if (verb == "RF2B") {
        const wxString path = ZORPRenderFileName(req.Field(7));
        // A missing or non-numeric field 8 gives page 0.
        const int page = int(ZORPRenderLeadingInteger(req.Field(8)));
        if (!Render([&] { m_service->RunFile(path, page, "unk"); })) return false;
        return ReplyBitmap();
    }
    if (verb == "RF2F") {
        const wxString output = ZORPRenderFileName(req.Field(7));
        const wxString input = ZORPRenderFileName(req.Field(8));
        if (m_service) m_service->SetOutputFile(output);
        return Render([&] { m_service->RunFile(input, 1, "unk"); });
    }
    if (verb == "EXIT") {
        if (m_onExit) m_onExit();
        return true;
    }
    if (verb == "RSET") {
        // An interpreter not started yet is as fresh as a reset one.
        if (m_service && m_started) m_service->Reset();
        return true;
    }
    if (verb == "RSTR") return m_onRestart ? m_onRestart() : false;
    if (verb == "PGXY") {
        // Without a service the reply is "0|0".
        int width = 0, height = 0;
        if (m_service) m_service->GetLastPageDeviceSize(&width, &height);
        char text[64];
        snprintf(text, sizeof text, "%d|%d", width, height);
        ReplyText(text);
        return true;
    }
    return false;
}

bool ZORPRenderEngine::Render(const std::function<void()>& run) {
    // This check lets the callers' lambdas use m_service without testing it.
    if (!m_service) return false;
    run();
    // The order of call-backs decides: an error after the bitmap means failure, a bitmap after an
    // error means success.
    return m_observer.Succeeded();
}

bool ZORPRenderEngine::ReplyBitmap() {
    // Callers come here only after Render returned true, so m_service is not null.
    wxBitmap* bitmap = m_service->GetBitmap();
    if (!bitmap || !bitmap->IsOk()) return false;
    if (m_useClipboard) {
        // Done even when the clipboard cannot be opened.
        if (wxTheClipboard->Open()) {
            // The clipboard takes ownership of the data object, so it is not deleted here.
            wxTheClipboard->SetData(new wxBitmapDataObject(*bitmap));
            wxTheClipboard->Close();
        }
        return true;
    }
    // A reply file that could not be written must not pass for a fresh
    // result: the client would load what an earlier request left there.
    if (m_replyFile.empty()) return false;
    wxLogNull quiet;
    // The result is not checked: if the folder is missing, the write below fails and reports it.
    wxFileName::Mkdir(m_vsdir + "/temp", 0755, wxPATH_MKDIR_FULL);
    return SaveBitmap(m_replyFile);
}

bool ZORPRenderEngine::SaveBitmap(const wxString& path) {
    wxBitmap* bitmap = m_service ? m_service->GetBitmap() : nullptr;
    if (!bitmap || !bitmap->IsOk() || path.empty()) return false;
    wxLogNull quiet;  // a hidden program has nobody to show messages to
    const wxImage image = bitmap->ConvertToImage();
    // Encoding in memory first means that a failed conversion leaves an existing file at path
    // untouched.
    wxMemoryOutputStream out;
    if (!image.IsOk() || !image.SaveFile(out, wxBITMAP_TYPE_BMP)) return false;
    const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
    return ZORPRenderWriteFile(path, std::string(static_cast<const char*>(buffer->GetBufferStart()),
                                                 buffer->GetBufferSize()));
}

void ZORPRenderEngine::ReplyText(const std::string& text) {
    if (m_useClipboard) {
        if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text.c_str())));
            wxTheClipboard->Close();
        }
        return;
    }
    if (m_replyFile.empty()) return;
    wxLogNull quiet;
    wxFileName::Mkdir(m_vsdir + "/temp", 0755, wxPATH_MKDIR_FULL);
    // Text shares the path used for bitmaps, so after PGXY the file holds something like "595|842"
    // and no image.
    ZORPRenderWriteFile(m_replyFile, text);
}
