/*
 * Holds the construction, message channel and simple accessors of the project. Problems pass
 * through Report or ReportArchiverMessage into AddMessage, which adds a readable line to
 * m_messages and a coded entry to m_log. GetStatus recomputes the status from m_messages, so that
 * text is state shared by the operations: clearing it clears the status. The submission file and
 * job ticket lists merely point at elements kept elsewhere, and the constructor fills the path
 * slots and default callbacks that later calls rely on.
 */
#include "QzkitProject.h"

#include <cstring>

// Returns null when the start file does not exist. Otherwise the caller owns the new object, even
// when reading the file reported errors, so check GetStatus before using it.
QzkitProject* QzkitCreateProject(const std::string& startFilePath) {
    if (!QzkitExists(startFilePath)) return nullptr;
    QzkitProject* p = new QzkitProject();
    p->ReadStartFile(startFilePath);
    return p;
}

QzkitProject::QzkitProject() : m_current(new QzkitModification()), m_archiver(nullptr) {
    // Both lists hold pointers to elements that m_elements deletes; if they owned them too, each
    // such element would be deleted twice.
    m_submissionFiles.SetOwning(false);
    m_jobTickets.SetOwning(false);
    m_archiver = new QzkitArchiver(this);
    for (int i = 0; i < 3; ++i) {
        // EffectivePath answers null unless the list has exactly three entries, so the slots are
        // filled with empty texts from the start.
        m_effectivePaths.Append("");
        for (int k = 0; k < 3; ++k) m_stubPaths[i].Append("");
    }
    // Calling an empty std::function throws, so both callbacks start with a harmless default and
    // Progress and Question can call them unchecked. The default question answers 1, which
    // replaces an existing file.
    m_progress = [](QzkitProject*, const char*, long long, long long, long long, long long,
                    const char*, long long, long long) { return 0; };
    m_question = [](QzkitProject*, const char*) { return 1; };
}

QzkitProject::~QzkitProject() {
    // The lists that do not own their elements are emptied first, so they hold no pointers to
    // deleted elements once m_elements is cleared.
    m_submissionFiles.Clear();
    m_jobTickets.Clear();
    m_elements.Clear();
    m_history.Clear();
    m_private.Clear();
    delete m_current;
    delete m_archiver;
}

// ---------------------------------------------------------------------------
// Messages

namespace {

void SplitWords(const std::string& text, std::vector<std::string>& words) {
    QzkitSplitter s(text, " \t\n");
    std::string w;
    while (s.Next(w)) words.push_back(w);
}

std::string WithoutQuotes(std::string s) {
    std::string out;
    for (char c : s)
        if (c != '\'') out += c;
    return out;
}

}  // namespace

int QzkitProject::Report(int severity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = QzkitFormatV(format, args);
    va_end(args);
    AddMessage(severity, format, text);
    return severity;
}

// A line already contained in m_messages is dropped together with its log entry, so repeated
// checks do not pile up. For the template "name '%s' is bad" and the text "name 'x' is bad", the
// second words pair up and the entry gets the argument count 1 and the argument x.
void QzkitProject::AddMessage(int severity, const std::string& format, const std::string& text) {
    std::string line = std::string(QzkitSeverityName(severity)) + ": " + text;
    if (m_messages.find(line) != std::string::npos) return;
    if (!m_messages.empty()) m_messages += "\n";
    m_messages += line;

    // The log entry names the template's code and the texts that filled its
    // placeholders, found by walking the words of template and text side by side.
    std::vector<std::string> fw, tw;
    SplitWords(format, fw);
    SplitWords(text, tw);
    std::vector<std::string> arguments;
    size_t t = 0;
    for (size_t f = 0; f < fw.size() && t < tw.size(); ++f, ++t) {
        if (fw[f].find('%') == std::string::npos) continue;
        std::string word = tw[t];
        // A parenthesised text may span several words but fills one placeholder. The words are
        // joined up to the closing parenthesis, which also moves t on so that the two word lists
        // stay in step: "(not found)" becomes one argument in double quotes.
        if (!word.empty() && word[0] == '(') {
            while (word.find(')') == std::string::npos && t + 1 < tw.size()) word += " " + tw[++t];
            for (char& c : word)
                if (c == '(' || c == ')') c = '"';
        }
        arguments.push_back(WithoutQuotes(word));
    }
    std::string entry = std::string(QzkitSeverityName(severity)) + "," +
                        std::to_string(QzkitMessageCode(format.c_str())) + "," +
                        std::to_string(arguments.size()) + ",";
    for (const std::string& a : arguments) entry += a + ",";
    entry += "\"" + format + "\"";
    if (!m_log.empty()) m_log += "|";
    m_log += entry;
}

