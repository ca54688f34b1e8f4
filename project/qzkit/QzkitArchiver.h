// The archiver of the project library: packs and unpacks project containers
// (zip through minizip, tar of our own) through three back ends that take a
// command-line style argument vector. Only the archiver calls the back ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "QzkitBase.h"

class QzkitProject;
class QzkitArchiver;

// Progress: (archiver or owner, task text, number of entries, total bytes,
// entries started, bytes done, current entry name, current entry size,
// current entry bytes done). A non-zero answer asks the back end to stop.
using QzkitArchiverProgressFunction = std::function<int(QzkitArchiver*, const char* task,
    long long entries, long long totalBytes, long long started, long long bytesDone,
    const char* entryName, long long entrySize, long long entryDone)>;
// Overwrite question for an existing file: 'Y' overwrite, 'A' overwrite this
// and every later file, 'N' keep the file.
using QzkitArchiverQuestionFunction = std::function<char(QzkitArchiver*, const char* path)>;

class QzkitArchiver {
public:
    // An archiver owned by a library project bridges its progress and question
    // into the owner; a free-standing one (owner null) uses the defaults.
    explicit QzkitArchiver(QzkitProject* owner = nullptr);
    virtual ~QzkitArchiver();
    QzkitArchiver(const QzkitArchiver&) = delete;
    QzkitArchiver& operator=(const QzkitArchiver&) = delete;

    // Each returns the message text, empty on success. Relative paths are
    // taken against the library's working folder, into which extraction writes.
    virtual std::string Create(const std::string& archive, const QzkitStringList& files);
    virtual std::string Extract(const std::string& archive);
    virtual std::string FindProjectFile(const std::string& archive);
    virtual std::string ExtractMember(const std::string& archive, const std::string& name);
    virtual QzkitProject* GetOwner() const { return m_owner; }
    virtual void Reset();
    virtual void SetUseTar(bool useTar) { m_useTar = useTar; }
    virtual bool GetUseTar() const { return m_useTar; }
    virtual void Destroy() { delete this; }
    virtual void SetProgress(QzkitArchiverProgressFunction function);
    virtual void SetQuestion(QzkitArchiverQuestionFunction function);
    virtual int Progress(const char* task, long long entries, long long totalBytes,
                         long long started, long long bytesDone, const char* entryName,
                         long long entrySize, long long entryDone);
    virtual char Question(const char* path);
    virtual std::string ZipCreate(const std::string& archive, const QzkitStringList& files);
    virtual std::string UnzipExtract(const std::string& archive);
    virtual std::string UnzipFindProjectFile(const std::string& archive);
    virtual std::string UnzipExtractMember(const std::string& archive, const std::string& name);
    virtual std::string TarCreate(const std::string& archive, const QzkitStringList& files);
    virtual std::string TarExtract(const std::string& archive);
    virtual std::string TarFindProjectFile(const std::string& archive);
    virtual std::string TarExtractMember(const std::string& archive, const std::string& name);
    // True unless the file begins with "PK"; false when it cannot be opened.
    virtual bool IsTar(const std::string& path);

    // Caps of an extraction; passing one stops it with a message and removes
    // what it created. Defaults from the settings file ("tesk.ini"):
    //   archive_max_entry_megs  largest entry (default 4096 = 4 GiB)
    //   archive_max_total_megs  all entries of one run together (default 8192)
    //   archive_max_ratio       how many times its stored size an entry may
    //                           expand once it is past the ratio-free size
    //                           (default 200; the first 64 MiB of an entry
    //                           expand freely: blank images compress 1000:1)
    // Zero or less: the default.
    static const long long kDefaultMaxEntrySize = 4LL << 30;
    static const long long kDefaultMaxTotalSize = 8LL << 30;
    static const long long kDefaultMaxRatio = 200;
    static const long long kDefaultRatioFreeBytes = 64LL << 20;
    void SetMaxEntrySize(long long bytes) { m_maxEntrySize = bytes > 0 ? bytes : kDefaultMaxEntrySize; }
    long long GetMaxEntrySize() const { return m_maxEntrySize; }
    void SetMaxTotalSize(long long bytes) { m_maxTotalSize = bytes > 0 ? bytes : kDefaultMaxTotalSize; }
    long long GetMaxTotalSize() const { return m_maxTotalSize; }
    void SetMaxRatio(long long ratio) { m_maxRatio = ratio > 0 ? ratio : kDefaultMaxRatio; }
    long long GetMaxRatio() const { return m_maxRatio; }
    void SetRatioFreeBytes(long long bytes) { m_ratioFreeBytes = bytes >= 0 ? bytes : kDefaultRatioFreeBytes; }
    long long GetRatioFreeBytes() const { return m_ratioFreeBytes; }
    // Reads the three settings (missing or invalid ones give the defaults).
    void ReadLimitSettings();

