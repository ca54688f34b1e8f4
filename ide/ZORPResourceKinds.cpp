/*
 * Runs, prints and creates the resource kinds, and places the automatic insertion point in their
 * text controls. CreateZORPResource picks the class from the type string, the file extension and,
 * for some types, the file's content. Job-like kinds then run the main resource's file through
 * RunMain and print through GenericPrint, while driver kinds wrap their own name in a small
 * generated job for RunDriver and DriverPrint. The sub-resources a run reports through the
 * service's back channel are kept by some kinds and feed the later print list, so what is printed
 * depends on the last run.
 */
#include "ZORPResourceKinds.h"

#include <algorithm>

#include "IDEServices.h"
#include "IDETrace.h"
#include "MBCSPath.h"
#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"
#include "PrintUtil.h"
#include "text/ZORPCodePages.h"
#include "files/ZORPFileUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProjectUtil.h"
#include "ZORPProjectElement.h"
#include "files/ZORPResourceClass.h"
#include "keys/ZORPResourceKeys.h"
#include "ZORPServiceInterface.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/confbase.h>
#include <wx/filefn.h>

// These are printf formats: "%%!" comes out as "%!", and the %s in parentheses takes the name from
// DriverName(). For a.ps and "true" this one gives the lines "%!", "QMF" and "(a.ps) true
// SHOWRES".
const char ZORPShowResTemplate[] = "%%!\nQMF\n(%s) %s SHOWRES\n";
const char ZORPShowFontTemplate[] = "%%!\nQMF\n(%s) SHOWFONT\n";
const char ZORPSCallTemplate[] = "%%!\nQMF ORITL PORT 0 0 MOVETO (%s) CACHE 1 0 0 SCALL PAGEBRK\n";
const char ZORPSetFormTemplate[] = "%%!\nQMF (%s) SETFORM 0 NL PAGEBRK\n";

// ---------------------------------------------------------------- shared steps

wxString ZORPResource::DriverName() const {
    // The name goes into the job as its UTF-8 bytes, one character per byte, so an é becomes two
    // characters. Escaping follows, because the templates put the name between parentheses, where
    // a bare parenthesis or backslash would change the string.
    return ZORPEscapePSString(wxString::From8BitData(m_name.utf8_str().data()));
}

// Runs a generated job for this resource and reports this resource as the target, even when there
// is no service and the result is -1.
int ZORPResource::RunDriver(ZORPServiceInterface* service, const wxString& job, ZORPResource** target,
                            bool takeSubResources) {
    if (target) *target = this;
    int result = service ? service->RunJobText(job, 1, "unk") : -1;
    if (takeSubResources && service) {
        // Emptied before the back channel is read, so that no sub-resource of an earlier run stays
        // in the list.
        m_subResourceList.Empty();
        SetSubResourceList(service->GetBackChannel());
    }
    NotifyPanelIfTouched();
    return result;
}

// Runs the main resource's file, or this one's when no main resource is given. The target is set
// in either case, also when a missing service makes the result -1.
int ZORPResource::RunMain(ZORPServiceInterface* service, ZORPResource* mainResource, ZORPResource** target,
                          int page) {
    ZORPResource* main = mainResource ? mainResource : this;
    int result = service ? service->RunJobFile(main->GetRunPath(), page, "unk") : -1;
    if (target) *target = main;
    return result;
}

long ZORPResource::LineStart(long line) {
    return m_textCtrl->XYToPosition(0, line < 0 ? 0 : line);
}

// Adds the sub-resources that are open in the job to a driver kind's print list.
static void AppendDriverSubResources(ZORPJobAbstractionLayer* layer, const wxArrayString& entries, wxString& list) {
    for (const wxString& entry : entries) {
        // While a driver job is set, temporary files among the entries are left out of the list.
        if (ZORPIDE().driverJob && entry.Contains(".tmp")) continue;
        // An entry reads "kind|path", and one without a bar is all path with an empty kind. The
        // layer is asked by file name alone, and an entry it doesn't know is dropped. So
        // "img|logo.tif" with the print path /p/logo.tif adds ",img|/p/logo.tif".
        int bar = entry.Find('|');
        wxString kind = bar == wxNOT_FOUND ? wxString() : entry.Left(bar);
        wxString rest = bar == wxNOT_FOUND ? entry : entry.Mid(bar + 1);
        ZORPResource* res = layer ? layer->GetResourceFromPath(MBCS_FileNameFromPath(rest, false)) : nullptr;
        if (!res) continue;
        wxString p = res->GetPrintPath();
        // A path that already stands in the list is not added again.
        if (!list.Contains(p)) list += "," + kind + "|" + p;
    }
}