// Nothing stores the status; it is derived from the severity names in the collected text and stays
// set until ResetMessages.
int QzkitProject::GetStatus() const {
    int status = 0;
    if (m_messages.find("CANCELLED") != std::string::npos) status |= QZKIT_CANCELLED;
    if (m_messages.find("INFO") != std::string::npos) status |= QZKIT_INFO;
    if (m_messages.find("WARNING") != std::string::npos) status |= QZKIT_WARNING;
    if (m_messages.find("ERROR") != std::string::npos) status |= QZKIT_ERROR;
    return status;
}

void QzkitProject::ResetMessages() {
    m_messages.clear();
    m_log.clear();
    m_archiver->Reset();
}

void QzkitProject::ReportArchiverMessage(const std::string& message) {
    // The archiver's text is kept as it stands; the log names its template.
    if (message.empty()) return;
    // Just the first line of the archiver's text is reported. It also serves as the template when
    // the archiver offers none.
    std::string first = message.substr(0, message.find('\n'));
    std::string tmpl = m_archiver->MessageTemplate();
    AddMessage(QZKIT_ERROR, tmpl.empty() ? first : tmpl, first);
}

// ---------------------------------------------------------------------------
// Accessors

std::string QzkitProject::GetSubmissionFilePath(long i) const {
    QzkitElement* e = m_submissionFiles.Item(i);
    return e ? e->Path() : std::string();
}

// One job ticket anywhere in the project makes this false for every submission file, whether or
// not the ticket belongs to file i.
bool QzkitProject::IsPlainSubmissionFile(long i) const {
    QzkitElement* e = m_submissionFiles.Item(i);
    return e && e->Type() == "sub" && m_jobTickets.Count() == 0;
}

std::string QzkitProject::GetSubmissionFileJobTicket(long i) const {
    QzkitElement* e = m_submissionFiles.Item(i);
    return e ? e->JobTicketName() : std::string();
}

// A type outside 0 to 3 is reported and the old type stays. Otherwise the paths are checked under
// the new type, and reconciled with the configured action when the check returns true.
int QzkitProject::SetProjectType(int type) {
    if (type < 0 || type > 3) return Report(QZKIT_ERROR, QzkitMsg(76), type);
    m_projectType = type;
    if (CheckProjectPaths()) return ReconcileProjectPaths(m_mismatchAction);
    return GetStatus();
}

int QzkitProject::SetPathMismatchAction(int action) {
    if (action < 0 || action > 2) return Report(QZKIT_ERROR, QzkitMsg(84), action);
    m_mismatchAction = action;
    return 0;
}

// The result is not a copy: do not keep it across a call that rebuilds m_effectivePaths, such as
// Clear or ReadProjectFile.
const char* QzkitProject::EffectivePath(int i) const {
    if (m_effectivePaths.Count() != 3) return nullptr;
    const std::string& p = m_effectivePaths.Item(i);
    return p.empty() ? nullptr : p.c_str();
}

void QzkitProject::SetFolderProjectNames(const std::string& folder, const std::string& project) {
    m_folderName = folder;
    m_projectName = project;
    BuildFolderTemplates(false);
}

