// Reading and writing the project file.
#include <wx/filename.h>
#include <wx/iconloc.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mimetype.h>

#include <memory>

#include "MBCSCodePage.h"
#include "ProjectFileEncoding.h"
#include "QPZTokenizer.h"
#include "trace/TraceLog.h"
#include "text/ZORPByteString.h"
#include "text/ZORPCodePages.h"
#include "text/ZORPConstants.h"
#include "files/ZORPFileUtil.h"
#include "ZORPProjectImpl.h"
#include "ZORPProjectInternal.h"
#include "ZORPProjectUtil.h"
#include "text/ZORPPsprintf.h"

using namespace zorpproj;

namespace {

// File bytes (system code page) -> text.
wxString FromFile(const wxString& bytes) { return ZORPBytesToText(bytes, MBCS_GetSystemCodePage()); }

// The value of an attribute token: after the first "=", without the quotes.
wxString AttributeValue(const wxString& lexeme) {
    // Skipping two characters passes the "=" and the opening quote, and RemoveLast drops the
    // closing one: for Name='a.ps' the "=" is at 4, Mid(6) gives a.ps' and the result is a.ps. A
    // token without "=" gives an empty string.
    int eq = lexeme.Find('=');
    if (eq == wxNOT_FOUND) return wxString();
    wxString v = lexeme.Mid(static_cast<size_t>(eq) + 2);
    if (!v.empty()) v.RemoveLast();
    return v;
}

// Text without leading digits gives 0, so a missing attribute reads as 0, while "12abc" gives 12.
long ToLong(const wxString& text) {
    // Decimal prefix, as atoi would read it.
    wxString t = text;
    t.Trim(false);
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    long v = 0;
    t.Left(i).ToCLong(&v);
    return v;
}

}  // namespace

// The ampersand must be replaced first. Done last, "<" would become "&lt;" and then "&amp;lt;".
wxString ZORPProjectImpl::HumanToXML(const wxString& text) {
    wxString t = text;
    t.Replace("&", "&amp;");
    t.Replace("<", "&lt;");
    t.Replace(">", "&gt;");
    t.Replace("'", "&apos;");
    t.Replace("\"", "&quot;");
    return t;
}

// The reverse order of HumanToXML: "&amp;" goes last, so that "&amp;lt;" ends as the literal text
// "&lt;" and not as "<". The spelling "&quote;" is accepted on reading, though HumanToXML writes
// "&quot;".
wxString ZORPProjectImpl::XMLToHuman(const wxString& text) {
    wxString t = text;
    t.Replace("&lt;", "<");
    t.Replace("&gt;", ">");
    t.Replace("&apos;", "'");
    t.Replace("&quote;", "\"");
    t.Replace("&quot;", "\"");
    t.Replace("&amp;", "&");
    return t;
}

// Returns the text between the first pair of quotes, trying single quotes before double ones. If
// the closing quote is missing, the rest of the tag is returned; with no quote at all, the result
// is empty.
wxString ZORPProjectImpl::ExtractVersion(const wxString& tag) {
    for (wxChar quote : {wxChar('\''), wxChar('"')}) {
        size_t first = tag.find(quote);
        if (first == wxString::npos) continue;
        size_t next = tag.find(quote, first + 1);
        if (next == wxString::npos) return tag.Mid(first + 1);
        return tag.Mid(first + 1, next - first - 1);
    }
    return wxString();
}

// An entry without actions gives an empty string, so a session in which nothing was logged leaves
// no trace in the file.
wxString ZORPProjectImpl::WriteModification(ZORPProjectModification& modification) {
    wxString out;
    if (modification.GetActionCount() == 0) return out;
    out << " <MODIFICATION>\n";
    out << "  <DATE>" << HumanToXML(modification.GetDate()) << "</DATE>\n";
    out << "  <USER>" << HumanToXML(modification.GetUser()) << "</USER>\n";
    out << "  <ACTIONS>\n";
    for (int i = 0; i < modification.GetActionCount(); ++i)
        out << "   <ACTION>" << HumanToXML(modification.ItemAction(i)) << "</ACTION>\n";
    out << "  </ACTIONS>\n";
    out << " </MODIFICATION>\n";
    return out;
}