// Saves the generated job as a temporary file and builds the print list around it: first the
// driver file as page 1 of 1, then this resource under headKind, as in "unk|driver,1,1,mis|own".
// Sub-resources and encodings follow, and encodingsFirst decides only which of the two comes
// first. The list is left in m_printList, and sending it to the printer is up to the caller.
void ZORPResource::DriverPrint(const char* printTemplate, const wxString& driverFile, const char* headKind,
                               bool encodingsFirst) {
    wxString job = wxString::Format(printTemplate, DriverName());
    wxString driverPath = SaveStringAsTempFile(m_config, job, driverFile);
    wxString list = wxString::Format("unk|%s,%d,%d,%s|%s", driverPath, 1, 1, headKind, GetPrintPath());
    wxString encodings = m_jobLayer ? m_jobLayer->GetBCPString() : wxString();
    if (encodingsFirst) list += encodings;
    AppendDriverSubResources(m_jobLayer, m_subResourceList, list);
    if (!encodingsFirst) list += encodings;
    m_printList = list;
}

// Prints the given resource with its sub-resources, but stores the list in this object's
// m_printList. Without a service both page numbers are 0, and without a printer the list is still
// built.
void ZORPResource::GenericPrint(ZORPResource* resource, ZORPServiceInterface* service, PrintUtil* printer) {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::GenericPrint()");
    if (!resource) {
        ideTrace::Assert(m_traceLog, false, "Requested resource was NULL");
        return;
    }
    wxString own = resource->GetPrintPath();
    wxString list = wxString::Format("%s|%s,%d,%d",
                                     ZORPResourceTypeToString(static_cast<ZORP_RESOURCE_TYPE>(resource->m_type)), own,
                                     service ? service->GetCurrentPage() : 0, service ? service->GetPageCount() : 0);
    if (m_jobLayer) list += m_jobLayer->GetBCPString();
    // Holds the path added last, at first the resource's own. An entry that contains it is
    // skipped, which covers the resource naming itself and a repeat directly after the first
    // mention.
    wxString last = own;
    for (const wxString& entry : resource->m_subResourceList) {
        if (entry.Contains(last)) continue;
        int bar = entry.Find('|');
        wxString kind = bar == wxNOT_FOUND ? wxString() : entry.Left(bar);
        wxString rest = bar == wxNOT_FOUND ? entry : entry.Mid(bar + 1);
        wxString name = MBCS_FileNameFromPath(rest, false);
        // Finds names that were listed earlier, since a comma follows their path once another
        // entry has been added. A path still at the end of the list has no comma yet, which is why
        // the test against last is needed as well.
        if (list.Contains(name + ",")) continue;
        ZORPResource* res = m_jobLayer ? m_jobLayer->GetResourceFromPath(name) : nullptr;
        if (!res) continue;
        wxString p = res->GetPrintPath();
        last = p;
        list += "," + kind + "|" + p;
    }
    m_printList = list;
    if (printer) printer->Print(list);
}

// ---------------------------------------------------------------- factory

static bool StartsWithDosEpsMagic(const wxString& bytes) {
    static const unsigned char magic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
    // Each character stands for one byte of the file and is compared by value. A text shorter than
    // the four bytes can't match and must not be indexed.
    if (bytes.length() < 4) return false;
    for (int i = 0; i < 4; ++i)
        if (static_cast<unsigned>(bytes[i].GetValue()) != magic[i]) return false;
    return true;
}

static bool IsEpsHeader(const wxString& text) {
    // Matches compares the whole string, so the closing * has to take up everything after the
    // header. "%!PS-Adobe-3.0 EPSF-3.0" matches, "%!PS-Adobe-3.0" alone does not.
    return text.Matches("%!PS-Adobe-* EPSF-*");
}

