/*
 * Runs the zip, unzip and tar back ends inside the process by building a command line for each
 * operation and calling their main functions. During a run the archiver is published through
 * g_current, so that code reached from a back end can find it with Current() and report its task,
 * counters and messages. Progress and questions go on to callbacks, which by default lead to the
 * owning project. The message left in the archiver is the result of a run. Creating picks the
 * format by a setting, the other operations by the first bytes of the archive.
 */
#include "QzkitArchiver.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "config/QRNConfig.h"
#include "QzkitProject.h"

namespace {
QzkitArchiver* g_current = nullptr;
}

QzkitArchiver::QzkitArchiver(QzkitProject* owner) : m_owner(owner) {
    ReadLimitSettings();
    if (owner) {
        // Bridges into the owner's progress and question operations.
        m_progress = [](QzkitArchiver* self, const char* task, long long entries, long long total,
                        long long started, long long done, const char* name, long long size,
                        long long entryDone) -> int {
            // The lambdas capture nothing and ask the archiver for its owner at each call, so a
            // missing owner is handled here too.
            QzkitProject* p = self->GetOwner();
            return p ? p->Progress(task, entries, total, started, done, name, size, entryDone) : 0;
        };
        m_question = [](QzkitArchiver* self, const char* path) -> char {
            QzkitProject* p = self->GetOwner();
            if (!p) return 'A';
            // The project file the owner has just put in place is not asked about.
            if (path && p->GetProjectFilePath() == path) return 'Y';
            // Any answer other than 1 or 2 counts as no.
            switch (p->Question(path)) {
            case 1: return 'Y';
            case 2: return 'A';
            default: return 'N';
            }
        };
    } else {
        m_progress = [](QzkitArchiver*, const char*, long long, long long, long long, long long,
                        const char*, long long, long long) { return 0; };
        m_question = [](QzkitArchiver*, const char*) { return 'Y'; };
    }
}

void QzkitArchiver::ReadLimitSettings() {
    QRNIniConfig config("tesk", wxEmptyString, wxEmptyString);
    // Settings are in units of 2^20 bytes, so 5 becomes 5242880. The long long factor keeps large
    // values from overflowing where long has 32 bits; zero and negative settings both give 0.
    auto megs = [&](const char* key) { return config.Read(key, 0L) > 0 ? config.Read(key, 0L) * (1LL << 20) : 0LL; };
    SetMaxEntrySize(megs("archive_max_entry_megs"));
    SetMaxTotalSize(megs("archive_max_total_megs"));
    SetMaxRatio(config.Read("archive_max_ratio", 0L));
}

QzkitArchiver::~QzkitArchiver() {
    // Keeps Current() from handing out a pointer to a destroyed archiver.
    if (g_current == this) g_current = nullptr;
}

// Clears what one run reports and leaves callbacks and limits alone, so an archiver can be used
// for several runs.
void QzkitArchiver::Reset() {
    m_task.clear();
    m_entries = m_totalBytes = m_started = m_bytesDone = 0;
    m_entryName.clear();
    m_entrySize = m_entryDone = 0;
    m_message.clear();
    m_template.clear();
    m_listedText.clear();
    m_listed = m_unlisted = 0;
    m_projectFileFound.clear();
    m_skipped.clear();
}

void QzkitArchiver::SetProgress(QzkitArchiverProgressFunction function) {
    // An empty function is ignored and the callback in place stays.
    if (function) m_progress = std::move(function);
}

void QzkitArchiver::SetQuestion(QzkitArchiverQuestionFunction function) {
    if (function) m_question = std::move(function);
}

int QzkitArchiver::Progress(const char* task, long long entries, long long totalBytes,
                            long long started, long long bytesDone, const char* entryName,
                            long long entrySize, long long entryDone) {
    return m_progress ? m_progress(this, task, entries, totalBytes, started, bytesDone, entryName,
                                   entrySize, entryDone)
                      : 0;
}

char QzkitArchiver::Question(const char* path) { return m_question ? m_question(this, path) : 'Y'; }

std::string QzkitArchiver::Run(std::vector<std::string> argv, int (*backEnd)(int, const char* const*)) {
    // Held until the function returns, so it covers the reset, the back end and the reading of the
    // message.
    QzkitLock lock;
    Reset();
    std::vector<const char*> args;
    // These pointers refer to the strings in argv, which must not be changed until the back end
    // has returned. The closing null follows the convention for main and is not part of the count
    // passed.
    for (const std::string& a : argv) args.push_back(a.c_str());
    args.push_back(nullptr);
    QzkitArchiver* previous = g_current;
    g_current = this;
    backEnd(static_cast<int>(argv.size()), args.data());
    // The earlier archiver is put back rather than null, so a run started within another does not
    // cut the outer one off from its reports.
    g_current = previous;
    // The back end's return value is dropped, so the message is all the caller learns.
    return m_message;
}

std::string QzkitArchiver::Create(const std::string& archive, const QzkitStringList& files) {
    return m_useTar ? TarCreate(archive, files) : ZipCreate(archive, files);
}

std::string QzkitArchiver::Extract(const std::string& archive) {
    return IsTar(archive) ? TarExtract(archive) : UnzipExtract(archive);
}

std::string QzkitArchiver::FindProjectFile(const std::string& archive) {
    return IsTar(archive) ? TarFindProjectFile(archive) : UnzipFindProjectFile(archive);
}