// Builds the whole file in memory as text; WriteQPZ converts it to the system code page. The
// nesting and order here must stay acceptable to ReadQPZText, which for example expects date and
// user before the actions.
wxString ZORPProjectImpl::BuildQPZText() {
    wxString out;
    // A rough estimate to save reallocations; the string still grows if it is too small.
    out.reserve(256 + m_elements.GetCount() * 80);
    wxString header = XmlHeaderFormat;
    // The last argument limits each call to the first match, so the version fills the first
    // placeholder and the encoding the second. The two calls cannot be swapped.
    header.Replace("%s", kQPZFormatVersion, false);
    header.Replace("%s", m_xmlEncoding, false);
    out << header << "\n";
    out << "<QPZ Version='" << m_qpzVersion << "'>\n\n";
    out << "<INFORMATION>\n";
    out << " <COPYRIGHT>" << HumanToXML(m_copyright) << "</COPYRIGHT>\n";
    out << " <FOLDER_NAME>" << HumanToXML(m_folderName) << "</FOLDER_NAME>\n";
    out << " <PROJECT_NAME>" << HumanToXML(m_projectName) << "</PROJECT_NAME>\n";
    out << " <PROJECT_VERSION>" << HumanToXML(m_projectVersion) << "</PROJECT_VERSION>\n";
    out << " <PROJECT_TITLE>" << HumanToXML(m_projectTitle) << "</PROJECT_TITLE>\n";
    out << " <PROJECT_DESCRIPTION>" << HumanToXML(m_projectDescription) << "</PROJECT_DESCRIPTION>\n";
    out << " <AUTHOR>" << HumanToXML(m_projectAuthor) << "</AUTHOR>\n";
    out << " <KEYWORDS>" << HumanToXML(m_projectKeywords) << "</KEYWORDS>\n";
    out << " <GENERATOR>" << HumanToXML(m_projectGenerator) << "</GENERATOR>\n";
    out << " <CREATION_DATE>" << HumanToXML(m_projectCreationDate) << "</CREATION_DATE>\n";
    out << "</INFORMATION>\n\n";
    // The running modification is not yet part of m_modifications, so it is tested and written
    // separately. Save moves it there only after the write has succeeded.
    if (m_modifications.GetCount() > 0 || m_currentModification.GetActionCount() > 0) {
        out << "<MODIFICATIONS>\n";
        for (unsigned i = 0; i < m_modifications.GetCount(); ++i) out << WriteModification(m_modifications[i]);
        out << WriteModification(m_currentModification);
        out << "</MODIFICATIONS>\n\n";
    }
    out << "<RESOURCES>\n";
    for (unsigned i = 0; i < m_elements.GetCount(); ++i) {
        ZORPProjectElement& e = m_elements[i];
        wxString type = e.GetType();
        // Some types exist in memory only and are folded into the file's types. ExtractResource
        // recovers them: "oth" becomes "unk", or "acc" if the name ends in "_v", and "mis" becomes
        // "eps" if the file has a bounding box.
        if (type == "unk" || type == "acc")
            type = "oth";
        else if (type == "eps")
            type = "mis";
        out << " <RESOURCE Name='" << HumanToXML(e.GetName()) << "' Type='" << type << "' Scope='"
            << wxString::Format("%d", e.GetScope()) << "'";
        if (e.GetType() == "sub") out << " SubmissionOrder='" << wxString::Format("%d", e.GetSubmissionOrder()) << "'";
        if (e.GetDecompAvailable()) out << " LowRes='1'";
        if (!e.GetDescription().empty()) out << " Description='" << HumanToXML(e.GetDescription()) << "'";
        // These attributes were kept exactly as read, escapes and leading spaces included. Passing
        // them through HumanToXML would escape them twice.
        out << e.GetOEMAttributes() << "/>\n";
    }
    out << "</RESOURCES>\n\n";
    // Holds complete PRIVATE blocks with their own tags and blank lines, so nothing is added
    // around them.
    if (!m_private.empty()) out << m_private;
    out << "</QPZ>";
    return out;
}

// The conversion comes before any file access, so a project that cannot be encoded returns false
// with the existing file untouched.
bool ZORPProjectImpl::WriteQPZ(wxString& path) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::WriteQPZ() [path: %s]", path);
    wxString bytes;
    bool unmappable = false;
    if (!ZORPConvertFromUnicode(BuildQPZText(), MBCS_GetSystemCodePage(), bytes, &unmappable) || unmappable) {
        // Text the code page cannot hold would be lost: keep the old file.
        if (m_traceLog) m_traceLog->Assert(false, "Project text cannot be written in the system code page: '%s'", path);
        return false;
    }
    // Written beside the target and renamed over it only when complete.
    bool ok = WriteFileContents(path, bytes);
    if (m_traceLog) m_traceLog->Assert(ok, "Could not write project file: '%s'", path);
    return ok;
}