// mis: EPS or miscellaneous file.
static bool MisIsEps(const wxString& path) {
    wxString text;
    int ok = GetFileContents(path, &text, 512);
    text.Trim(true).Trim(false);
    // A file that was read and doesn't begin with "%!" is decided by its first bytes alone. Only
    // the others go on to the header test and then to the check that opens the file by its path.
    if (ok && !text.StartsWith("%!")) return StartsWithDosEpsMagic(text);
    if (IsEpsHeader(text)) return true;
    return MISFileIsViewablePSButNotZORP(path, 262144);
}

// The setting "0" for enable_resource_acceleration turns every type off, while a missing setting
// or a missing config leaves it on. Forms work the other way round: they need a config with
// allow_acc_form above 0.
bool IsAccelerableResourceType(int type, wxConfigBase* config) {
    wxString value;
    if (config && config->Read("enable_resource_acceleration", &value) && value == "0") return false;
    if (type == ZORP_RESOURCE_FRM) {
        long forms = 0;
        return config && config->Read("allow_acc_form", &forms) && forms > 0;
    }
    return type == ZORP_RESOURCE_SEG || type == ZORP_RESOURCE_IMG || type == ZORP_RESOURCE_EPS;
}

bool IsAssociatedApplicationElement(ZORPProjectElement& element) {
    const int type = StringToZORPResourceType(element.GetType());
    return (type == ZORP_RESOURCE_IMG || type == ZORP_RESOURCE_UNK) && element.HasAssociatedApplication();
}

// Returns null for a type without a case below and for a form that can't be read, so the caller
// must test the result. typeString is also an output: it is rewritten when a file is taken as img,
// unk or dbm instead. For fonts and EPS files it keeps the caller's value, although the object has
// another type.
ZORPResource* CreateZORPResource(wxWindow* parent, ZORPJobAbstractionLayer* jobLayer, wxConfigBase* config,
                                 TraceLog* traceLog, wxString& typeString, const wxString& path) {
    int type = StringToZORPResourceType(typeString);
    wxString ext = ".";
    // Searches from the end, so job.v2.PFB gives ".pfb". A name without a dot, or with its only
    // dot in front, keeps ".", which matches none of the tests below.
    int dot = path.Find('.', true);
    if (dot != wxNOT_FOUND && dot > 0) ext = path.Mid(dot).Lower();
    if (ext == ".pfa" || ext == ".pfb")
        type = ZORP_RESOURCE_FNT;
    else if ((ext == ".fnt" || type == ZORP_RESOURCE_UNK) && IsFONT(path))
        type = ZORP_RESOURCE_FNT;
    if (ext == ".tif" && type == ZORP_RESOURCE_UNK) {
        typeString = "img";
        type = ZORP_RESOURCE_IMG;
    }
    // Stands last so that it overrules the type string and the font test: a .pdf file is handled
    // as unk whatever came before.
    if (ext == ".pdf") {
        typeString = "unk";
        type = ZORP_RESOURCE_UNK;
    }
    ZORPResource* resource = nullptr;
    switch (type) {
    case ZORP_RESOURCE_UNK:
    case ZORP_RESOURCE_UNRECOGNIZED:
    case ZORP_RESOURCE_JTK:
        resource = new ZORPResource_UNK(parent, jobLayer, config, traceLog, typeString, path);
        break;
    case ZORP_RESOURCE_MIS:
        // The type mis says little about the content, so the file is looked into before a class is
        // chosen.
        if (MisIsEps(path)) {
            resource = new ZORPResource_EPS(parent, jobLayer, config, traceLog, "eps", path);
            resource->m_type = ZORP_RESOURCE_EPS;
        } else {
            resource = new ZORPResource_MIS(parent, jobLayer, config, traceLog, typeString, path);
        }
        break;
    case ZORP_RESOURCE_JDT:
        resource = new ZORPResource_JDT(parent, jobLayer, config, traceLog, typeString, path);
        break;
    case ZORP_RESOURCE_SEG:
        resource = new ZORPResource_SEG(parent, jobLayer, config, traceLog, typeString, path);
        break;
    case ZORP_RESOURCE_IMG:
        resource = new ZORPResource_IMG(parent, jobLayer, config, traceLog, typeString, path);
        break;
    case ZORP_RESOURCE_DBM:
        resource = new ZORPResource_DBM(parent, jobLayer, config, traceLog, typeString, path);
        break;
    case ZORP_RESOURCE_ENC:
        resource = new ZORPResource_ENC(parent, jobLayer, config, traceLog, typeString, path);
        break;
    case ZORP_RESOURCE_FRM: {
        wxString text;
        // The whole text is loaded, not just its head, because FSHOW is searched for anywhere in
        // it further down.
        if (!GetFileContents(path, &text, 0)) return nullptr;
        // The EPS tests look only at the trimmed beginning, so blank lines before the header don't
        // hide it.
        wxString head = text.Left(256);
        head.Trim(true).Trim(false);
        bool eps;
        if (!head.StartsWith("%!"))
            eps = StartsWithDosEpsMagic(head);
        else
            eps = IsEpsHeader(head) || (head.Matches("%!PS-Adobe*") && MISFileIsViewablePSButNotZORP(path, 262144));
        if (eps) {
            resource = new ZORPResource_EPS(parent, jobLayer, config, traceLog, "eps", path);
            resource->m_type = ZORP_RESOURCE_EPS;
        } else if (path.Contains(".frm") || text.Contains("FSHOW")) {
            resource = new ZORPResource_FRM(parent, jobLayer, config, traceLog, typeString, path);
        } else {
            // A file that is neither EPS, nor has .frm in its path, nor contains FSHOW is opened
            // as a dbm. The type string is changed too, so that the caller's type agrees with the
            // object.
            typeString = "dbm";
            resource = new ZORPResource_DBM(parent, jobLayer, config, traceLog, "dbm", path);
        }
        break;
    }
    case ZORP_RESOURCE_EPS:
        resource = new ZORPResource_EPS(parent, jobLayer, config, traceLog, "eps", path);
        resource->m_type = ZORP_RESOURCE_EPS;
        break;
    case ZORP_RESOURCE_FNT:
        resource = new ZORPResource_FNT(parent, jobLayer, config, traceLog, typeString, path);
        resource->m_type = ZORP_RESOURCE_FNT;
        break;
    default:
        break;
    }
    return resource;
}

