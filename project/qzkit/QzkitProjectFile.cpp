// The library project's own project-file scanner, reader and writer, and its
// element list with history, submission files and job tickets.
#include "QzkitProjectFile.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "MBCSCodePage.h"
#include "ProjectFileEncoding.h"
#include "QzkitProject.h"

// ---------------------------------------------------------------------------
// Scanner

namespace {

// Pairs a literal text with the token kind it produces.
struct Fixed {
    const char* text;
    int kind;
};

// The numbers must agree with the QZT constants the reader switches on. For the information fields
// the end tag's kind is the start tag's plus one, and the start tags run in steps of two; the
// reader computes with both. The blank in "<RESOURCE " keeps it apart from "<RESOURCES>".
const Fixed kFixed[] = {
    {"<COPYRIGHT>", 4}, {"</COPYRIGHT>", 5}, {"<FOLDER_NAME>", 6}, {"</FOLDER_NAME>", 7},
    {"<PROJECT_NAME>", 8}, {"</PROJECT_NAME>", 9}, {"<PROJECT_VERSION>", 10},
    {"</PROJECT_VERSION>", 11}, {"<PROJECT_TITLE>", 12}, {"</PROJECT_TITLE>", 13},
    {"<PROJECT_DESCRIPTION>", 14}, {"</PROJECT_DESCRIPTION>", 15}, {"<AUTHOR>", 16},
    {"</AUTHOR>", 17}, {"<KEYWORDS>", 18}, {"</KEYWORDS>", 19}, {"<GENERATOR>", 20},
    {"</GENERATOR>", 21}, {"<CREATION_DATE>", 22}, {"</CREATION_DATE>", 23},
    {"<MODIFICATIONS>", 24}, {"</MODIFICATIONS>", 25}, {"<MODIFICATION>", 26},
    {"</MODIFICATION>", 27}, {"<DATE>", 28}, {"</DATE>", 29}, {"<USER>", 30}, {"</USER>", 31},
    {"<ACTIONS>", 32}, {"</ACTIONS>", 33}, {"<ACTION>", 34}, {"</ACTION>", 35},
    {"<RESOURCES>", 36}, {"</RESOURCES>", 37}, {"<RESOURCE ", 38}, {"/>", 39}, {"<!--", 40},
    {"-->", 41}, {"<INFORMATION>", 42}, {"</INFORMATION>", 43}, {"<PRIVATE ", 44},
    {"</PRIVATE>", 45}, {"</QPZ>", 57}, {"<PROJECT_TYPE>", 58}, {"</PROJECT_TYPE>", 59},
    {"<PROJECT_PATH ", 60}, {"</PROJECT_PATH>", 61},
};

// Attributes with a kind of their own. Others become QZT_ATTRIBUTE and are carried along by name.
const Fixed kNamedAttributes[] = {
    {"Name", 46}, {"Type", 47}, {"Scope", 48}, {"Precaching", 49}, {"Description", 50},
    {"SubmissionOrder", 51}, {"Mime", 52}, {"JobTicketOrder", 62}, {"JobTicketID", 63},
};

// The position must not lie beyond the end of the text: the subtraction is unsigned and would wrap
// round to a huge length. The casts matter because toupper is undefined for negative char values.
bool StartsNoCase(const std::string& text, size_t at, const char* what) {
    size_t n = std::strlen(what);
    if (text.size() - at < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(text[at + i])) !=
            std::toupper(static_cast<unsigned char>(what[i])))
            return false;
    return true;
}

// Carriage returns are absent from this list because Scan turns them into newlines first.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsWordChar(char c) {
    return !IsBlank(c) && c != '<' && c != '>' && c != '=' && c != '"' && c != '\'' && c != '/';
}

// Length of "word=quoted value" at i (0 when none), with the word's extent.
size_t AttributeLength(const std::string& t, size_t i, size_t& wordEnd) {
    size_t j = i;
    while (j < t.size() && IsWordChar(t[j])) ++j;
    // Set even when the result is 0, because Scan then uses the extent for a plain word token.
    wordEnd = j;
    if (j == i || j + 1 >= t.size() || t[j] != '=') return 0;
    char q = t[j + 1];
    if (q != '\'' && q != '"') return 0;
    // The value ends at the next quote of the same kind, so it may contain blanks, '>' and the
    // other quote. For Name='a b' the word ends at 4, the closing quote is at 9 and the length is
    // 10.
    size_t close = t.find(q, j + 2);
    if (close == std::string::npos) return 0;
    return close + 1 - i;
}

}  // namespace

// Cuts the text into tokens by longest match: at each position the patterns make offers and the
// longest one wins. The tokens follow each other without gaps, so joining their texts gives the
// input back, apart from carriage returns. TextUpTo depends on this.
void QzkitTokenList::Scan(const std::string& input) {
    QzkitLock lock;
    m_tokens.Clear();
    m_next = 0;
    std::string t = input;
    // Replaced one for one, so token positions still fit the input. A carriage return with a
    // newline becomes two newlines within one blank token.
    for (char& c : t)
        if (c == '\r') c = '\n';
    size_t i = 0;
    while (i < t.size()) {
        size_t best = 0;
        int kind = QZT_CHAR;
        auto offer = [&](size_t len, int k) {
            // On equal length the earlier offer stays, so the order of the offers below is the
            // order of precedence.
            if (len > best) {
                best = len;
                kind = k;
            }
        };
        if (StartsNoCase(t, i, "<?xml")) {
            // Without a closing "?>" there is no header token, and the characters fall to the
            // patterns below.
            size_t end = t.find("?>", i + 5);
            if (end != std::string::npos) offer(end + 2 - i, QZT_XML_HEADER);
        }
        if (StartsNoCase(t, i, "<QPZ")) {
            size_t end = t.find('>', i + 4);
            if (end != std::string::npos) offer(end + 1 - i, QZT_VERSION);
        }
        for (const Fixed& f : kFixed)
            if (StartsNoCase(t, i, f.text)) offer(std::strlen(f.text), f.kind);
        size_t wordEnd = i;
        size_t attribute = AttributeLength(t, i, wordEnd);
        if (attribute) {
            int k = QZT_ATTRIBUTE;
            std::string name = t.substr(i, wordEnd - i);
            // The lengths are compared as well, so a name that merely begins with a known one,
            // such as Names, remains a general attribute.
            for (const Fixed& f : kNamedAttributes)
                if (name.size() == std::strlen(f.text) && StartsNoCase(name, 0, f.text)) k = f.kind;
            offer(attribute, k);
        }
        if (IsBlank(t[i])) {
            size_t j = i;
            while (j < t.size() && IsBlank(t[j])) ++j;
            offer(j - i, QZT_BLANK);
        }
        if (wordEnd > i) offer(wordEnd - i, QZT_WORD);
        // The fallback for a character nothing else matched. It also guarantees that best is at
        // least 1, without which the loop would not advance. A word of one character was offered
        // before it and stays a word.
        offer(1, QZT_CHAR);
        // The end position is inclusive: a token of length 3 starting at 5 runs from 5 to 7.
        m_tokens.Append(new QzkitToken(kind, t.substr(i, best), static_cast<long>(i),
                                       static_cast<long>(i + best - 1)));
        i += best;
    }
}