// The message is translated first and then placed by numbered arguments, so a translation may
// change their order. ReadQPZText stops on the translated "ERROR:", so the translated format must
// still contain that mark.
wxString ZORPProjectImpl::ErrorWPos(const char* message, unsigned position) {
    wxString result;
    psprintf(result, _("ERROR: (pos. %1$d) %2$s\n"), static_cast<int>(position), wxGetTranslation(message));
    return result;
}

// Joins the lexemes up to the given token, which is consumed but not returned. If that token does
// not come, the rest of the input is swallowed, and the missing end tag is then reported by
// VerifyProject.
wxString ZORPProjectImpl::AccumulateUntilToken(QPZTokenizer& tokens, unsigned code) {
    wxString text;
    while (tokens.HasMoreTokens()) {
        QPZToken t = tokens.GetNextToken();
        if (t.code == static_cast<int>(code)) break;
        text += t.lexeme;
    }
    return text;
}

// Returns an invalid icon when there is no file type or its icon cannot be loaded. The wxLogNull
// object keeps failed attempts from showing log messages to the user.
wxIcon ZORPProjectImpl::GetSmallIcon(ZORPProjectElement& element, wxFileType* fileType) {
    wxIcon icon;
    if (!fileType) return icon;
    // The desktop's icon for the file type, when it names one that loads.
    wxLogNull quiet;
    wxIconLocation location;
    if (fileType->GetIcon(&location) && location.IsOk() && wxFileExists(location.GetFileName())) {
        wxIcon candidate(location);
        if (candidate.IsOk()) icon = candidate;
    }
    (void)element;
    return icon;
}