std::string QzkitArchiver::ExtractMember(const std::string& archive, const std::string& name) {
    return IsTar(archive) ? TarExtractMember(archive, name) : UnzipExtractMember(archive, name);
}

std::string QzkitArchiver::ZipCreate(const std::string& archive, const QzkitStringList& files) {
    std::vector<std::string> argv{"zip_main", "-o", archive};
    for (long i = 0; i < files.Count(); ++i) argv.push_back(files.Item(i));
    return Run(argv, zip_main);
}

std::string QzkitArchiver::UnzipExtract(const std::string& archive) {
    return Run({"unzip_main", "-E", archive}, unzip_main);
}

std::string QzkitArchiver::UnzipFindProjectFile(const std::string& archive) {
    return Run({"unzip_main", "-V", archive}, unzip_main);
}

std::string QzkitArchiver::UnzipExtractMember(const std::string& archive, const std::string& name) {
    return Run({"unzip_main", "-A", archive, name}, unzip_main);
}

std::string QzkitArchiver::TarCreate(const std::string& archive, const QzkitStringList& files) {
    std::vector<std::string> argv{"pdtar_main", "-f", archive, "-cv"};
    for (long i = 0; i < files.Count(); ++i) argv.push_back(files.Item(i));
    return Run(argv, pdtar_main);
}

std::string QzkitArchiver::TarExtract(const std::string& archive) {
    return Run({"pdtar_main", "-f", archive, "-xvi"}, pdtar_main);
}

std::string QzkitArchiver::TarFindProjectFile(const std::string& archive) {
    // Differs from TarExtractMember only in passing "!" where the member name would stand.
    return Run({"pdtar_main", "-f", archive, "-xvi", "!"}, pdtar_main);
}

std::string QzkitArchiver::TarExtractMember(const std::string& archive, const std::string& name) {
    return Run({"pdtar_main", "-f", archive, "-xvi", name}, pdtar_main);
}

bool QzkitArchiver::IsTar(const std::string& path) {
    int fd = open(QzkitAbsolutePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char head[2] = {0, 0};
    ssize_t n = read(fd, head, 2);
    close(fd);
    // Whatever does not start with PK is treated as tar, including a file of fewer than two bytes.
    // A file that cannot be opened returned false above and therefore goes to unzip.
    return !(n == 2 && head[0] == 'P' && head[1] == 'K');
}

namespace {
QzkitArchiver* Orphan() {
    // Back ends called directly report into a private archiver.
    static QzkitArchiver* orphan = new QzkitArchiver(nullptr);
    return orphan;
}
}  // namespace

QzkitArchiver* QzkitArchiver::Current() { return g_current ? g_current : Orphan(); }

QzkitArchiver* QzkitArchiver::BeginRun() {
    // Run() has already reset a published archiver. The private one has no such step, so it is
    // reset below, or the message and counters of the previous direct call would carry over.
    if (g_current) return g_current;
    Orphan()->Reset();
    return Orphan();
}

void QzkitArchiver::SetTask(const char* format, const std::string& name) {
    m_task = QzkitFormatText(format, name.c_str());
}

// Sets the totals and restarts the running counts, so it has to come before the first
// StartEntry().
void QzkitArchiver::SetCounters(long long entries, long long totalBytes) {
    m_entries = entries;
    m_totalBytes = totalBytes;
    m_started = 0;
    m_bytesDone = 0;
}

void QzkitArchiver::StartEntry(const std::string& name, long long size) {
    m_entryName = name;
    m_entrySize = size;
    m_entryDone = 0;
    ++m_started;
}

// Feeds the overall and the entry count together. After SetCounters(2, 300), an entry of 100 and
// AddBytes(60), both stand at 60; the next StartEntry() returns the entry count to 0 and keeps the
// overall one at 60.
void QzkitArchiver::AddBytes(long long n) {
    m_bytesDone += n;
    m_entryDone += n;
}

int QzkitArchiver::CallProgress() {
    return Progress(m_task.c_str(), m_entries, m_totalBytes, m_started, m_bytesDone,
                    m_entryName.c_str(), m_entrySize, m_entryDone);
}

// The text arrives ready to show; the format serves only as a key for the kind of message. With
// keepFirst, a message of another kind is dropped once one is present. Without it, the new text
// replaces everything gathered so far.
void QzkitArchiver::SetMessage(const char* format, const std::string& text, bool keepFirst) {
    if (keepFirst && !m_message.empty()) {
        // More of the same kind (entries refused, say): each is named, up to
        // a bound that keeps a hostile archive's message readable.
        if (m_template != format) return;
        if (m_listed < kMaxListedMessages) {
            m_listedText += "\n" + text;
            ++m_listed;
        } else {
            ++m_unlisted;
        }
        // Rebuilt from the listed texts each time, so the closing count is replaced and not
        // appended again. If the bound were 3, five messages of one kind would give three texts
        // and "(2 more not listed)".
        m_message = m_listedText;
        if (m_unlisted > 0) m_message += QzkitFormatText("\n(%s more not listed)", std::to_string(m_unlisted).c_str());
        return;
    }
    m_message = m_listedText = text;
    m_template = format;
    // The first message counts towards the bound.
    m_listed = 1;
    m_unlisted = 0;
}