// The loop runs on after a match, so the last of several equal identifiers wins. That is the same
// entry SetPrivate changes.
const std::string* QzkitProject::GetPrivate(const std::string& identifier) const {
    const std::string* found = nullptr;
    for (long i = 0; i < m_private.Count(); ++i)
        if (m_private.Item(i)->Name() == identifier) found = &m_private.Item(i)->Value();
    return found;
}

// A null value removes the entry. The search runs from the end and stops at the first match, so an
// earlier duplicate becomes visible again after a removal.
void QzkitProject::SetPrivate(const std::string& identifier, const std::string* value) {
    for (long i = m_private.Count() - 1; i >= 0; --i) {
        if (m_private.Item(i)->Name() != identifier) continue;
        if (value)
            m_private.Item(i)->SetValue(*value);
        else
            m_private.RemoveAt(i);
        return;
    }
    if (value) m_private.Append(new QzkitPair(identifier, *value));
}

void QzkitProject::CopyInformation(const InformationSetter& set) const {
    set("COPYRIGHT", m_copyright);
    set("FOLDER_NAME", m_folderName);
    set("PROJECT_NAME", m_projectName);
    set("PROJECT_VERSION", m_projectVersion);
    set("PROJECT_TITLE", m_title);
    set("PROJECT_DESCRIPTION", m_description);
    set("AUTHOR", m_author);
    set("KEYWORDS", m_keywords);
    set("GENERATOR", m_generator);
    set("CREATION_DATE", m_creationDate);
    set("CURRENT_DATE", m_currentDate);
    set("CURRENT_USER", m_currentUser);
    set("PROJECT_TYPE", TypeName());
    set("VERSION", m_version);
}

void QzkitProject::CopyInformationTypeFirst(const InformationSetter& set) const {
    set("PROJECT_TYPE", TypeName());
    set("VERSION", m_version);
    // Type and version have already been handed over, so the wrapper filters them out and the
    // setter sees each field once.
    CopyInformation([&set](const char* field, const std::string& value) {
        if (std::strcmp(field, "PROJECT_TYPE") != 0 && std::strcmp(field, "VERSION") != 0) set(field, value);
    });
}

std::string QzkitProject::TypeName() const {
    static const char* const names[] = {"ZORP", "PS", "PDF", "PPML-GA"};
    return (m_projectType >= 0 && m_projectType <= 3) ? names[m_projectType] : "ZORP";
}

int QzkitProject::ProjectTypeFromName(const std::string& name) const {
    if (name == "ZORP") return 0;
    if (name == "PS") return 1;
    if (name == "PDF") return 2;
    if (name == "PPML-GA") return 3;
    return -1;
}

void QzkitProject::SetUseTar(bool useTar) {
    m_useTar = useTar;
    m_archiver->SetUseTar(useTar);
}

// An empty function is ignored and the previous callback stays, which keeps m_progress callable.
void QzkitProject::SetProgress(QzkitProgressFunction function) {
    if (function) m_progress = std::move(function);
}

void QzkitProject::SetQuestion(QzkitQuestionFunction function) {
    if (function) m_question = std::move(function);
}

int QzkitProject::Progress(const char* task, long long entries, long long totalBytes, long long started,
                           long long bytesDone, const char* entryName, long long entrySize,
                           long long entryDone) {
    return m_progress(this, task, entries, totalBytes, started, bytesDone, entryName, entrySize, entryDone);
}

int QzkitProject::Question(const char* path) { return m_question(this, path); }

std::string QzkitProject::GetArchiveEntryStoredName(long i) const {
    // The project file shifts the elements by one: with two elements, 1 and 2 name them and 3
    // gives an empty text. The range is checked before Item is asked.
    if (i == 0) return m_projectFilePath;
    QzkitElement* e = (i > 0 && i <= m_elements.Count()) ? m_elements.Item(i - 1) : nullptr;
    return e ? e->Path() : std::string();
}

std::string QzkitProject::GetArchiveEntryName(long i) const {
    std::string name;
    QzkitFileName(name, GetArchiveEntryStoredName(i));
    return name;
}