// Called once the opening RESOURCE token has been consumed; reads through the closing one. It
// first collects the raw attributes and only then derives type, path and icon, so the attributes
// may come in any order. An element is returned even when fields are absent, and the caller
// decides from the missing list.
ZORPProjectElement ZORPProjectImpl::ExtractResource(QPZTokenizer& tokens, wxString* missing) {
    wxString name, type, scopeText, orderText, lowRes, description, mime, oem;
    while (tokens.HasMoreTokens()) {
        QPZToken t = tokens.GetNextToken();
        if (t.code == TOKEN_RESOURCE_END) break;
        switch (t.code) {
        // The XML escapes are resolved while the text is still raw bytes, and the code page
        // conversion follows.
        case TOKEN_RESOURCE_ATTRIBUTE_NAME: name = FromFile(XMLToHuman(AttributeValue(t.lexeme))); break;
        case TOKEN_RESOURCE_ATTRIBUTE_TYPE: type = FromFile(XMLToHuman(AttributeValue(t.lexeme))); break;
        case TOKEN_RESOURCE_ATTRIBUTE_SCOPE: scopeText = AttributeValue(t.lexeme); break;
        case TOKEN_RESOURCE_ATTRIBUTE_SUBMISSION_ORDER: orderText = AttributeValue(t.lexeme); break;
        case TOKEN_RESOURCE_ATTRIBUTE_LOWRES: lowRes = AttributeValue(t.lexeme); break;
        case TOKEN_RESOURCE_ATTRIBUTE_DESCRIPTION: description = FromFile(XMLToHuman(AttributeValue(t.lexeme))); break;
        case TOKEN_RESOURCE_ATTRIBUTE_MIME:
            mime = FromFile(XMLToHuman(AttributeValue(t.lexeme)));
            // The MIME type is used here and also kept as raw text, because BuildQPZText writes it
            // only as part of these attributes.
            oem += " " + FromFile(t.lexeme);
            break;
        case TOKEN_RESOURCE_ATTRIBUTE_PRECACHING:
        case TOKEN_RESOURCE_ATTRIBUTE_UNKNOWN: oem += " " + FromFile(t.lexeme); break;
        default: break;
        }
    }
    // Names come from outside: only plain file names stay inside the scope folders.
    if (!IsPlainFileName(name)) name.clear();

    int dot = name.Find('.', true);
    // The extension keeps its dot. A name without a dot, or with its last dot in front as in
    // ".profile", gets "." and so matches nothing below.
    wxString ext = (dot != wxNOT_FOUND && dot != 0) ? name.Mid(static_cast<size_t>(dot)).Lower() : wxString(".");
    // The order of these steps matters. "oth" becomes "unk" first, a PDF becomes "unk" whatever
    // its declared type, and an unrecognized type becomes "mis". Only then is "unk" with the
    // suffix "_v" turned into "acc", so "form.ps_v" declared as "oth" ends as "acc".
    if (type == "oth") type = "unk";
    if (ext == ".pdf") type = "unk";
    if (StringToZORPResourceType(type) == ZORP_RESOURCE_UNRECOGNIZED) type = "mis";
    if (type == "unk" && name.EndsWith("_v")) type = "acc";

    int scope = static_cast<int>(ToLong(scopeText));
    int order = static_cast<int>(ToLong(orderText));
    // Anything that does not start with 0 counts as set, so both '1' and 'yes' give true.
    bool decomp = !lowRes.empty() && lowRes[0] != '0';

    wxArrayString absent;
    // A name rejected by the plain file name test was cleared above and is therefore reported here
    // as missing too.
    if (name.empty()) absent.Add("'Name='");
    if (scopeText.empty()) absent.Add("'Scope='");
    // Tests the type after the changes above: a PDF declared as "sub" is "unk" by now and needs no
    // order.
    if (type == "sub" && orderText.empty()) absent.Add("'SubmissionOrder='");
    // The caller may pass null when it does not want the list.
    if (missing) {
        for (size_t i = 0; i < absent.size(); ++i) {
            if (i) *missing += ", ";
            *missing += absent[i];
        }
    }

    wxString path;
    if (!name.empty()) {
        // A missing scope was read as 0 and so leads to the local folder.
        if (scope == 1)
            path = GetFSharedPath(name, false);
        else if (scope == 2)
            path = GetGSharedPath(name, false);
        else
            path = GetLocalPath(name, false);
    }
    // The file stores both types as "mis", so this check has to be repeated on every read.
    if (type == "mis" && !path.empty() && ZORPFileHasBoundingBox(path)) type = "eps";

    ZORPProjectElement element(name, path, type, scope, decomp, description, order);
    element.SetMimeType(mime);
    if (type == "unk") {
        std::unique_ptr<wxFileType> fileType;
        // A declared MIME type takes precedence. The extension is tried only when none is
        // declared, not when the declared one is unknown.
        if (!mime.empty()) fileType.reset(wxTheMimeTypesManager->GetFileTypeFromMimeType(mime));
        int d = name.Find('.', true);
        if (!fileType && mime.empty() && d != wxNOT_FOUND)
            fileType.reset(wxTheMimeTypesManager->GetFileTypeFromExtension(name.Mid(static_cast<size_t>(d) + 1)));
        if (fileType) {
            wxString mimeType, desc;
            fileType->GetMimeType(&mimeType);
            // A file type without a MIME name lends its description instead, which is then stored
            // in the same field.
            if (mimeType.empty()) fileType->GetDescription(&desc);
            element.SetMimeType(mimeType.empty() ? desc : mimeType);
            wxIcon icon = GetSmallIcon(element, fileType.get());
            element.SetIcon(icon);
        }
    }
    element.SetOEMAttributes(oem);
    return element;
}

// The result is a message text, not a status: the read failed if it contains the translated
// "ERROR:". Nothing is reset here, so the state must be cleared first, as OpenProject does.
wxString ZORPProjectImpl::ReadQPZ(const wxString& path) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::ReadQPZ() [path: %s]", path);
    wxString text;
    if (!GetFileContents(path, &text, 0)) {
        wxString message;
        psprintf(message, _("ERROR: Could not open file '%s'\n"), path);
        return message;
    }
    return ReadQPZText(path, text);
}