// The bytes are converted to the system code page before scanning, so the token texts and
// positions refer to the converted text. False means that the file could not be read; then the old
// tokens are still there.
bool QzkitTokenList::ScanFile(const std::string& path) {
    std::string text;
    if (!QzkitReadWholeFile(path, text)) return false;
    Scan(ProjectFileBytesToSystem(text));
    return true;
}

std::string QzkitEscape(const std::string& text) {
    QzkitString s(text);
    // The ampersand must come first; otherwise the ones added by the later replacements would be
    // escaped again and "<" would end as "&amp;lt;".
    s.ReplaceAll("&", "&amp;");
    s.ReplaceAll("<", "&lt;");
    s.ReplaceAll(">", "&gt;");
    s.ReplaceAll("'", "&apos;");
    s.ReplaceAll("\"", "&quot;");
    return s.Str();
}

// The reverse of QzkitEscape, which also accepts the spelling "&quote;".
std::string QzkitUnescape(const std::string& text) {
    QzkitString s(text);
    s.ReplaceAll("&lt;", "<");
    s.ReplaceAll("&gt;", ">");
    s.ReplaceAll("&apos;", "'");
    s.ReplaceAll("&quote;", "\"");
    s.ReplaceAll("&quot;", "\"");
    // Must come last: the escaped form "&amp;lt;" has to become the text "&lt;". Done first, it
    // would go on to become "<".
    s.ReplaceAll("&amp;", "&");
    return s.Str();
}

// ---------------------------------------------------------------------------
// Reader