// ---------------------------------------------------------------- kinds

#define ZORP_KIND_CTOR(Kind, callsSetAutoInsertPoint)                                                           \
    Kind::Kind(wxWindow* parent, ZORPJobAbstractionLayer* jobLayer, wxConfigBase* config, TraceLog* trace,      \
               const wxString& typeString, const wxString& path)                                                \
        : ZORPResource(parent, jobLayer, config, trace, typeString, path) {                                     \
        MethodTrace mt(m_traceLog, TRACE_METHOD, #Kind "::" #Kind "() [typeString: '%s', path: '%s']", typeString, \
                       path);                                                                                   \
        if (callsSetAutoInsertPoint) Kind::SetAutoInsertPoint();                                                \
    }                                                                                                           \
    Kind::~Kind() { MethodTrace mt(m_traceLog, TRACE_METHOD, #Kind "::~" #Kind "()"); }

// The flag says whether the constructor places the insertion point itself. MIS and SEG pass false
// although they can place one, so theirs is set only when SetAutoInsertPoint is called later. For
// IMG, EPS and FNT the method is empty anyway. The call is qualified with the class name and thus
// runs the version of the kind being constructed.
ZORP_KIND_CTOR(ZORPResource_UNK, true)
ZORP_KIND_CTOR(ZORPResource_MIS, false)
ZORP_KIND_CTOR(ZORPResource_JDT, true)
ZORP_KIND_CTOR(ZORPResource_SEG, false)
ZORP_KIND_CTOR(ZORPResource_IMG, false)
ZORP_KIND_CTOR(ZORPResource_FRM, true)
ZORP_KIND_CTOR(ZORPResource_DBM, true)
ZORP_KIND_CTOR(ZORPResource_EPS, false)
ZORP_KIND_CTOR(ZORPResource_FNT, false)
ZORP_KIND_CTOR(ZORPResource_ENC, true)

// Job-like kinds run the main job and print it.
#define ZORP_JOB_LIKE(Kind, takesSubResources)                                                              \
    int Kind::Execute(ZORPServiceInterface* service, ZORPResource* mainResource, ZORPResource** target,     \
                      int page) {                                                                           \
        MethodTrace mt(m_traceLog, TRACE_METHOD, #Kind "::Execute()");                                      \
        int result = RunMain(service, mainResource, target, page);                                          \
        if (takesSubResources && service) {                                                                 \
            m_subResourceList.Empty();                                                                      \
            SetSubResourceList(service->GetBackChannel());                                                  \
        }                                                                                                   \
        NotifyPanelIfTouched();                                                                             \
        return result;                                                                                      \
    }                                                                                                       \
    ZORPResource* Kind::GetExecuteTarget(ZORPResource* mainResource) { return mainResource; }               \
    void Kind::Print(ZORPResource* mainResource, ZORPServiceInterface* service, PrintUtil* printer) {       \
        GenericPrint(mainResource, service, printer);                                                       \
    }

ZORP_JOB_LIKE(ZORPResource_UNK, true)
ZORP_JOB_LIKE(ZORPResource_MIS, false)
ZORP_JOB_LIKE(ZORPResource_JDT, false)
ZORP_JOB_LIKE(ZORPResource_DBM, false)
ZORP_JOB_LIKE(ZORPResource_ENC, false)

// Driver kinds show themselves.
#define ZORP_DRIVER_KIND(Kind, runJob, takesSubResources, printTemplate, driverFile, headKind, encodingsFirst) \
    int Kind::Execute(ZORPServiceInterface* service, ZORPResource*, ZORPResource** target, int) {             \
        MethodTrace mt(m_traceLog, TRACE_METHOD, #Kind "::Execute()");                                        \
        return RunDriver(service, runJob, target, takesSubResources);                                         \
    }                                                                                                         \
    ZORPResource* Kind::GetExecuteTarget(ZORPResource*) { return this; }                                      \
    void Kind::Print(ZORPResource*, ZORPServiceInterface*, PrintUtil* printer) {                              \
        MethodTrace mt(m_traceLog, TRACE_METHOD, #Kind "::Print()");                                          \
        DriverPrint(printTemplate, driverFile, headKind, encodingsFirst);                                     \
        if (printer) printer->Print(m_printList);                                                             \
    }

ZORP_DRIVER_KIND(ZORPResource_SEG, wxString::Format(ZORPShowResTemplate, DriverName(), "true"), true,
                 ZORPSCallTemplate, "_SCALL.tmp", "mis", false)
ZORP_DRIVER_KIND(ZORPResource_IMG, wxString::Format(ZORPSCallTemplate, DriverName()), false, ZORPSCallTemplate,
                 "_ICALL.tmp", "img", false)
ZORP_DRIVER_KIND(ZORPResource_FRM, wxString::Format(ZORPShowResTemplate, DriverName(), "false"), true,
                 ZORPSetFormTemplate, "_SETFORM.tmp", "frm", true)
ZORP_DRIVER_KIND(ZORPResource_EPS, wxString::Format(ZORPShowResTemplate, DriverName(), "true"), false,
                 ZORPSCallTemplate, "_EPS.tmp", "mis", false)

int ZORPResource_FNT::Execute(ZORPServiceInterface* service, ZORPResource*, ZORPResource** target, int) {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource_FNT::Execute()");
    // Passes false for the sub-resources, so a run leaves m_subResourceList as it was.
    return RunDriver(service, wxString::Format(ZORPShowFontTemplate, DriverName()), target, false);
}

ZORPResource* ZORPResource_FNT::GetExecuteTarget(ZORPResource*) {
    return this;
}

// Unlike the driver kinds, a font is listed directly, without a generated job file. On page 3 of
// 12 the list starts with "fnt|path,3,12", and without a service both numbers are 0.
void ZORPResource_FNT::Print(ZORPResource*, ZORPServiceInterface* service, PrintUtil* printer) {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource_FNT::Print()");
    wxString list = wxString::Format("fnt|%s,%d,%d", GetPrintPath(), service ? service->GetCurrentPage() : 0,
                                     service ? service->GetPageCount() : 0);
    AppendDriverSubResources(m_jobLayer, m_subResourceList, list);
    if (m_jobLayer) list += m_jobLayer->GetBCPString();
    m_printList = list;
    if (printer) printer->Print(list);
}

// ---------------------------------------------------------------- auto-insertion points

void ZORPResource_SEG::SetAutoInsertPoint() {
    if (m_textCtrl) m_textCtrl->SetAutoInsertionPoint(LineStart(m_textCtrl->GetNumberOfLines() - 1));
}

void ZORPResource_JDT::SetAutoInsertPoint() {
    if (m_textCtrl) m_textCtrl->SetAutoInsertionPoint(LineStart(m_textCtrl->GetNumberOfLines() - 1));
}

void ZORPResource_MIS::SetAutoInsertPoint() {
    if (m_textCtrl) m_textCtrl->SetAutoInsertionPoint(LineStart(m_textCtrl->GetNumberOfLines() - 2));
}

void ZORPResource_ENC::SetAutoInsertPoint() {
    if (m_textCtrl) m_textCtrl->SetAutoInsertionPoint(LineStart(m_textCtrl->GetNumberOfLines() - 2));
}

void ZORPResource_FRM::SetAutoInsertPoint() {
    if (!m_textCtrl) return;
    // The start of the last line but one serves when the text holds no closing brace.
    long pos = LineStart(m_textCtrl->GetNumberOfLines() - 2);
    // Character position of the last "}" (the control counts characters).
    wxString text = m_textCtrl->GetValue(false, false);
    int brace = text.Find('}', true);
    if (brace != wxNOT_FOUND) {
        MBCS_Tokenizer chars(text, 0x20000000, -1);
        // The search gives an offset into the string, and the tokenizer turns it into the index of
        // the character there. Using the offset directly could put the point too far along in
        // multi-byte text.
        pos = chars.GetTokenIndex(brace);
    }
    m_textCtrl->SetAutoInsertionPoint(pos);
}

void ZORPResource_DBM::SetAutoInsertPoint() {
    if (!m_textCtrl) return;
    // Used when the search finds no PAGEBRK. A hit is taken as it comes, without the token check
    // that ZORPFirstPageBreak makes.
    long pos = LineStart(m_textCtrl->GetNumberOfLines() - 2);
    m_textCtrl->InitializeFind(0);
    long found = m_textCtrl->FindText("PAGEBRK", 0, true, true, false);
    if (found >= 0) pos = found;
    m_textCtrl->SetAutoInsertionPoint(pos);
}

// Whether the control's text holds a data command, searched where the text
// is. The commands share their first five letters: those are looked for once,
// and each whole command only from where they first stand (no command stands
// before it), so that a job without one is read once, not once per command.
static bool ZORPTextHoldsDataCommand(ZORPTextCtrl* text) {
    text->InitializeFind(0);
    // No command can stand before this position, so it is also the starting point for the searches
    // below.
    const long first = text->FindText("START", 0, true, false, false);
    if (first < 0) return false;
    for (const char* command : {"STARTLM", "STARTDBM", "STARTXML", "STARTTPM"}) {
        text->InitializeFind(0);
        if (text->FindText(command, first, true, false, false) >= 0) return true;
    }
    return false;
}

// The bytes of a line in the job's own code page, as the whole text would
// hold them: the control gives a multi-byte job's lines in the system's.
static std::string ZORPJobLineBytes(ZORPTextCtrl* text, long line, long jobCodePage) {
    const wxString shown = text->GetLineText(line);
    std::string bytes(shown.To8BitData().data(), shown.length());
    const long systemCodePage = text->GetSystemCodePage();
    // The bytes are returned unchanged when the job has no code page of its own or shares the
    // system's. A failed conversion falls back to the unconverted bytes, so the line is never
    // lost, though its byte offsets may then differ from the job's.
    if (jobCodePage <= 0 || jobCodePage == systemCodePage) return bytes;
    std::string converted;
    return ZORPConvertBytes(bytes, systemCodePage, jobCodePage, converted) ? converted : bytes;
}

// The position of the first PAGEBRK keyword, or -1. The control finds the
// word; only the lines up to it are tokenized, to tell the keyword from the
// word in a string or a comment. Each retry at least doubles the lines read,
// so that many such words cost no more than tokenizing the text once. A
// multi-byte job's column counts characters, lead bytes read as such.
static long ZORPFirstPageBreak(ZORPTextCtrl* text, long jobCodePage, bool singleByte) {
    std::string prefix;  // whole lines, each ended by LF
    std::vector<size_t> lineStarts;
    const long lines = text->GetNumberOfLines();
    // Each round searches from the first line not yet read. A found word only shows how far to
    // read, and the tokens decide whether a keyword is there.
    for (long from = 0;;) {
        text->InitializeFind(0);
        const long found = text->FindText("PAGEBRK", from, true, false, false);
        if (found < 0) return -1;
        long column = 0, line = 0;
        if (!text->PositionToXY(found, &column, &line)) return -1;
        const long want = std::min(lines - 1, std::max(line, 2 * long(lineStarts.size())));
        while (long(lineStarts.size()) <= want) {
            // The offset is noted before the line is appended, so lineStarts[n] is where line n
            // begins. The lines "ab" and "c" give 0 and 3, counting the LF.
            lineStarts.push_back(prefix.size());
            prefix += ZORPJobLineBytes(text, long(lineStarts.size()) - 1, jobCodePage);
            prefix += '\n';
        }
        // Tokenized from the very beginning each time, because a string opened on an earlier line
        // may still be open where the new lines start.
        ZORPTokenIterator tokens(wxString::From8BitData(prefix.data(), prefix.size()), 0xffffff, nullptr);
        for (const ZORPToken& token : tokens.GetTokens()) {
            if (token.GetType() != ZORPToken::KEYWORD || token.GetLexemeBytes() != "PAGEBRK") continue;
            const size_t at = token.GetStartPos();
            // upper_bound finds the first line that begins after the token, and the line before it
            // holds the token. With starts 0 and 3 and a token at 4, that is row 1 and column 1.
            const size_t row = size_t(std::upper_bound(lineStarts.begin(), lineStarts.end(), at) - lineStarts.begin()) - 1;
            long col = long(at - lineStarts[row]);
            if (!singleByte && col > 0) {
                // Takes one byte more than the column, so that the piece includes the byte whose
                // character index is asked for.
                const wxString lineBytes = wxString::From8BitData(prefix.data() + lineStarts[row], size_t(col) + 1);
                col = MBCS_Tokenizer(lineBytes, CodePageToEncodingType(jobCodePage), -1).GetTokenIndex(col);
            }
            // Goes back through row and column, since an offset in prefix is no position in the
            // control: the prefix has its own line ends and the job's code page.
            return text->XYToPosition(col, long(row));
        }
        // With every line read and no keyword among the tokens, further hits can't change the
        // answer.
        if (long(lineStarts.size()) >= lines) return -1;
        from = text->XYToPosition(0, long(lineStarts.size()));
    }
}

void ZORPResource_UNK::SetAutoInsertPoint() {
    if (!m_textCtrl) return;
    // The resource is searched where its text is, and only the lines up to
    // the first page break are read: a 5 MB job opens without a copy of its
    // text and its tokens.
    if (ZORPTextHoldsDataCommand(m_textCtrl)) return;
    const int encoding = m_textCtrl->GetCharEncoding();
    const long pageBreak =
        ZORPFirstPageBreak(m_textCtrl, m_textCtrl->GetCodePage(), encoding >= 1 && encoding <= 39);
    m_textCtrl->InitializeFind(0);
    // Without a page break keyword the point goes to the start of the last line but one, as in the
    // other kinds.
    m_textCtrl->SetAutoInsertionPoint(pageBreak >= 0 ? pageBreak : LineStart(m_textCtrl->GetNumberOfLines() - 2));
}

// These three kinds place no insertion point, so calling the method on them leaves the control
// untouched.
void ZORPResource_IMG::SetAutoInsertPoint() {}
void ZORPResource_EPS::SetAutoInsertPoint() {}
void ZORPResource_FNT::SetAutoInsertPoint() {}