    // What the back ends report.
    const std::string& TaskText() const { return m_task; }
    long long EntryCount() const { return m_entries; }
    long long TotalBytes() const { return m_totalBytes; }
    long long EntriesStarted() const { return m_started; }
    long long BytesDone() const { return m_bytesDone; }
    const std::string& CurrentEntryName() const { return m_entryName; }
    long long CurrentEntrySize() const { return m_entrySize; }
    long long CurrentEntryDone() const { return m_entryDone; }
    const std::string& Message() const { return m_message; }
    const std::string& MessageTemplate() const { return m_template; }
    // The project file found by the last find-project-file run ("" for none):
    // the stored entry name (zip) or the full output path (tar).
    const std::string& ProjectFileFound() const { return m_projectFileFound; }

    // Used by the back ends on the current archiver.
    static QzkitArchiver* Current();
    // The current archiver at the start of a back-end run (the private one
    // starts clean).
    static QzkitArchiver* BeginRun();
    void SetTask(const char* format, const std::string& name);
    void SetCounters(long long entries, long long totalBytes);
    void StartEntry(const std::string& name, long long size);
    void AddBytes(long long n);
    int CallProgress();
    // Records a failure. With keepFirst, a failure of another kind than the
    // first is dropped and one of the same kind is added on a line of its own
    // (at most kMaxListedMessages lines, then a count of the rest).
    static const int kMaxListedMessages = 20;
    void SetMessage(const char* format, const std::string& text, bool keepFirst = false);
    void SetProjectFileFound(const std::string& name) { m_projectFileFound = name; }
    // An entry of a kind that is never extracted (a link, a pipe, a device):
    // the run goes on, and the report names it (one line each).
    void AddSkippedEntry(const std::string& line) { m_skipped.push_back(line); }
    const std::vector<std::string>& SkippedEntries() const { return m_skipped; }
    void AddTotalBytes(long long n) { m_totalBytes += n; }

private:
    std::string Run(std::vector<std::string> argv, int (*backEnd)(int, const char* const*));

    QzkitProject* m_owner;
    bool m_useTar = false;
    QzkitArchiverProgressFunction m_progress;
    QzkitArchiverQuestionFunction m_question;
    std::string m_task;
    long long m_entries = 0, m_totalBytes = 0, m_started = 0, m_bytesDone = 0;
    std::string m_entryName;
    long long m_entrySize = 0, m_entryDone = 0;
    std::string m_message, m_template;
    std::string m_listedText;  // the listed lines of the message
    int m_listed = 0;
    long long m_unlisted = 0;
    std::vector<std::string> m_skipped;
    std::string m_projectFileFound;
    long long m_maxEntrySize = kDefaultMaxEntrySize;
    long long m_maxTotalSize = kDefaultMaxTotalSize;
    long long m_maxRatio = kDefaultMaxRatio;
    long long m_ratioFreeBytes = kDefaultRatioFreeBytes;
};

// The back ends. They report through the current archiver (a private one when
// called without an archiver) and are not reentrant: callers hold the
// library's critical section.
int zip_main(int argc, const char* const* argv);
int unzip_main(int argc, const char* const* argv);
int pdtar_main(int argc, const char* const* argv);

// The small zip writer of the project's built-in self test: zip_main's steps
// with ".zip" as default extension and console-style messages collected in
// one module-wide text (QzkitSelfTestZipMessages). Progress goes to the member
// hook: (files opened before, path) when a file is opened, (files opened, null)
// before every 16 KB block.
int QzkitSelfTestZip(int argc, const char* const* argv);
std::string QzkitSelfTestZipMessages();
void QzkitClearSelfTestZipMessages();
void QzkitSetSelfTestMemberHook(std::function<void(int number, const char* name)> hook);