namespace {

const char* const kNotPlainName = "Folder or project name '%s' is not a plain name";

// Joined texts of the tokens up to (not including) a token of kind end,
// which is consumed.
std::string TextUpTo(QzkitTokenList& tokens, int end) {
    // Tags inside the value are taken as text. If the end token does not come, everything up to
    // the end of the file is consumed; the reader then misses the closing tag of the file and
    // CheckEnd reports it.
    std::string text;
    while (QzkitToken* t = tokens.Next()) {
        if (t->Kind() == end) break;
        text += t->Text();
    }
    return text;
}

// Expects name, equals sign and quoted value. For Scope='1' the equals sign is at 5, the text from
// 7 is 1 with its quote, and dropping the last character leaves 1. Tokens without an equals sign
// give an empty text.
std::string AttributeValue(const std::string& token) {
    size_t eq = token.find('=');
    if (eq == std::string::npos || eq + 2 > token.size()) return std::string();
    std::string v = token.substr(eq + 2);
    if (!v.empty()) v.pop_back();
    return v;
}

// Accepts a decimal number that fills the text to its end, so "12a" and an empty text fail and
// leave out unchanged.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // The explicit bounds are needed where long is wider than int; there strtol alone would let
    // 3000000000 pass and the cast would change it.
    if (errno || *end || v < -2147483647L - 1 || v > 2147483647L) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int QzkitProject::ReadProject(const std::string& projectFile) {
    if (!QzkitExists(projectFile)) {
        Report(QZKIT_ERROR, QzkitMsg(3), projectFile.c_str());
        return QZKIT_ERROR;
    }
    // Clear comes after the existence check, so a wrong path does not cost the loaded project, and
    // before the path is stored, because it empties that field too.
    Clear();
    m_projectFilePath = projectFile;
    return ReadProjectFile(projectFile);
}

// Reads the tokens one by one into the fields, while the flags remember which sections are open.
// It does not call Clear itself, so lists and flags must be fresh when it is called; ReadProject
// sees to that.
int QzkitProject::ReadProjectFile(const std::string& path) {
    if (!QzkitExists(path)) return Report(QZKIT_ERROR, QzkitMsg(3), path.c_str());
    // Needed before the loop, which stops as soon as the messages contain an error; an old one
    // would end it at once.
    ResetMessages();
    m_effectivePaths.Clear();
    for (int i = 0; i < 3; ++i) {
        m_effectivePaths.Append("");
        m_projectPaths[i].clear();
    }
    QzkitTokenList tokens;
    if (!tokens.ScanFile(path)) return Report(QZKIT_ERROR, QzkitMsg(3), path.c_str());
    // Peek leaves the header in place for the loop, which takes the encoding from it. The header
    // must be the very first token, so even a leading blank line is refused.
    QzkitToken* first = tokens.Peek();
    if (!first || first->Kind() != QZT_XML_HEADER) return Report(QZKIT_ERROR, QzkitMsg(4), path.c_str());

    // One scratch entry serves all modifications: it is filled by their tags and copied into the
    // history at each end tag.
    QzkitModification entry;
    while (tokens.HasMore()) {
        // An error ends the reading before the next token, since what follows could not be
        // interpreted reliably.
        if (m_messages.find("ERROR") != std::string::npos) break;
        QzkitToken* t = tokens.Next();
        int kind = t->Kind();
        int pos = static_cast<int>(t->Start());
        switch (kind) {
        case QZT_XML_HEADER: {
            m_headerSeen = true;
            const std::string& h = t->Text();
            size_t at = h.find("encoding='");
            if (at == std::string::npos) at = h.find("encoding=\"");
            m_encoding.clear();
            if (at != std::string::npos) {
                // The text "encoding=" has 9 characters, so the quote is at 9 and the value begins
                // at 10. For 'UTF-8' the closing quote is 15 after the start, which gives a length
                // of 5. Without an encoding the field stays empty and the writer omits it.
                char q = h[at + 9];
                size_t close = h.find(q, at + 10);
                if (close != std::string::npos) m_encoding = h.substr(at + 10, close - at - 10);
            }
            break;
        }
        case QZT_VERSION: {
            const std::string& v = t->Text();
            size_t open = v.find_first_of("'\"");
            if (open != std::string::npos) {
                size_t close = v.find(v[open], open + 1);
                if (close != std::string::npos) m_version = v.substr(open + 1, close - open - 1);
            }
            break;
        }
        case QZT_COPYRIGHT: case QZT_FOLDER_NAME: case QZT_PROJECT_NAME: case QZT_PROJECT_VERSION:
        case QZT_PROJECT_TITLE: case QZT_PROJECT_DESCRIPTION: case QZT_AUTHOR: case QZT_KEYWORDS:
        case QZT_GENERATOR: case QZT_CREATION_DATE: {
            // Relies on each end tag having the kind of its start tag plus one.
            std::string value = QzkitUnescape(TextUpTo(tokens, kind + 1));
            std::string* fields[] = {&m_copyright, &m_folderName, &m_projectName, &m_projectVersion,
                                     &m_title, &m_description, &m_author, &m_keywords,
                                     &m_generator, &m_creationDate};
            *fields[(kind - QZT_COPYRIGHT) / 2] = value;
            if (kind == QZT_FOLDER_NAME || kind == QZT_PROJECT_NAME) {
                // The names become folder and file names: nothing that leads elsewhere.
                if (!value.empty() && !QzkitIsPlainName(value)) {
                    Report(QZKIT_ERROR, kNotPlainName, value.c_str());
                    break;
                }
                // The templates need both names, and the tags may come in either order, so this
                // runs with whichever arrives second.
                if (!m_folderName.empty() && !m_projectName.empty()) BuildFolderTemplates(false);
            }
            break;
        }
        case QZT_PROJECT_TYPE: {
            std::string name = TextUpTo(tokens, QZT_PROJECT_TYPE_END);
            // The name is compared as it stands, so blanks or different case around a type make it
            // unknown.
            int type = ProjectTypeFromName(name);
            if (type < 0)
                Report(QZKIT_ERROR, QzkitMsg(77), name.c_str());
            else
                SetProjectType(type);
            break;
        }
        case QZT_PROJECT_PATH: {
            std::string p;
            int scope = ParseProjectPath(tokens, p);
            if (scope >= 0 && scope <= 2)
                m_projectPaths[scope] = p;
            else
                Report(QZKIT_ERROR, QzkitMsg(83), p.c_str());
            break;
        }
        case QZT_MODIFICATIONS:
            if (m_inHistory) Report(QZKIT_ERROR, QzkitMsg(0), pos, QzkitMsg(5));
            m_inHistory = true;
            break;
        case QZT_MODIFICATIONS_END:
            if (!m_inHistory) Report(QZKIT_ERROR, QzkitMsg(0), pos, QzkitMsg(6));
            m_inHistory = false;
            break;
        case QZT_MODIFICATION:
            if (m_inEntry) Report(QZKIT_ERROR, QzkitMsg(0), pos, QzkitMsg(7));
            m_inEntry = true;
            // Date and user have to appear anew in each modification; a leftover flag would let
            // the check at ACTIONS pass for the next one.
            m_dateSeen = m_userSeen = false;
            entry.Release();
            break;
        case QZT_MODIFICATION_END:
            if (!m_inEntry) {
                Report(QZKIT_ERROR, QzkitMsg(0), pos, QzkitMsg(8));
                break;
            }
            // The history gets its own copy, because the scratch entry is emptied and used again.
            m_history.Append(entry.Copy());
            entry.Release();
            m_inEntry = false;
            break;
        case QZT_DATE:
            entry.SetDate(QzkitUnescape(TextUpTo(tokens, QZT_DATE_END)));
            m_dateSeen = true;
            break;
        case QZT_USER:
            entry.SetUser(QzkitUnescape(TextUpTo(tokens, QZT_USER_END)));
            m_userSeen = true;
            break;
        case QZT_ACTIONS:
            if (m_inActions) {
                Report(QZKIT_ERROR, QzkitMsg(0), pos, QzkitMsg(9));
                break;
            }
            // Date and user must come before the actions inside a modification. Both checks run,
            // so one pass can report both as absent.
            if (!m_dateSeen) Report(QZKIT_ERROR, QzkitMsg(0), pos, QzkitMsg(10));
            if (!m_userSeen) Report(QZKIT_ERROR, QzkitMsg(0), pos, QzkitMsg(11));
            m_inActions = true;
            break;
        case QZT_ACTIONS_END:
            if (!m_inActions) Report(QZKIT_ERROR, QzkitMsg(0), pos, QzkitMsg(12));
            m_inActions = false;
            break;
        case QZT_ACTION:
            entry.AddAction(QzkitUnescape(TextUpTo(tokens, QZT_ACTION_END)));
            m_actionSeen = true;
            break;
        case QZT_RESOURCES:
            if (m_inResources) Report(QZKIT_ERROR, QzkitMsg(0), pos, QzkitMsg(13));
            m_inResources = true;
            break;
        case QZT_RESOURCES_END:
            if (!m_inResources) Report(QZKIT_ERROR, QzkitMsg(0), pos, QzkitMsg(14));
            m_inResources = false;
            break;
        case QZT_RESOURCE: {
            // Resource paths are formed from these names, so the information section has to
            // precede the resources.
            if (m_folderName.empty() || m_projectName.empty()) {
                Report(QZKIT_ERROR, QzkitMsg(0), pos, QzkitMsg(16));
                break;
            }
            // Refilled before every resource, so that the PROJECT_PATH entries read up to this
            // point count when the element's path is worked out.
            m_effectivePaths.Clear();
            for (int i = 0; i < 3; ++i) m_effectivePaths.Append(m_projectPaths[i]);
            if (m_projectType != QZKIT_TYPE_ZORP && CheckProjectPaths()) ReconcileProjectPaths(m_mismatchAction);
            std::string missing;
            QzkitElement* e = ParseResource(tokens, missing, m_printAndForget);
            m_resourceSeen = true;
            int status = 0;
            // Registered before the element joins m_elements, so that a refused one can be deleted
            // here without touching that list.
            if (e->Type() == "sub") status = RegisterSubmissionFile(e);
            else if (e->Type() == "jtk") status = RegisterJobTicket(e);
            if (status & QZKIT_ERROR) {
                // The returned status covers all messages, so an error from reconciling the paths
                // can lead here although the element was registered. Taking it out of both lists
                // before the delete leaves no pointer to it behind.
                UnregisterSubmissionFile(e);
                m_jobTickets.Remove(e);
                delete e;
                break;
            }
            m_elements.Append(e);
            // The element is already in the list at this point and stays there, although the error
            // stops further reading.
            if (!missing.empty()) Report(QZKIT_ERROR, QzkitMsg(15), missing.c_str());
            break;
        }
        case QZT_PRIVATE: {
            // The text is stored unconverted, and the writer puts it out the same way, so a
            // private value survives reading and writing unchanged.
            QzkitPair* pair = ParsePrivate(TextUpTo(tokens, QZT_PRIVATE_END));
            if (pair)
                m_private.Append(pair);
            else
                Report(QZKIT_ERROR, QzkitMsg(0), pos, QzkitMsg(17));
            break;
        }
        case QZT_QPZ_END:
            m_endSeen = true;
            break;
        default:
            break;
        }
    }
    // After an error the reading stopped early, so open sections and empty fields would just be
    // follow-up messages.
    if (m_messages.find("ERROR") == std::string::npos) {
        CheckEnd();
        Validate(true);
    }
    return GetStatus();
}

QzkitElement* QzkitProject::ParseResource(QzkitTokenList& tokens, std::string& missing, bool printAndForget) {
    // Attributes may come in any order up to the closing "/>". The flags record which required
    // ones had a usable value, and from them the list of absent ones is made at the end.
    QzkitElement* e = new QzkitElement();
    bool name = false, type = false, scope = false, order = false, ticket = false;
    while (QzkitToken* t = tokens.Next()) {
        if (t->Kind() == QZT_EMPTY_END) break;
        std::string value = AttributeValue(t->Text());
        int n = 0;
        switch (t->Kind()) {
        case QZT_ATTR_NAME:
            // Checked after unescaping, because the unescaped form becomes the file name. A name
            // that is not plain is not stored and is reported like an absent one.
            value = QzkitUnescape(value);
            // Element names become file names below the scope folders.
            if (QzkitIsPlainName(value)) {
                e->SetName(value);
                name = true;
            }
            break;
        case QZT_ATTR_TYPE: e->SetType(QzkitUnescape(value)); type = true; break;
        case QZT_ATTR_SCOPE:
            // A value that is not a number leaves the flag unset, so it too is reported as absent.
            if (ParseInt(value, n)) {
                e->SetScope(n);
                scope = true;
            }
            break;
        case QZT_ATTR_PRECACHING: e->SetPrecaching(value); break;
        case QZT_ATTR_DESCRIPTION: e->SetDescription(QzkitUnescape(value)); break;
        case QZT_ATTR_SUBMISSION_ORDER:
            if (ParseInt(value, n)) {
                e->SetSubmissionOrder(n);
                order = true;
            }
            break;
        case QZT_ATTR_MIME: e->SetMimeType(QzkitUnescape(value)); break;
        case QZT_ATTR_JOB_TICKET_ORDER:
            if (ParseInt(value, n)) {
                e->SetJobTicketOrder(n);
                // Set for the whole project, not just this element; Validate chooses its ticket
                // rules by these two flags.
                m_orderTickets = true;
                ticket = true;
            }
            break;
        case QZT_ATTR_JOB_TICKET_ID:
            if (ParseInt(value, n)) {
                e->SetJobTicketID(n);
                m_idTickets = true;
                ticket = true;
            }
            break;
        case QZT_ATTRIBUTE: {
            std::string attr = t->Text().substr(0, t->Text().find('='));
            // Name and value are kept exactly as read, since the writer puts them out without
            // escaping.
            e->SetAttribute(attr, value);
            break;
        }
        default:
            break;
        }
    }
    // Overrides whatever scope the file gave, but a Scope attribute is still required below.
    if (printAndForget) e->SetScope(QZKIT_SCOPE_LOCAL);
    std::vector<std::string> absent;
    if (!name) absent.push_back("'Name='");
    if (!type) absent.push_back("'Type='");
    if (!scope) absent.push_back("'Scope='");
    // The two types with an order or ticket need more: a submission file its order, a job ticket
    // an order or an ID.
    if (e->Type() == "sub" && !order) absent.push_back("'SubmissionOrder='");
    if (e->Type() == "jtk" && !ticket) absent.push_back("'JobTicketOrder/JobTicketID='");
    missing.clear();
    // Builds one text for a single message, for example 'Type=', 'Scope=' when both are absent.
    for (size_t i = 0; i < absent.size(); ++i) missing += (i ? ", " : "") + absent[i];
    std::string path;
    if (!e->Name().empty()) {
        // First asks for a file that exists; if there is none, the second call gives the place
        // where it would belong. A scope outside 0 to 2 is replaced by 0 to keep the call in
        // range, and the path is emptied afterwards.
        PathAt(e->Scope() >= 0 && e->Scope() <= 2 ? e->Scope() : 0, path, e->Name(), true);
        if (path.empty()) PathAt(e->Scope() >= 0 && e->Scope() <= 2 ? e->Scope() : 0, path, e->Name(), false);
        if (e->Scope() < 0 || e->Scope() > 2) path.clear();
    }
    e->SetPath(path);
    return e;
}

int QzkitProject::ParseProjectPath(QzkitTokenList& tokens, std::string& path) {
    // Stays -1 unless a valid scope is found, and the caller turns that into an error.
    int scope = -1;
    // Attributes up to the closing '>', then the path up to the end tag.
    while (QzkitToken* t = tokens.Next()) {
        if (t->Kind() == QZT_CHAR && t->Text() == ">") break;
        if (t->Kind() == QZT_ATTR_SCOPE) {
            std::string v = AttributeValue(t->Text());
            // Compared as text, so a form such as "01" is refused along with numbers out of range.
            if (v == "0" || v == "1" || v == "2") scope = v[0] - '0';
        }
        // The end tag came before any '>', so there is no path text; returning here keeps TextUpTo
        // from searching for a second end tag.
        if (t->Kind() == QZT_PROJECT_PATH_END) {
            path.clear();
            return scope;
        }
    }
    path = TextUpTo(tokens, QZT_PROJECT_PATH_END);
    NormalisePath(path);
    return scope;
}

// The text is what stands between the start and the end of a PRIVATE entry. For Identifier='k'>v
// the quote is at 11, its partner at 13 and the '>' at 14, which gives k and v. Any missing piece
// gives null; otherwise the caller owns the pair.
QzkitPair* QzkitProject::ParsePrivate(const std::string& text) {
    size_t at = text.find("Identifier=");
    if (at == std::string::npos || at + 11 >= text.size()) return nullptr;
    char q = text[at + 11];
    if (q != '\'' && q != '"') return nullptr;
    size_t close = text.find(q, at + 12);
    if (close == std::string::npos) return nullptr;
    size_t gt = text.find('>', close);
    if (gt == std::string::npos) return nullptr;
    return new QzkitPair(text.substr(at + 12, close - at - 12), text.substr(gt + 1));
}

// Meant for the end of the token loop: a flag still set then belongs to a section whose end tag
// did not come.
int QzkitProject::CheckEnd() {
    if (!m_headerSeen) Report(QZKIT_ERROR, QzkitMsg(21));
    if (m_inHistory) Report(QZKIT_ERROR, QzkitMsg(35));
    if (m_inEntry) Report(QZKIT_ERROR, QzkitMsg(36));
    if (m_inActions) Report(QZKIT_ERROR, QzkitMsg(37));
    if (m_inResources) Report(QZKIT_ERROR, QzkitMsg(38));
    if (!m_endSeen) Report(QZKIT_ERROR, QzkitMsg(39));
    return GetStatus();
}

// Reports all findings instead of stopping at the first. Version and search paths are errors,
// other empty fields are warnings or information. The ticket checks depend on whether the project
// links tickets by order or by ID.
int QzkitProject::Validate(bool checkVersion) {
    if (checkVersion && m_version.empty()) Report(QZKIT_ERROR, QzkitMsg(22));
    if (m_copyright.empty()) Report(QZKIT_WARNING, QzkitMsg(23));
    if (m_folderName.empty()) Report(QZKIT_WARNING, QzkitMsg(24));
    if (m_projectName.empty()) Report(QZKIT_WARNING, QzkitMsg(25));
    if (m_projectVersion.empty()) Report(QZKIT_WARNING, QzkitMsg(26));
    if (m_title.empty()) Report(QZKIT_WARNING, QzkitMsg(27));
    if (m_generator.empty()) Report(QZKIT_WARNING, QzkitMsg(31));
    if (m_creationDate.empty()) Report(QZKIT_WARNING, QzkitMsg(32));
    if (m_description.empty()) Report(QZKIT_INFO, QzkitMsg(28));
    if (m_author.empty()) Report(QZKIT_INFO, QzkitMsg(29));
    if (m_keywords.empty()) Report(QZKIT_INFO, QzkitMsg(30));
    CheckProjectPaths();
    if (m_searchPaths.empty()) Report(QZKIT_ERROR, QzkitMsg(96));
    // Must run before the ticket checks, because the check by ID looks at the ticket names it
    // assigns.
    AssociateJobTickets();
    // Stops at the first ticket without a MIME type, so one message stands for all of them.
    auto mimeCheck = [this]() {
        for (long i = 0; i < m_jobTickets.Count(); ++i) {
            QzkitElement* j = m_jobTickets.Item(i);
            if (j->MimeType().empty()) {
                Report(QZKIT_ERROR, QzkitMsg(94), j->JobTicketOrder());
                return;
            }
        }
    };
    if (m_orderTickets && !m_idTickets) {
        // Order tickets must match the submission files one to one, so the counts are compared
        // first; this also keeps the paired access below within both lists.
        if (m_jobTickets.Count() != m_submissionFiles.Count()) {
            Report(QZKIT_ERROR, QzkitMsg(93), static_cast<int>(m_jobTickets.Count()),
                   static_cast<int>(m_submissionFiles.Count()));
        } else {
            mimeCheck();
            for (long i = 0; i < m_submissionFiles.Count(); ++i) {
                // Both lists are sorted by order, so entries with the same index must agree. With
                // files 1, 2, 3 and tickets 1, 2, 4 the third pair reports 3 against 4.
                int s = m_submissionFiles.Item(i)->SubmissionOrder();
                int j = m_jobTickets.Item(i)->JobTicketOrder();
                if (s != j) {
                    Report(QZKIT_ERROR, QzkitMsg(95), s, j);
                    break;
                }
            }
        }
    } else if (m_idTickets && !m_orderTickets) {
        mimeCheck();
        for (long i = 0; i < m_submissionFiles.Count(); ++i) {
            QzkitElement* s = m_submissionFiles.Item(i);
            // Files that do not refer to an ID may go without a ticket. One that does, but still
            // has no ticket name, points to an ID that no ticket has.
            if (s->UsesID() && s->JobTicketName().empty()) {
                Report(QZKIT_ERROR, QzkitMsg(99), s->SubmissionOrder(), s->JobTicketID());
                break;
            }
        }
    } else if (m_idTickets && m_orderTickets) {
        Report(QZKIT_ERROR, QzkitMsg(98));
    }
    return GetStatus();
}

// ---------------------------------------------------------------------------
// Submission files and job tickets

int QzkitProject::RegisterSubmissionFile(QzkitElement* e) {
    // Starts as the end of the list, which also means that no place has been found yet. With
    // orders 10 and 30 and a new 20, the entry 30 sets it to 1 and the result is 10, 20, 30. A
    // duplicate order returns before anything is inserted.
    long at = m_submissionFiles.Count();
    for (long i = 0; i < m_submissionFiles.Count(); ++i) {
        QzkitElement* s = m_submissionFiles.Item(i);
        if (s->SubmissionOrder() == e->SubmissionOrder())
            return Report(QZKIT_ERROR, QzkitMsg(53), e->Name().c_str(), e->SubmissionOrder());
        if (s->SubmissionOrder() > e->SubmissionOrder() && at == m_submissionFiles.Count()) at = i;
    }
    m_submissionFiles.Insert(e, at);
    // Links are worked out again because the new file may match a ticket registered earlier; the
    // reverse case is handled in RegisterJobTicket.
    AssociateJobTickets();
    return GetStatus();
}

void QzkitProject::UnregisterSubmissionFile(QzkitElement* e) { m_submissionFiles.Remove(e); }

// Sorts by ID or by order, depending on which the ticket uses, and refuses a key already taken.
// The sorted order is what lets Validate compare order tickets and files by index.
int QzkitProject::RegisterJobTicket(QzkitElement* e) {
    bool byID = e->UsesID();
    if (byID) m_idTickets = true; else m_orderTickets = true;
    // Both flags set means that the two ways of linking are mixed, which a project may not do.
    if (m_idTickets && m_orderTickets) return Report(QZKIT_ERROR, QzkitMsg(98));
    int key = byID ? e->JobTicketID() : e->JobTicketOrder();
    long at = m_jobTickets.Count();
    for (long i = 0; i < m_jobTickets.Count(); ++i) {
        QzkitElement* j = m_jobTickets.Item(i);
        if (j->UsesID() != byID) continue;
        int other = byID ? j->JobTicketID() : j->JobTicketOrder();
        if (other == key)
            return Report(QZKIT_ERROR, QzkitMsg(byID ? 97 : 92), e->Name().c_str(), key);
        if (other > key && at == m_jobTickets.Count()) at = i;
    }
    m_jobTickets.Insert(e, at);
    AssociateJobTickets();
    return GetStatus();
}

void QzkitProject::UnregisterJobTicket(QzkitElement* e) {
    // A ticket that was not registered changes nothing, so files linked to another ticket keep
    // their link.
    if (!m_jobTickets.Remove(e)) return;
    for (long i = 0; i < m_submissionFiles.Count(); ++i) {
        QzkitElement* s = m_submissionFiles.Item(i);
        // Files linked to this ticket lose the name and also the ID; otherwise they would still
        // ask for a ticket that is gone.
        if (s->JobTicketName() == e->Name()) {
            s->SetJobTicketName("");
            s->SetJobTicketID(-1);
            s->SetUsesID(false);
        }
    }
    // With the last ticket gone, the project is free to use the other way of linking.
    if (m_jobTickets.Count() == 0) m_orderTickets = m_idTickets = false;
}

void QzkitProject::AssociateJobTickets() {
    // Links are cleared first and then built anew, so none survives from an earlier state. Both
    // lists are cleared, because a file being added is registered before it joins m_elements.
    for (long i = 0; i < m_elements.Count(); ++i)
        if (m_elements.Item(i)->Type() == "sub") m_elements.Item(i)->SetJobTicketName("");
    for (long i = 0; i < m_submissionFiles.Count(); ++i) m_submissionFiles.Item(i)->SetJobTicketName("");
    for (long k = 0; k < m_jobTickets.Count(); ++k) {
        QzkitElement* j = m_jobTickets.Item(k);
        for (long i = 0; i < m_submissionFiles.Count(); ++i) {
            QzkitElement* s = m_submissionFiles.Item(i);
            // When IDs are in use they decide, and the order comparison is not tried. The same
            // submission order alone is then no link.
            bool match = m_idTickets ? (s->UsesID() && s->JobTicketID() == j->JobTicketID())
                                     : (m_orderTickets && s->SubmissionOrder() == j->JobTicketOrder());
            if (match) s->SetJobTicketName(j->Name());
        }
    }
}

// ---------------------------------------------------------------------------
// Elements and history

long QzkitProject::FindElement(const std::string& name) const {
    // Names are compared exactly, including case. Adding refuses a name already present, so the
    // first match is the one meant.
    for (long i = 0; i < m_elements.Count(); ++i)
        if (m_elements.Item(i)->Name() == name) return i;
    return -1;
}

// Shared by adding and inserting. All checks and the registration come before the list is changed,
// so a refused element is not in the project and stays with the caller.
int QzkitProject::AddOrInsert(QzkitElement* e, long position) {
    ResetMessages();
    if (HasElement(e->Name())) return Report(QZKIT_ERROR, QzkitMsg(42), e->Name().c_str());
    if (!QzkitExists(e->Path())) return Report(QZKIT_ERROR, QzkitMsg(44), e->Path().c_str());
    int status = 0;
    if (e->Type() == "sub") status = RegisterSubmissionFile(e);
    else if (e->Type() == "jtk") status = RegisterJobTicket(e);
    if (status & QZKIT_ERROR) {
        // Leaves neither list pointing at an element that the caller may now delete.
        UnregisterSubmissionFile(e);
        m_jobTickets.Remove(e);
        return GetStatus();
    }
    RecordAction(QzkitFormatText("Add '%s' file '%s'", e->Type().c_str(), e->Name().c_str()));
    // A negative position is the sign from AddElement to append; InsertElement turns its own
    // negative positions into 0 first.
    if (position < 0)
        m_elements.Append(e);
    else
        m_elements.Insert(e, position);
    m_changed = true;
    return GetStatus();
}

int QzkitProject::AddElement(QzkitElement* e) { return AddOrInsert(e, -1); }
int QzkitProject::InsertElement(QzkitElement* e, long position) { return AddOrInsert(e, position < 0 ? 0 : position); }

// Does not reset the messages, so the result can include earlier ones. An unknown name changes
// nothing and is not reported.
int QzkitProject::ModifyElement(QzkitElement* element) {
    long i = FindElement(element->Name());
    if (i < 0) return GetStatus();
    QzkitElement* e = m_elements.Item(i);
    // The flag on the element limits the record to one "Modify" action, however often the element
    // is changed.
    if (!e->Modified()) {
        e->SetModified(true);
        RecordAction(QzkitFormatText("Modify '%s' file '%s'", e->Type().c_str(), e->Name().c_str()));
    }
    m_changed = true;
    return GetStatus();
}

int QzkitProject::RemoveElement(QzkitElement* element) {
    ResetMessages();
    long i = FindElement(element->Name());
    if (i < 0) return GetStatus();
    QzkitElement* e = m_elements.Item(i);
    // Unregistering and recording both need the element alive, so they come before RemoveAt.
    if (e->Type() == "sub") UnregisterSubmissionFile(e);
    if (e->Type() == "jtk") UnregisterJobTicket(e);
    RecordAction(QzkitFormatText("Remove '%s' file '%s'", e->Type().c_str(), e->Name().c_str()));
    m_changed = true;
    // Only a local file is deleted from disk; files at the folder and global scopes stay.
    if (e->Scope() == QZKIT_SCOPE_LOCAL && !e->Path().empty() && QzkitExists(e->Path())) QzkitDeleteFile(e->Path());
    m_elements.RemoveAt(i);
    return GetStatus();
}

int QzkitProject::DetachElement(QzkitElement* element) {
    ResetMessages();
    long i = FindElement(element->Name());
    if (i < 0) return GetStatus();
    QzkitElement* e = m_elements.Item(i);
    if (e->Type() == "sub") UnregisterSubmissionFile(e);
    if (e->Type() == "jtk") UnregisterJobTicket(e);
    // RemoveAt on an owning list would delete the element. Ownership is switched off for this one
    // call and must be restored, or elements removed later would leak.
    m_elements.SetOwning(false);
    m_elements.RemoveAt(i);
    m_elements.SetOwning(true);
    return GetStatus();
}

int QzkitProject::SetElementDescription(QzkitElement* element, const std::string& description) {
    long i = FindElement(element->Name());
    if (i < 0) return Report(QZKIT_ERROR, QzkitMsg(43), element->Name().c_str());
    m_elements.Item(i)->SetDescription(description);
    m_changed = true;
    return GetStatus();
}

// Adds a line to the current history entry, which gets its date and user with the first action.
void QzkitProject::RecordAction(const std::string& text) {
    if (!m_logging) return;
    if (m_current->Date().empty()) {
        if (m_currentDate.empty()) {
            Report(QZKIT_ERROR, QzkitMsg(33));
            // Stored in the project's field, so the missing date is reported once and later
            // actions use this text.
            m_currentDate = "Unknown";
        }
        m_current->SetDate(m_currentDate);
    }
    if (m_current->User().empty()) {
        if (m_currentUser.empty()) {
            Report(QZKIT_ERROR, QzkitMsg(34));
            m_currentUser = "Unknown";
        }
        m_current->SetUser(m_currentUser);
    }
    m_current->AddAction(text);
    m_changed = true;
}

// ---------------------------------------------------------------------------
// Writer

std::string QzkitProject::ProjectFileText() {
    // The version written is that of this format, not the one the project was read with.
    std::string out = "<QPZ Version='2.0'>\n\n<INFORMATION>\n";
    // Does not escape, so callers pass escaped text; the type name comes from a fixed list and
    // needs none.
    auto field = [&out](const char* tag, const std::string& value) {
        out += std::string(" <") + tag + ">" + value + "</" + tag + ">\n";
    };
    field("COPYRIGHT", QzkitEscape(m_copyright));
    field("PROJECT_TYPE", TypeName());
    field("FOLDER_NAME", QzkitEscape(m_folderName));
    field("PROJECT_NAME", QzkitEscape(m_projectName));
    field("PROJECT_VERSION", QzkitEscape(m_projectVersion));
    field("PROJECT_TITLE", QzkitEscape(m_title));
    field("PROJECT_DESCRIPTION", QzkitEscape(m_description));
    field("AUTHOR", QzkitEscape(m_author));
    field("KEYWORDS", QzkitEscape(m_keywords));
    field("GENERATOR", QzkitEscape(m_generator));
    field("CREATION_DATE", QzkitEscape(m_creationDate));
    out += "</INFORMATION>\n\n<RESOURCES>\n";
    // Written for the types other than ZORP, and before the resources, so that the paths are known
    // when these are read again.
    if (m_projectType != QZKIT_TYPE_ZORP && CheckProjectPaths() && HasProjectPaths())
        for (int i = 0; i < 3; ++i)
            out += " <PROJECT_PATH Scope='" + std::to_string(i) + "'>" + m_effectivePaths.Item(i) +
                   "</PROJECT_PATH>\n";
    for (long i = 0; i < m_elements.Count(); ++i) {
        QzkitElement* e = m_elements.Item(i);
        out += QzkitFormatText(" <RESOURCE Name='%s' Type='%s' Scope='%d'", QzkitEscape(e->Name()).c_str(),
                               QzkitEscape(e->Type()).c_str(), e->Scope());
        if (e->Type() == "sub") {
            // The ID is written just for files that use one, because reading a JobTicketID marks
            // the whole project as linked by ID.
            if (e->UsesID())
                out += QzkitFormatText(" SubmissionOrder='%d' JobTicketID='%d'", e->SubmissionOrder(),
                                       e->JobTicketID());
            else
                out += QzkitFormatText(" SubmissionOrder='%d'", e->SubmissionOrder());
        } else if (e->Type() == "jtk") {
            // An ID or order of -1 means not set and is left out.
            if (e->UsesID() && e->JobTicketID() != -1)
                out += QzkitFormatText(" JobTicketID='%d'", e->JobTicketID());
            else if (e->JobTicketOrder() != -1)
                out += QzkitFormatText(" JobTicketOrder='%d'", e->JobTicketOrder());
        }
        if (!e->Description().empty()) out += " Description='" + QzkitEscape(e->Description()) + "'";
        if (!e->MimeType().empty()) out += " Mime='" + QzkitEscape(e->MimeType()) + "'";
        // Kept so that a project read and written again loses nothing.
        if (!e->Precaching().empty()) out += " Precaching='" + e->Precaching() + "'";
        // Written without escaping, since the reader kept these values in their escaped form;
        // escaping again would change them with each save.
        const QzkitObjectList<QzkitPair>& attributes = e->Attributes();
        for (long k = 0; k < attributes.Count(); ++k)
            out += " " + attributes.Item(k)->Name() + "='" + attributes.Item(k)->Value() + "'";
        out += "/>\n";
    }
    out += "</RESOURCES>\n\n";
    // Entries without actions are skipped, so merely setting a date and user leaves no trace in
    // the file.
    auto writeEntry = [&out](const QzkitModification* m) {
        if (m->ActionCount() == 0) return;
        out += " <MODIFICATION>\n";
        out += "  <DATE>" + QzkitEscape(m->Date()) + "</DATE>\n";
        out += "  <USER>" + QzkitEscape(m->User()) + "</USER>\n";
        out += "  <ACTIONS>\n";
        for (long a = 0; a < m->ActionCount(); ++a)
            out += "   <ACTION>" + QzkitEscape(m->Action(a)) + "</ACTION>\n";
        out += "  </ACTIONS>\n";
        out += " </MODIFICATION>\n";
    };
    // Decided beforehand, so that no empty MODIFICATIONS section is written. The current entry
    // goes last, behind the older ones.
    bool history = m_current->ActionCount() > 0;
    for (long i = 0; i < m_history.Count(); ++i)
        if (m_history.Item(i)->ActionCount() > 0) history = true;
    if (history) {
        out += "<MODIFICATIONS>\n";
        for (long i = 0; i < m_history.Count(); ++i) writeEntry(m_history.Item(i));
        writeEntry(m_current);
        out += "</MODIFICATIONS>\n\n";
    }
    for (long i = 0; i < m_private.Count(); ++i)
        out += "<PRIVATE Identifier='" + m_private.Item(i)->Name() + "'>" + m_private.Item(i)->Value() +
               "</PRIVATE>\n\n";
    out += "</QPZ>\n";
    // The text is in the system code page; the file is in the encoding it
    // declares, or in the system's own when a character has no place there.
    const long declared = EncodingStringToCodePage(wxString::FromAscii(m_encoding.c_str()));
    // A result of 0 for the declared encoding skips the conversion and leaves text and declaration
    // as they are.
    if (declared != 0 && !ProjectFileRecode(out, MBCS_GetSystemCodePage(), declared))
        m_encoding = std::string(GetXMLEncodingStringFromSystemCodePage().ToAscii());
    // The header goes on last, because the step above may have changed the encoding it must name.
    if (m_encoding.empty()) return "<?xml version='1.0'?>\n" + out;
    return "<?xml version='1.0' encoding='" + m_encoding + "'?>\n" + out;
}

int QzkitProject::WriteProject(const std::string& path) {
    // A pending error prevents writing, so a project that was read or built incompletely does not
    // replace the file.
    if (m_messages.find("ERROR") != std::string::npos) return GetStatus();
    std::string text = ProjectFileText();
    // Written through a temporary file: a failed write keeps the old project file.
    if (path.empty() || !QzkitWriteWholeFile(path, text))
        Report(QZKIT_ERROR, QzkitMsg(40), path.c_str(), std::strerror(path.empty() ? ENOENT : errno));
    return GetStatus();
}

int QzkitProject::MakeProjectFileName() {
    if (m_projectName.empty()) return Report(QZKIT_ERROR, QzkitMsg(41));
    std::string file = m_projectName + ".qpz";
    // A temporary project file goes into a fresh temporary folder; otherwise its place is found by
    // the rules of the local scope.
    if (m_tempProjectFile) {
        std::string folder;
        if (!QzkitMakeTempFolder(folder)) return Report(QZKIT_ERROR, QzkitMsg(18), folder.c_str());
        m_projectFilePath = QzkitJoin(folder, file);
    } else {
        std::string path;
        // Prefers a file that already exists, so saving replaces it. If there is none, the second
        // call gives the place for a new one.
        LocalPath(path, file, true);
        if (path.empty()) LocalPath(path, file, false);
        m_projectFilePath = path;
    }
    return GetStatus();
}

int QzkitProject::Save() {
    ResetMessages();
    // A failure here needs no check of its own: it has reported an error, so WriteProject returns
    // without writing.
    if (m_projectFilePath.empty()) MakeProjectFileName();
    WriteProject(m_projectFilePath);
    // Requires a status without any message. Otherwise the actions stay in m_current and the
    // project stays changed, so a later Save can still write them as one entry.
    if (GetStatus() == 0) {
        if (m_current->ActionCount() > 0) {
            // The history takes over the entry itself, so a new one must replace it at once; going
            // on with the old one would change the history.
            m_history.Append(m_current);
            m_current = new QzkitModification();
        } else {
            m_current->Release();
        }
        // The next entry begins with the known date and user. If they are empty, RecordAction asks
        // for them at the next action.
        m_current->SetDate(m_currentDate);
        m_current->SetUser(m_currentUser);
        m_changed = false;
    }
    return GetStatus();
}

// Brings the project back to an empty state for ReadProject. The callbacks, the path mismatch
// action, the search paths and the stub paths are settings rather than content and are kept.
int QzkitProject::Clear() {
    for (std::string* s : {&m_projectFilePath, &m_version, &m_copyright, &m_folderName, &m_projectName,
                           &m_projectVersion, &m_title, &m_description, &m_author, &m_keywords,
                           &m_generator, &m_creationDate, &m_currentDate, &m_currentUser})
        s->clear();
    // These lists point into m_elements and must be emptied before the elements are deleted.
    m_submissionFiles.Clear();
    m_jobTickets.Clear();
    m_elements.Clear();
    m_history.Clear();
    m_private.Clear();
    m_current->Release();
    m_inHistory = m_inEntry = m_dateSeen = m_userSeen = m_inActions = m_actionSeen = false;
    m_inResources = m_resourceSeen = m_headerSeen = m_endSeen = false;
    m_logging = m_changed = m_tempProjectFile = m_printAndForget = false;
    m_orderTickets = m_idTickets = false;
    for (auto& t : m_templates) t.Clear();
    for (auto& p : m_projectPaths) p.clear();
    m_effectivePaths.Clear();
    // Restores the three slots that EffectivePath requires.
    for (int i = 0; i < 3; ++i) m_effectivePaths.Append("");
    m_projectType = QZKIT_TYPE_ZORP;
    m_encoding = "ISO-8859-1";
    // Uses the setter because the archiver keeps a setting of its own that must follow.
    SetUseTar(false);
    // Comes last, so that nothing reported during the clearing remains and the returned status
    // starts clean.
    ResetMessages();
    return GetStatus();
}