// Runs one loop over the tokens and fills fields, history and elements as they appear. The section
// flags are members, so they carry over from an earlier read unless InitState has cleared them.
// The caller's text is overwritten with the converted bytes.
wxString ZORPProjectImpl::ReadQPZText(const wxString& path, wxString& text) {
    // Read in the encoding the file declares (the library writes ISO-8859-1).
    const std::string bytes = ProjectFileBytesToSystem(ZORPStdBytes(text));
    // Each byte becomes one character, so the tokens still hold raw system code page bytes until
    // FromFile turns them into text.
    text = wxString::From8BitData(bytes.data(), bytes.size());
    const wxString errorMark = _("ERROR:");
    wxString message;
    QPZTokenizer tokens(text);
    ZORPProjectModification building;
    bool seenFirst = false;
    while (tokens.HasMoreTokens()) {
        // Tested before the next token is fetched, so the token that caused an error is still
        // processed in full, but nothing after it is.
        if (message.Contains(errorMark)) break;
        QPZToken t = tokens.GetNextToken();
        // Leading white space is passed over; the first other token must be the XML header.
        if (!seenFirst) {
            if (t.code == TOKEN_WHITESPACE) continue;
            seenFirst = true;
            if (t.code != TOKEN_XML_HEADER) {
                wxString m;
                psprintf(m, _("ERROR: '%s' not an XML file\n"), path);
                message += m;
            }
        }
        switch (t.code) {
        case TOKEN_XML_HEADER: m_hasXmlHeader = true; break;
        case TOKEN_QPZ_VERSION: m_qpzVersion = FromFile(ExtractVersion(t.lexeme)); break;
        case TOKEN_COPYRIGHT_START:
        case TOKEN_FOLDER_NAME_START:
        case TOKEN_PROJECT_NAME_START:
        case TOKEN_PROJECT_VERSION_START:
        case TOKEN_PROJECT_TITLE_START:
        case TOKEN_PROJECT_DESCRIPTION_START:
        case TOKEN_AUTHOR_START:
        case TOKEN_KEYWORDS_START:
        case TOKEN_GENERATOR_START:
        case TOKEN_CREATION_DATE_START: {
            // The end token is found by adding 1 to the start token's code. The tokenizer's
            // constants for these tags must keep each end directly after its start.
            wxString value = FromFile(XMLToHuman(AccumulateUntilToken(tokens, static_cast<unsigned>(t.code) + 1)));
            // The setters that log go through LogAction, which does nothing while logging is off,
            // as it is after InitState. With logging on, loading would fill the history and mark
            // the project as changed.
            switch (t.code) {
            case TOKEN_COPYRIGHT_START: SetCopyright(value); break;
            case TOKEN_FOLDER_NAME_START: SetFolderName(value); break;
            case TOKEN_PROJECT_NAME_START: SetProjectName(value); break;
            case TOKEN_PROJECT_VERSION_START: SetProjectVersion(value); break;
            case TOKEN_PROJECT_TITLE_START: SetProjectTitle(value); break;
            case TOKEN_PROJECT_DESCRIPTION_START: SetProjectDescription(value); break;
            case TOKEN_AUTHOR_START: SetProjectAuthor(value); break;
            case TOKEN_KEYWORDS_START: SetProjectKeywords(value); break;
            case TOKEN_GENERATOR_START: SetProjectGenerator(value); break;
            default: SetProjectCreationDate(value); break;
            }
            break;
        }
        case TOKEN_MODIFICATIONS_START:
            // A flag that is already set means the section was opened twice. One that is still set
            // at the end of the input is reported by VerifyProject.
            if (m_inModifications) message += ErrorWPos("Nested <MODIFICATIONS> sections not allowed", t.start);
            m_inModifications = true;
            break;
        case TOKEN_MODIFICATIONS_END:
            if (!m_inModifications) message += ErrorWPos("Unexpected </MODIFICATIONS> tag encountered", t.start);
            m_inModifications = false;
            break;
        case TOKEN_MODIFICATION_START:
            if (m_inModification) message += ErrorWPos("Nested <MODIFICATION> sections not allowed", t.start);
            m_inModification = true;
            break;
        case TOKEN_MODIFICATION_END:
            if (!m_inModification) message += ErrorWPos("Unexpected </MODIFICATION> tag encountered", t.start);
            m_modifications.Add(building);
            // Starts over with an empty entry; otherwise the next one would inherit the date, user
            // and actions of this one.
            building = ZORPProjectModification();
            m_inModification = m_hasDate = m_hasUser = false;
            break;
        case TOKEN_ACTION_DATE_START:
            building.SetDate(FromFile(XMLToHuman(AccumulateUntilToken(tokens, TOKEN_ACTION_DATE_END))));
            m_hasDate = true;
            break;
        case TOKEN_ACTION_USER_START:
            building.SetUser(FromFile(XMLToHuman(AccumulateUntilToken(tokens, TOKEN_ACTION_USER_END))));
            m_hasUser = true;
            break;
        case TOKEN_ACTIONS_START:
            if (m_inActions) message += ErrorWPos("Nested <ACTIONS> sections not allowed", t.start);
            // Checked at the opening tag, so date and user have to come before the actions within
            // an entry.
            if (!m_hasDate)
                message += ErrorWPos("<DATE> missing or improperly specified within <MODIFICATION> section", t.start);
            if (!m_hasUser)
                message += ErrorWPos("<USER> missing or improperly specified within <MODIFICATION> section", t.start);
            m_inActions = true;
            break;
        case TOKEN_ACTIONS_END:
            if (!m_inActions) message += ErrorWPos("Unexpected </ACTIONS> tag encountered", t.start);
            m_inActions = m_hasAction = false;
            break;
        case TOKEN_ACTION_START:
            building.AddAction(FromFile(XMLToHuman(AccumulateUntilToken(tokens, TOKEN_ACTION_END))));
            m_hasAction = true;
            break;
        case TOKEN_RESOURCES_START:
            if (m_inResources) message += ErrorWPos("Nested <RESOURCES> sections not allowed", t.start);
            m_inResources = true;
            break;
        case TOKEN_RESOURCES_END:
            if (!m_inResources) message += ErrorWPos("Unexpected </RESOURCES> tag encountered", t.start);
            m_inResources = m_hasResource = false;
            break;
        case TOKEN_RESOURCE_START: {
            wxString missing;
            ZORPProjectElement element = ExtractResource(tokens, &missing);
            // The element is added even if fields are missing; the error appended below then ends
            // the loop on its next pass.
            m_elements.Add(element);
            if (!missing.empty()) {
                wxString m;
                psprintf(m, _("ERROR: <RESOURCE ... /> tag, malformed or missing field(s): %s\n"), missing);
                message += m;
            }
            m_hasResource = true;
            break;
        }
        case TOKEN_PRIVATE_START:
            // The accumulated text lacks the start and end tokens, so the tags are put back around
            // it. The escapes are left alone because BuildQPZText writes the block unchanged, and
            // several blocks are simply joined.
            m_private += "<PRIVATE " + FromFile(AccumulateUntilToken(tokens, TOKEN_PRIVATE_END)) + "</PRIVATE>\n\n";
            break;
        case TOKEN_ENDQPZ: m_hasEndTag = true; break;
        default: break;
        }
    }
    // Only errors are appended in the loop, so without one the message is still empty and nothing
    // is lost by replacing it. After an error the check is skipped, since a partly read project
    // would only add follow-up messages.
    if (!message.Contains(errorMark)) message = VerifyProject();
    if (m_traceLog) m_traceLog->Trace(1, "%s", message);
    return message;
}

