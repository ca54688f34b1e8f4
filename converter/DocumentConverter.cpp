/*
 * Turns a doc or pdf file into PostScript by running external programs in a temporary folder. A
 * doc first goes through the office program to become a PDF; that PDF, or the given one, goes
 * through Ghostscript, and only a checked result is copied to the destination. ConvertResource
 * drives these steps, RunChild runs one program and turns its outcome into log entries and a bool,
 * and the config carries a "Go" flag while a pdf is being converted. WaitForFile stands apart and
 * polls a file until it can be locked.
 */
#include "DocumentConverter.h"
#include "ConverterTexts.h"

#include "ConverterChild.h"
#include "ConverterPaths.h"
#include "files/ZORPSafeFile.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kChildLog = "child.log";

// A folder of our own (0700) below the system's temporary folder, removed with
// its contents; the IDE's own temporary folder is emptied by others.
class PrivateFolder {
public:
    // An empty path means the folder could not be made; IsOk must be checked before Path is used,
    // and the destructor then removes nothing.
    PrivateFolder() : m_path(ConverterMakePrivateFolder("zorpconv-")) {}
    ~PrivateFolder() {
        if (!m_path.empty()) {
            wxLogNull quiet;
            wxFileName::Rmdir(wxString(m_path.c_str(), *wxConvFileName), wxPATH_RMDIR_RECURSIVE);
        }
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    bool IsOk() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// file:// URL of a folder, every byte outside the unreserved set escaped.
std::string FileUrl(const std::string& path) {
    std::string url = "file://";
    static const char* hex = "0123456789ABCDEF";
    // The byte is taken as unsigned so that those above 127 give valid table indexes: a space
    // (0x20) becomes "%20", 0xC3 becomes "%C3".
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += char(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

bool StartsWithPostScript(const std::string& path) {
    char head[4] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == 4 && std::memcmp(head, "%!PS", 4) == 0;
}

// PDF files carry "%PDF-" within their first 1024 bytes; anything else would
// be run by Ghostscript as a PostScript program.
bool LooksLikePdf(const std::string& path) {
    char head[1024];
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    // The length is passed explicitly, so a zero byte ahead of the marker does not end the search.
    return std::string(head, n).find("%PDF-") != std::string::npos;
}

// Copies from onto to through a temporary file beside to, renamed only when whole.
bool CopyOntoDestination(const std::string& from, const std::string& to, int& error) {
    FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) {
        error = errno;
        return false;
    }
    ZORPSafeFile out(to);
    char buffer[1 << 16];
    size_t n;
    bool ok = out.IsOk();
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) ok = out.Write(buffer, n);
    // fread returns 0 both at the end and on a read error; without this check a partly read file
    // would be committed as whole.
    if (ok && std::ferror(in)) ok = false;
    std::fclose(in);
    ok = ok && out.Commit();
    // Where the writer has no error number of its own, EIO fills in, so a failed copy never
    // reports 0.
    error = ok ? 0 : (out.GetError() ? out.GetError() : EIO);
    return ok;
}

}  // namespace

wxString ConverterOutputName(const wxString& destination, const wxString& source) {
    if (!destination.Contains("*.ps")) return destination;
    const size_t slash = destination.find_last_of("/\\");
    const wxString folder = slash == wxString::npos ? wxString() : destination.substr(0, slash);
    wxString name = source.substr(source.find_last_of("/\\") == wxString::npos ? 0 : source.find_last_of("/\\") + 1);
    const size_t dot = name.rfind('.');
    if (dot != wxString::npos) name = name.substr(0, dot);
    return folder + "/" + name + ".ps";
}

DocumentConverter::DocumentConverter(wxConfigBase& config, ConverterLog* log, const ConverterSettings& settings)
    : m_config(config), m_log(log), m_settings(settings), m_show(ConverterDefaultMessageBox) {}

bool DocumentConverter::CanConvert() const {
    return !FindConverterProgram(ConverterNativePath(m_settings.ghostscript)).empty();
}

// The folder is cut off first so that a dot in it is not taken for the extension;
// "/a.b/Report.PDF" gives "pdf".
wxString DocumentConverter::SourceExtension(const wxString& source) {
    const size_t slash = source.find_last_of("/\\");
    const wxString name = slash == wxString::npos ? source : source.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return (dot == wxString::npos ? name : name.substr(dot + 1)).Lower();
}

void DocumentConverter::Log(const wxString& text) {
    if (m_log) m_log->AddLine(text);
}

int DocumentConverter::Show(const wxString& text, const wxString& caption, long style) {
    return m_show ? m_show(text, caption, style) : wxOK;
}

// Runs one program to its end and returns true only for exit status 0. Any other outcome is logged
// here, so callers need not log the failure again; missingIsUserError picks the install hint when
// the program is not found.
bool DocumentConverter::RunChild(const wxString& program, const wxString& displayName,
                                 const std::vector<std::string>& argv, const std::string& folder,
                                 bool missingIsUserError) {
    ConverterChildOptions options;
    options.argv = argv;
    options.workDir = folder;
    options.outputLog = folder + "/" + kChildLog;
    options.timeoutSeconds = m_settings.timeoutSeconds;
    options.outputCapBytes = m_settings.outputCapBytes;
    options.idle = m_idle;
    const ConverterChildResult result = RunConverterChild(options);
    const wxString tail = wxString::FromUTF8(result.tail.c_str());
    switch (result.outcome) {
    case ConverterChildResult::LaunchFailed: {
        wxString text;
        if (result.launchError == ENOENT && missingIsUserError) {
            text = wxString::Format(_("Please install %s."), program);
        } else {
            text = wxString::Format(_("Failed to launch %s.\nError code: %d\nMessage: %s"), program,
                                    result.launchError, wxString(std::strerror(result.launchError)));
        }
        Show(text, _(kConverterCaption), wxOK | wxICON_ERROR);
        Log(text);
        return false;
    }
    case ConverterChildResult::TimedOut:
        Log(wxString::Format(_("%s did not finish within %d seconds and was stopped."), displayName,
                             m_settings.timeoutSeconds));
        break;
    case ConverterChildResult::OutputCapped:
        Log(wxString::Format(_("%s wrote more than %llu MB and was stopped."), displayName,
                             m_settings.outputCapBytes >> 20));
        break;
    case ConverterChildResult::Signalled:
        Log(wxString::Format(_("%s ended with signal %d."), displayName, result.signal));
        break;
    case ConverterChildResult::Exited:
        if (result.exitCode == 0) {
            // A repaired document converts, but what was wrong with it belongs in the log.
            if (tail.Contains("rror")) Log(tail);
            return true;
        }
        Log(wxString::Format(_("%s failed with exit status %d."), displayName, result.exitCode));
        break;
    }
    // Reached by every failure except a failed launch: the program's last lines follow the entry
    // that names the outcome.
    if (!tail.empty()) Log(tail);
    return false;
}

bool DocumentConverter::ConvertResource(const wxString& sourceIn, const wxString& destinationIn) {
    const wxString extension = SourceExtension(sourceIn);
    // The type is checked before the config and the progress callback are touched, so a rejected
    // source leaves no flag set and no progress display open.
    if (extension != "doc" && extension != "pdf") {
        Show(wxString::Format(_("Unsupported conversion source type: %s"), extension), _(kConverterCaption), wxOK);
        Log(_("Unsupported conversion source type: ") + extension);
        return false;
    }
    // Absolute paths: no argument of a child starts with "-".
    wxFileName sourceName(sourceIn), destinationName(destinationIn);
    sourceName.MakeAbsolute();
    destinationName.MakeAbsolute();
    const wxString source = sourceName.GetFullPath();
    const wxString destination = destinationName.GetFullPath();

    // A flag still standing from earlier is logged and cleared first, so that a doc conversion,
    // which does not set it, does not run under it.
    if (m_config.Read(ConverterKeys::PrintMonitorStart, wxString()) == "Go") {
        Log(_("Print Monitor Start Flag has been reset."));
        m_config.Write(ConverterKeys::PrintMonitorStart, wxString());
    }
    m_config.Write(ConverterKeys::ConversionSource, source);
    m_config.Write(ConverterKeys::ConversionDestination, destination);
    const bool pdf = extension == "pdf";
    // From here to the clearing further down there must be no early return, or the config would
    // keep "Go". The flush puts the flag in the stored settings before any program starts.
    if (pdf) m_config.Write(ConverterKeys::PrintMonitorStart, wxString("Go"));
    m_config.Flush();

    Log(_("Converting from: ") + source);
    Log(_("Converting to:   ") + destination);
    if (m_startProgress) m_startProgress(_("Converting ") + source);

    bool ok = false;
    bool timedOutPdf = false;
    // Lives until the function returns, so the intermediate files stay available up to the copy
    // and are removed on success and failure alike.
    PrivateFolder folder;
    if (!folder.IsOk()) {
        Log(wxString::Format(_("Could not create a private working folder: %s"), wxString(std::strerror(errno))));
    } else if (!wxFileName::FileExists(source)) {
        Log(wxString::Format(_("The document '%s' does not exist."), source));
    } else {
        std::string pdfPath = ConverterNativePath(source);
        bool ready = true;
        if (!pdf) {
            // The office suite names its output after the input: a link with a
            // plain name keeps odd document names out of its command line.
            const std::string link = folder.Path() + "/document.doc";
            const std::string outDir = folder.Path() + "/pdf";
            // The link's target is absolute, so it resolves from inside the private folder. If
            // either call fails, ready is false and no program is started.
            ready = symlink(ConverterNativePath(source).c_str(), link.c_str()) == 0 && mkdir(outDir.c_str(), 0700) == 0;
            const wxString office = m_settings.office;
            // The profile lies in the private folder, so the run does not share one with an office
            // session of the user and leaves none behind.
            ready = ready && RunChild(office, office,
                                      {ConverterNativePath(office), "--headless", "--norestore",
                                       "-env:UserInstallation=" + FileUrl(folder.Path() + "/profile"),
                                       "--convert-to", "pdf", "--outdir", outDir, link},
                                      folder.Path(), true);
            pdfPath = outDir + "/document.pdf";
            // Exit status 0 alone is not taken as proof; the PDF has to be there and readable.
            if (ready && access(pdfPath.c_str(), R_OK) != 0) {
                Log(wxString::Format(_("%s wrote no PDF file."), office));
                ready = false;
            }
        }
        if (ready && !LooksLikePdf(pdfPath)) {
            Log(wxString::Format(_("'%s' is not a PDF document."), pdf ? source : wxString(pdfPath.c_str(), *wxConvFileName)));
            ready = false;
        }
        if (ready) {
            const std::string output = folder.Path() + "/out.ps";
            const wxString gs = m_settings.ghostscript;
            const auto start = std::chrono::steady_clock::now();
            ok = RunChild(gs, gs,
                          {ConverterNativePath(gs), "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dPDFSTOPONERROR", "-sDEVICE=ps2write",
                           "-sOutputFile=" + output, "-f", pdfPath},
                          folder.Path(), false);
            // RunChild returns only a bool, so a timeout is told by elapsed time: with a limit of
            // 60, a failure after 2 seconds does not count, one after 60 does. The steady clock is
            // not moved by changes of the system time.
            timedOutPdf = pdf && !ok &&
                          std::chrono::steady_clock::now() - start >= std::chrono::seconds(m_settings.timeoutSeconds);
            // Checks the result in the private folder, so an existing destination is not replaced
            // by something without a PostScript header.
            if (ok && !StartsWithPostScript(output)) {
                Log(wxString::Format(_("%s wrote no PostScript file."), gs));
                ok = false;
            }
            int error = 0;
            if (ok && !CopyOntoDestination(output, ConverterNativePath(destination), error)) {
                const wxString text = wxString::Format(_("Could not write the destination file '%s': %s"),
                                                       destination, wxString(std::strerror(error)));
                Show(text, _(kConverterCaption), wxOK | wxICON_ERROR);
                Log(text);
                ok = false;
            }
        }
    }
    // The child has ended: the hand-shake flag is ours to clear.
    if (pdf) {
        if (timedOutPdf) Log(_("Print Monitor failed to complete."));
        m_config.Write(ConverterKeys::PrintMonitorStart, wxString());
        m_config.Flush();
    }
    // Pairs with the start callback: each is called once, if set, for an accepted source, whatever
    // step failed.
    if (m_stopProgress) m_stopProgress(ok ? _(" Completed") : _(" Failed"));
    Log(ok ? _("Conversion succeeded.") : _("Conversion failed."));
    return ok;
}

// Waits until the file can be opened and exclusively locked, for about the time limit of a
// conversion at most. A file that is missing at the start gives false at once, without a log
// entry.
bool DocumentConverter::WaitForFile(const wxString& path) {
    if (!wxFileName::FileExists(path)) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_settings.timeoutSeconds);
    for (;;) {
        const int fd = open(ConverterNativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            // LOCK_NB makes a held lock fail at once instead of blocking, which keeps the deadline
            // and the idle callback working. Closing the descriptor gives the lock up again; the
            // caller gets only the answer.
            const bool exclusive = flock(fd, LOCK_EX | LOCK_NB) == 0;
            close(fd);
            if (exclusive) return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            Log(wxString::Format(_("The file '%s' was not complete within %d seconds."), path,
                                 m_settings.timeoutSeconds));
            return false;
        }
        if (m_idle) m_idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}