// Looks at what the read left behind. Structural problems give ERROR lines, while empty
// descriptive fields give only WARNING or INFO lines, which do not count as a failed read.
wxString ZORPProjectImpl::VerifyProject() {
    wxString m;
    if (!m_hasXmlHeader) m += _("ERROR: XML header not present\n");
    if (m_qpzVersion.empty()) m += _("ERROR: QPZ version not specified\n");
    if (m_copyright.empty()) m += _("WARNING: Copyright not specified\n");
    if (m_folderName.empty()) m += _("WARNING: Folder name not specified\n");
    if (m_projectName.empty()) m += _("WARNING: Project name not specified\n");
    if (m_projectVersion.empty()) m += _("WARNING: Project version not specified\n");
    if (m_projectTitle.empty()) m += _("WARNING: Project title not specified\n");
    if (m_projectDescription.empty()) m += _("INFO: Project description not specified\n");
    if (m_projectAuthor.empty()) m += _("INFO: Project author not specified\n");
    if (m_projectKeywords.empty()) m += _("INFO: Project keywords not specified\n");
    if (m_projectGenerator.empty()) m += _("WARNING: Project generator not specified\n");
    if (m_projectCreationDate.empty()) m += _("WARNING: Project creation date not specified\n");
    if (m_inModifications) m += _("ERROR: Premature end of file (no </MODIFICATIONS> tag?)\n");
    if (m_inModification) m += _("ERROR: Premature end of file (no </MODIFICATION> tag?)\n");
    if (m_inActions) m += _("ERROR: Premature end of file (no </ACTIONS> tag?)\n");
    if (m_inResources) m += _("ERROR: Premature end of file (no </RESOURCES> tag?)\n");
    if (!m_hasEndTag) m += _("ERROR: Premature end of file (no </QPZ> tag?)\n");
    return m;
}
