// The tar back end: writes the plain tar layout of the project library
// (header blocks without "ustar" magic, 512-byte blocks in records of
// blocking factor x 512 bytes) and reads that layout and the common ones.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "QzkitArchiver.h"
#include "QzkitExtractFile.h"
#include "files/ZORPSafeFile.h"

namespace {

// Headers and file data both move in units of this size, so data whose length is no multiple of it
// is followed by padding up to the next block.
const int kBlock = 512;
// Largest POSIX extended header read; a path in it stays below PATH_MAX.
const long long kMaxExtendedHeader = 1 << 20;
const char* const kModule = "pdtar";
// A letter followed by a colon takes a value. The colon is itself found by strchr, which is why
// pdtar_main rejects it separately.
const char* const kOptions = "b:BcdDf:hikmopstT:vxzZ";

const char* const kUsage =
    "tar: valid options:\n"
    "-b N\tblocking factor N (block size = Nx512 bytes)\n"
    "-B\treblock as we read (for reading 4.2BSD pipes)\n"
    "-c\tcreate an archive\n"
    "-D\tdump record number within archive with each message\n"
    "-f F\tread/write archive from file or device F\n"
    "-h\tdon't dump symbolic links; dump the files they point to\n"
    "-i\tignore blocks of zeros in the archive, which normally mean EOF\n"
    "-k\tkeep existing files, don't overwrite them from the archive\n"
    "-m\tdon't extract file modified time\n"
    "-o\twrite an old V7 format archive, rather than ANSI [draft 6] format\n"
    "-p\tdo extract all protection information\n"
    "-s\tlist of names to extract is sorted to match the archive\n"
    "-t\tlist a table of contents of an archive\n"
    "-T F\tget names to extract or create from file F\n"
    "-v\tverbosely list what files we process\n"
    "-x\textract files from an archive\n"
    "-z or Z\trun the archive through compress(1)\n";

// Module state, reset at the start of every run.
struct TarState {
    QzkitArchiver* a = nullptr;
    // Blocks per record; 20 gives records of 20 x 512 = 10240 bytes.
    int blocking = 20;
    bool reblock = false, create = false, extract = false, list = false;
    bool keep = false, oldFormat = false, verbose = false;
    std::string archive = "/dev/rmt8";
    std::string namesFile;
    std::vector<std::string> names;
    // Runs parallel to names, marking those that matched an entry. In member mode it is empty
    // until the member turns up and then holds one element.
    std::vector<bool> found;
    bool findMode = false;
    std::string member;
    bool memberMode = false;
    bool overwriteAll = false;
    std::string folder;
    // Points at a local of ExtractOrList, so it must be null again before that function returns.
    QzkitExtractGuard* guard = nullptr;
    // record I/O
    int fd = -1;
    std::vector<char> record;
    // Byte offsets into record. position is the next block to hand out; valid, used only for
    // reading, is the end of the whole blocks that were read.
    size_t position = 0, valid = 0;
    bool eof = false, firstRead = true;
};

// Shared by every function below, so only one run can be active at a time. pdtar_main fills in the
// options, then Create or ExtractOrList moves blocks through record and fd.
TarState S;

// Reports through the archiver with a numeric tag and the system's text for error. The error
// number is passed by value, so callers hand over errno before another call can change it.
void Tag(int tag, const std::string& file, int error) {
    S.a->SetMessage(QzkitMsg(100),
                    QzkitFormatText(QzkitMsg(100), tag, file.c_str(), std::strerror(error)), true);
}

size_t RecordSize() { return static_cast<size_t>(S.blocking) * kBlock; }

// ---- writing

bool FlushRecord() {
    size_t done = 0;
    // write may take only part of the record, for instance on a pipe, so the loop goes on from
    // what was accepted.
    while (done < S.record.size()) {
        ssize_t n = write(S.fd, S.record.data() + done, S.record.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { Tag(5, S.archive, errno); return false; }
        // A write that accepts nothing is treated as a full device; retrying it could loop
        // forever.
        if (n == 0) { Tag(52, S.archive, ENOSPC); return false; }
        done += static_cast<size_t>(n);
    }
    // Later blocks rely on these zeros: the padding after a short last data block and the
    // end-of-archive blocks are never cleared on their own.
    std::fill(S.record.begin(), S.record.end(), 0);
    S.position = 0;
    return true;
}

// The block is counted in position before the caller has filled it. Each caller must therefore
// fill it first and then call BlockWritten, which sends the record out once its last block is
// done. The pointer is into record and is good only until that flush.
char* NextWriteBlock() {
    if (S.position >= S.record.size() && !FlushRecord()) return nullptr;
    char* block = S.record.data() + S.position;
    S.position += kBlock;
    return block;
}

bool BlockWritten() { return S.position < S.record.size() || FlushRecord(); }

void PutOctal(char* field, int width, unsigned long long value) {
    // width digits right-aligned, blank-padded, then a blank (size, time)
    // or a blank and a NUL (mode, owner, group).
    // Formatted in full first: callers check Fits(), and a longer value keeps
    // its leading digits exactly as a bounded snprintf into the field would.
    char digits[32];
    // A 64-bit value has at most 22 octal digits, so 32 bytes hold it with its NUL. With width 6,
    // the value 420 becomes three blanks and 644.
    std::snprintf(digits, sizeof digits, "%*llo", width, value);
    std::memcpy(field, digits, size_t(width));
    // The field passed in needs width + 1 bytes because of this NUL.
    field[width] = '\0';
}

// An octal digit holds 3 bits: 6 digits take values below 2^18 = 262144, and 11 digits take values
// below 2^33, which is 8 GiB. From 22 digits on, everything fits, and the early answer avoids a
// shift by 66 bits, which would be undefined.
bool Fits(unsigned long long value, int digits) {
    return digits >= 22 || value < (1ULL << (3 * digits));
}

// The checksum adds up all 512 bytes with its own 8 bytes counted as blanks, so this must run
// after every other field is set. The largest possible sum, 512 x 255 = 130560, is 377000 in octal
// and fits the six digits.
void FinishHeader(char* h) {
    std::memset(h + 148, ' ', 8);
    unsigned sum = 0;
    for (int i = 0; i < kBlock; ++i) sum += static_cast<unsigned char>(h[i]);
    char field[8];
    std::snprintf(field, sizeof field, "%6o", sum & 0777777);
    std::memcpy(h + 148, field, 6);
    h[154] = '\0';
    h[155] = '\0';
}

void FillHeader(char* h, const std::string& name, const struct stat& st, char type,
                unsigned long long size) {
    std::memset(h, 0, kBlock);
    // The name must be shorter than 100 bytes, which callers check first; the cleared header then
    // supplies the NUL after it.
    std::memcpy(h, name.data(), name.size());
    char field[16];
    auto small = [&](int offset, unsigned long long value) {
        // A value too long for six digits is stored as 0, not cut to its leading digits; a user id
        // of 300000 becomes 0.
        if (!Fits(value, 6)) value = 0;
        PutOctal(field, 6, value);
        std::memcpy(h + offset, field, 6);
        h[offset + 6] = ' ';
        h[offset + 7] = '\0';
    };
    auto large = [&](int offset, unsigned long long value) {
        PutOctal(field, 11, value);
        // Eleven digits and a blank fill the 12-byte field exactly, so the NUL that PutOctal adds
        // is left behind.
        std::memcpy(h + offset, field, 11);
        h[offset + 11] = ' ';
    };
    small(100, st.st_mode & 07777);
    small(108, st.st_uid);
    small(116, st.st_gid);
    large(124, size);
    // Times before 1970 are negative and have no form in this field, so they are stored as 0.
    large(136, st.st_mtime > 0 ? static_cast<unsigned long long>(st.st_mtime) : 0);
    h[156] = type;
    if (type == '3' || type == '4') {
        small(329, 0);
        small(337, 0);
    }
    FinishHeader(h);
}

// Used only for the progress total. A file that can't be examined counts as 0 here and is reported
// later by AddFile.
long long PathSize(const std::string& path) {
    struct stat st;
    if (stat(QzkitAbsolutePath(path).c_str(), &st) != 0) return 0;
    return static_cast<long long>(st.st_size);
}

// Adds one file; false ends the write.
bool AddFile(const std::string& given) {
    std::string path = QzkitAbsolutePath(given);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        // A file that can't be examined is reported, and true lets the remaining names go on.
        Tag(7, given, errno);
        return true;
    }
    // Folders are passed over without a message, and their contents are not walked.
    if (S_ISDIR(st.st_mode)) return true;
    std::string name;
    QzkitFileName(name, given);
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        if (S.oldFormat) {
            Tag(69, given, EINVAL);
            return true;
        }
        // No long-name entries are written, so a name must fit the 100-byte field with its NUL; 99
        // bytes is the longest accepted.
        if (name.size() >= 100) {
            Tag(70, given, ENAMETOOLONG);
            return true;
        }
        char* h = NextWriteBlock();
        if (!h) return false;
        FillHeader(h, name, st, S_ISCHR(st.st_mode) ? '3' : '4', 0);
        if (!BlockWritten()) return false;
        if (S.verbose) Tag(68, given, 0);
        return true;
    }
    if (!S_ISREG(st.st_mode)) {
        Tag(69, given, EINVAL);
        return true;
    }
    // The header promises this size before any data is read. Exactly that many bytes must follow,
    // so growth of the file during the run is left out and shrinkage ends the write.
    unsigned long long size = static_cast<unsigned long long>(st.st_size);
    S.a->StartEntry(given, static_cast<long long>(size));
    if (S.a->CallProgress() != 0) {
        Tag(81, given, ECANCELED);
        return false;
    }
    int in = -1;
    // An empty file that everyone may read needs no open. An empty file with mode 0600 is still
    // opened, so that a lack of access gets reported.
    if (!(size == 0 && (st.st_mode & 0444) == 0444)) {
        in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            Tag(7, given, errno);
            return true;
        }
    }
    if (name.size() >= 100) {
        Tag(70, given, ENAMETOOLONG);
        if (in >= 0) close(in);
        return true;
    }
    // Sizes from 8 GiB up don't fit eleven octal digits. The check comes before a block is taken,
    // so the skipped file leaves no trace in the archive.
    if (!Fits(size, 11)) {
        Tag(69, given, EFBIG);
        if (in >= 0) close(in);
        return true;
    }
    char* h = NextWriteBlock();
    if (!h) {
        if (in >= 0) close(in);
        return false;
    }
    FillHeader(h, name, st, '\0', size);
    if (!BlockWritten()) {
        if (in >= 0) close(in);
        return false;
    }
    unsigned long long left = size;
    bool ok = true;
    while (left > 0) {
        char* block = NextWriteBlock();
        if (!block) { ok = false; break; }
        // A file of 1300 bytes goes out as 512, 512 and 276 bytes; the other 236 bytes of the
        // third block are still zero from the last clearing of the record.
        size_t want = left < static_cast<unsigned long long>(kBlock) ? static_cast<size_t>(left) : kBlock;
        size_t got = 0;
        while (got < want) {
            ssize_t n = read(in, block + got, want - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) { Tag(8, given, errno); ok = false; break; }
            // The file ended before the size in its header. The entry can't be completed, so the
            // whole write is given up instead of going on with the next file.
            if (n == 0) { Tag(61, given, EIO); ok = false; break; }
            got += static_cast<size_t>(n);
        }
        if (!ok) break;
        left -= want;
        if (!BlockWritten()) { ok = false; break; }
        S.a->AddBytes(static_cast<long long>(want));
        // A nonzero result cancels. It is checked after each block, so a large file can be stopped
        // midway.
        if (S.a->CallProgress() != 0) {
            Tag(82, given, ECANCELED);
            ok = false;
            break;
        }
    }
    if (in >= 0) close(in);
    return ok;
}

void Create() {
    S.a->SetTask("Creating archive: %s", S.archive);
    long long total = 0;
    // The sizes are added up before anything is written, so that progress has a total to count
    // against.
    for (const std::string& n : S.names) total += PathSize(n);
    S.a->SetCounters(static_cast<long long>(S.names.size()), total);
    S.record.assign(RecordSize(), 0);
    S.position = 0;

    bool toStdout = S.archive == "-";
    const std::string target = QzkitAbsolutePath(S.archive);
    // Written beside the target and renamed over it only when complete, with
    // the permissions of the archive it replaces or the user's usual ones.
    std::unique_ptr<ZORPSafeFile> file;
    if (toStdout) {
        S.fd = 1;
    } else {
        file.reset(new ZORPSafeFile(target, ZORPSafeFile::ReplaceLinks));
        if (!file->IsOk()) {
            S.a->SetMessage(QzkitMsg(65),
                            QzkitFormatText(QzkitMsg(65), S.archive.c_str(), S.archive.c_str()));
            return;
        }
        S.fd = file->GetFd();
    }
    bool ok = true;
    for (const std::string& n : S.names)
        if (!(ok = AddFile(n))) break;
    // After a failure the end blocks are left out, and the commit below doesn't take place either.
    if (ok) {
        // Two zero blocks, then the last record whole.
        for (int i = 0; i < 2 && ok; ++i) ok = NextWriteBlock() != nullptr && BlockWritten();
        // If the second zero block filled the record, BlockWritten has already sent it and
        // position is 0; flushing again would add an empty record.
        if (ok && S.position > 0) ok = FlushRecord();
    }
    // Standard output has no file to commit, and its descriptor is left open.
    if (toStdout) return;
    S.fd = -1;  // the file's own, closed by its commit or its end
    // Any problem keeps an earlier archive of that name untouched.
    if (ok && S.a->Message().empty() && !file->Commit()) Tag(5, S.archive, file->GetError());
}

// ---- reading

bool FillRecord() {
    size_t size = RecordSize();
    size_t got = 0;
    // Counts read errors in a row; any successful read resets it, and the eleventh in succession
    // gives up.
    int failures = 0;
    for (;;) {
        ssize_t n = read(S.fd, S.record.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Tag(6, S.archive, errno);
            if (++failures > 10) {
                Tag(53, S.archive, errno);
                S.eof = true;
                return false;
            }
            continue;
        }
        failures = 0;
        // End of input. What has been gathered so far is still used below, which is how a short
        // last record gets read.
        if (n == 0) {
            if (got > 0 && S.reblock) Tag(55, S.archive, EIO);
            break;
        }
        got += static_cast<size_t>(n);
        if (got == size) break;
        // Without reblocking, a total that is no multiple of 512 ends the record at once; the
        // incomplete block is dropped when valid is computed.
        if (got % kBlock != 0 && !S.reblock) {
            Tag(56, S.archive, EIO);
            break;
        }
        if (!S.reblock) {
            // A regular file gives whole reads; a short one here is the end.
            continue;
        }
    }
    if (S.firstRead && got > 0 && got < size && S.verbose && !S.reblock) Tag(54, S.archive, EIO);
    S.firstRead = false;
    // Only whole blocks count: 1300 bytes read give a valid of 1024.
    S.valid = got - got % kBlock;
    S.position = 0;
    if (S.valid == 0) {
        S.eof = true;
        return false;
    }
    return true;
}

// The pointer is into record and may be overwritten by the next call, so callers copy or use the
// block first. Once eof is set, every later call returns null.
const char* NextReadBlock() {
    if (S.eof) return nullptr;
    if (S.position >= S.valid && !FillRecord()) return nullptr;
    const char* block = S.record.data() + S.position;
    S.position += kBlock;
    return block;
}

// Resets all reading state, because an extraction from a file opens the archive twice: once for
// Validate and once for the extraction itself.
bool OpenForReading() {
    S.record.assign(RecordSize(), 0);
    S.position = S.valid = 0;
    S.eof = false;
    S.firstRead = true;
    if (S.archive == "-") {
        S.fd = 0;
        return true;
    }
    S.fd = open(QzkitAbsolutePath(S.archive).c_str(), O_RDONLY | O_CLOEXEC);
    if (S.fd < 0) {
        S.a->SetMessage(QzkitMsg(65),
                        QzkitFormatText(QzkitMsg(65), S.archive.c_str(), S.archive.c_str()));
        return false;
    }
    return true;
}

void CloseReading() {
    // Descriptor 0 is standard input and stays open.
    if (S.fd > 0) close(S.fd);
    S.fd = -1;
}

// Skips leading blanks, then reads octal digits up to a blank, a NUL or the end of the field; "
// 1750 " gives 1000. The result is -1 for an all-blank field, a foreign character or a value too
// large, and 0 for a field that starts with a NUL.
long long ReadOctal(const char* field, int width) {
    int i = 0;
    bool allBlank = true;
    for (int k = 0; k < width; ++k)
        if (field[k] != ' ') allBlank = false;
    if (allBlank) return -1;
    while (i < width && field[i] == ' ') ++i;
    long long value = 0;
    bool digits = false;
    while (i < width && field[i] >= '0' && field[i] <= '7') {
        // Tested before multiplying: a value of at most 2^58 grows to at most 2^61 + 7, so it
        // can't overflow.
        if (value > (1LL << 58)) return -1;
        value = value * 8 + (field[i] - '0');
        digits = true;
        ++i;
    }
    if (i < width && field[i] != '\0' && field[i] != ' ') return -1;
    return digits ? value : 0;
}

struct Header {
    std::string name;
    char type;
    long long size;
    long long mode;
};

// Next header; false at the end of the archive or at a block that is no header.
bool ReadHeader(Header& h) {
    const char* b = NextReadBlock();
    if (!b) return false;
    unsigned sum = 0;
    bool zero = true;
    for (int i = 0; i < kBlock; ++i) {
        unsigned char c = static_cast<unsigned char>(b[i]);
        if (i >= 148 && i < 156) {
            // Its own field counts as eight blanks, matching how FinishHeader computed the sum.
            sum += ' ';
        } else {
            sum += c;
            if (c) zero = false;
        }
    }
    long long stored = ReadOctal(b + 148, 8);
    // An all-zero block also ends here: its sum is 8 x 32 = 256, while its stored value reads as
    // 0. The first zero block thus ends the archive, and the second is not needed.
    if (stored < 0 || static_cast<unsigned>(stored) != sum) return false;
    if (zero) return false;
    size_t len = 0;
    while (len < 100 && b[len]) ++len;
    // A name may fill all 100 bytes without a NUL, so the length is bounded instead of relying on
    // one.
    h.name.assign(b, len);
    h.type = b[156];
    // A hard link carries no data, so its size field is ignored; using it would skip over the
    // headers that follow.
    h.size = h.type == '1' ? 0 : ReadOctal(b + 124, 12);
    h.mode = ReadOctal(b + 100, 8);
    if (h.mode < 0) h.mode = 0644;
    // Without a readable size the next header can't be located, so reading ends here.
    return h.size >= 0;
}

// Skips or passes the data of an entry to out; false at a premature end.
bool ReadData(const Header& h, QzkitOutputFile* out, bool progress, bool& writeFailed) {
    long long left = h.size;
    while (left > 0) {
        const char* b = NextReadBlock();
        if (!b) {
            Tag(75, h.name, EIO);
            return false;
        }
        size_t n = left < kBlock ? static_cast<size_t>(left) : kBlock;
        // Lowered before the guard is called, so that h.size - left includes this block: for 1300
        // bytes it gives 512, 1024 and 1300.
        left -= static_cast<long long>(n);
        if (out && !writeFailed) {
            if (!out->Write(b, n)) {
                // Saved at once, since Abort may change errno.
                const int error = errno;
                writeFailed = true;
                out->Abort();
                S.a->SetMessage(QzkitWriteFailedFormat,
                                QzkitFormatText(QzkitWriteFailedFormat, QzkitShownName(h.name).c_str(),
                                                std::strerror(error)));
                return true;  // the run stops; what is left of the entry is not read
            }
            S.a->AddBytes(static_cast<long long>(n));
            if (progress) S.a->CallProgress();
            // The guard sees each block after it is written and can stop the run. As with a failed
            // write, the result is true with writeFailed set, so the caller has to test both.
            if (!S.guard->Count(h.name, h.size - left, -1, static_cast<long long>(n))) {
                out->Abort();
                writeFailed = true;
                return true;  // the run stops
            }
        }
    }
    return true;
}

// With no output file, ReadData touches neither writeFailed nor the guard, so this also works
// where S.guard is null. An entry that isn't extracted must still be skipped, or its data would be
// taken for headers.
bool SkipData(const Header& h) {
    bool dummy = false;
    return ReadData(h, nullptr, false, dummy);
}

// A name matches itself and everything below it: "docs" takes "docs" and "docs/a.txt" but not
// "docs2". With no names given, everything matches and index is left alone, so callers must not
// use it then.
bool MatchesNames(const std::string& name, size_t& index) {
    if (S.names.empty()) return true;
    for (size_t i = 0; i < S.names.size(); ++i) {
        const std::string& n = S.names[i];
        if (name.compare(0, n.size(), n) == 0 &&
            (name.size() == n.size() || QzkitIsSeparator(name[n.size()]))) {
            index = i;
            return true;
        }
    }
    return false;
}

// An entry skipped for its name (the others go on).
void Refuse(const std::string& name, const std::string& reason) {
    S.a->SetMessage(QzkitRefusedEntryFormat,
                    QzkitFormatText(QzkitRefusedEntryFormat, QzkitShownName(name).c_str(), reason.c_str()), true);
}

void MakeFolder(const Header& h) {
    // The output path is empty because only the entry's name is to be judged here.
    const std::string refused = QzkitRefusedName(h.name, std::string());
    if (!refused.empty()) {
        Refuse(h.name, refused);
        return;
    }
    std::vector<std::string> parts;
    if (!QzkitSafeComponents(h.name, parts)) {
        Tag(17, h.name, EACCES);
        return;
    }
    if (S.guard) S.guard->NoteFolders(S.folder, parts, parts.size());
    // A name that yields no components needs no folder and is not an error.
    if (!parts.empty() && !QzkitMakeSafeFolders(S.folder, parts, parts.size())) Tag(17, h.name, errno);
}

// Extracts a regular entry (its header read); false ends the run.
bool ExtractRegular(const Header& h) {
    std::string fileName;
    QzkitFileName(fileName, h.name);
    if (!QzkitIsPlainName(fileName)) {  // names ending in a separator are folders
        MakeFolder(h);
        return SkipData(h);
    }
    // The output is built from fileName, not from the full entry name, while the refusal check
    // below is given both.
    std::string output = QzkitJoin(S.folder, fileName);
    std::string refused = QzkitRefusedName(h.name, output);
    if (!refused.empty()) {
        Refuse(h.name, refused);
        return SkipData(h);
    }
    // A refusal by the guard ends the whole run, unlike a refused name, which costs only this
    // entry.
    if (!S.guard->AdmitEntry(h.name, h.size)) return false;
    struct stat st;
    // lstat doesn't follow links, so a symbolic link at the output path counts as existing even
    // when its target is missing.
    bool exists = lstat(output.c_str(), &st) == 0;
    if (exists && S.keep) {
        Tag(9, output, EEXIST);
        return SkipData(h);
    }
    // Asked for each existing file until the answer is A, which covers the rest of the run. N
    // skips the entry; any other answer replaces the file.
    if (exists && !S.overwriteAll && !S.findMode) {
        char answer = S.a->Question(output.c_str());
        if (answer == 'N') return SkipData(h);
        if (answer == 'A') S.overwriteAll = true;
    }
    if (S.guard) S.guard->CleanFolder(S.folder);
    QzkitOutputFile out;
    // Only the nine permission bits are kept: an entry with mode 04755 is created with 0755,
    // without its set-user-ID bit.
    if (!out.Open(output, static_cast<mode_t>(h.mode & 0777))) {
        Tag(9, output, errno);
        return SkipData(h);
    }
    S.a->StartEntry(h.name, h.size);
    // Stopping at this point gives up this entry only: the output is aborted, its data is skipped
    // and the run goes on.
    if (!S.findMode && S.a->CallProgress() != 0) {
        out.Abort();
        return SkipData(h);
    }
    bool writeFailed = false;
    if (!ReadData(h, &out, !S.findMode, writeFailed)) return false;
    if (writeFailed) return false;  // a full disk fails the next entry as well
    // Only a file that didn't exist before is noted as created; one that replaced an existing file
    // is not.
    if (!out.Commit(-1)) Tag(11, output, errno);
    else if (S.findMode) S.a->SetProjectFileFound(output);
    else if (!exists) S.guard->NoteCreated(output);
    return true;
}

// The "path" record of POSIX extended attributes ("<length> path=<value>\n").
std::string PaxPath(const std::string& data) {
    // Each record's length counts its own digits, the blank and the newline. In "16
    // path=abc/def\n" the blank is at offset 2, so the 13 characters after it are taken and the
    // newline is dropped. If there are several path records, the last one wins.
    std::string path;
    size_t at = 0;
    while (at < data.size()) {
        size_t space = data.find(' ', at);
        if (space == std::string::npos) break;
        long length = std::strtol(data.c_str() + at, nullptr, 10);
        // A length that is no positive number or reaches past the data ends the parsing; a path
        // found earlier is kept.
        if (length <= 0 || at + static_cast<size_t>(length) > data.size()) break;
        std::string record = data.substr(space + 1, at + length - space - 1);
        if (!record.empty() && record.back() == '\n') record.pop_back();
        if (record.compare(0, 5, "path=") == 0) path = record.substr(5);
        at += static_cast<size_t>(length);
    }
    return path;
}

void Validate() {
    Header h;
    std::string longName;
    while (ReadHeader(h)) {
        // These entries only describe others, so they are skipped without being counted.
        if (h.type == 'L' || h.type == 'K' || h.type == 'x' || h.type == 'g') {
            if (!SkipData(h)) break;
            continue;
        }
        // Every other entry adds to the totals, links and folders included, so the guard can judge
        // the declared size before anything is written.
        S.a->SetCounters(S.a->EntryCount() + 1, S.a->TotalBytes() + h.size);
        if (S.guard) S.guard->NoteDeclared(h.name, h.size);
        S.a->SetTask("Validating archive: %s", h.name);
        S.a->Progress(S.a->TaskText().c_str(), 1, h.size, 0, 0, h.name.c_str(), h.size, 0);
        if (!SkipData(h)) break;
    }
}

void ExtractOrList() {
    if (!OpenForReading()) return;
    S.a->SetTask("Extracting archive: %s", S.archive);
    // The guard doesn't exist yet on this path, which is fine because SkipData doesn't use it.
    if (S.list && !S.extract) {
        Header h;
        while (ReadHeader(h))
            if (!SkipData(h)) break;
        CloseReading();
        return;
    }
    QzkitExtractGuard guard(S.a, S.archive, S.folder);
    S.guard = &guard;
    // Validation reads the archive to its end, and standard input can't be read a second time.
    // Finding the project file also goes without this pass, as it stops at the first match.
    if (!S.findMode && S.archive != "-") {
        S.a->SetCounters(0, 0);
        Validate();
        CloseReading();
        if (!guard.AdmitArchive(S.a->TotalBytes())) {
            S.guard = nullptr;
            return;
        }
        if (!OpenForReading()) {
            S.guard = nullptr;
            return;
        }
        S.a->SetTask("Extracting archive: %s", S.archive);
    }
    long long entries = S.a->EntryCount(), total = S.a->TotalBytes();
    S.a->SetCounters(entries, total);
    Header h;
    std::string longName;
    std::string refusal;  // why the next entry is refused
    while (ReadHeader(h)) {
        if ((h.type == 'L' && h.size > PATH_MAX) || (h.type == 'x' && h.size > kMaxExtendedHeader)) {
            // Never read whole: the name it holds is refused anyway.
            refusal = h.type == 'L' ? "the name is longer than the path limit" : "its extended header is too large";
            // Drops a name gathered earlier, so the refused entry is reported under the name in
            // its own header.
            longName.clear();
            if (!SkipData(h)) break;
            continue;
        }
        if (h.type == 'L' || h.type == 'x') {
            // A GNU long name, or POSIX extended attributes whose "path" names
            // the next entry.
            std::string data;
            long long left = h.size;
            bool ok = true;
            while (left > 0) {
                const char* b = NextReadBlock();
                if (!b) { Tag(75, h.name, EIO); ok = false; break; }
                // The last block gives only the bytes that belong to the entry; its padding must
                // not get into the name.
                size_t n = left < kBlock ? static_cast<size_t>(left) : kBlock;
                data.append(b, n);
                left -= static_cast<long long>(n);
            }
            if (!ok) break;
            if (h.type == 'L') {
                // Cuts the text at its first NUL, since GNU long names are stored with one at the
                // end.
                longName = std::string(data.c_str());
            } else {
                std::string path = PaxPath(data);
                // Attributes without a path leave a name from an earlier entry in place.
                if (!path.empty()) longName = path;
            }
            continue;
        }
        if (h.type == 'K' || h.type == 'g') {
            if (!SkipData(h)) break;
            continue;
        }
        if (!longName.empty()) {
            // Done before any check or match, so these see the full name and not the shortened one
            // in the header. The long name serves one entry only.
            h.name = longName;
            longName.clear();
        }
        if (!refusal.empty()) {
            // The refusal goes to the first ordinary entry after the oversized one and is then
            // cleared, so later entries are unaffected.
            Refuse(h.name, refusal);
            refusal.clear();
            if (!SkipData(h)) break;
            continue;
        }
        bool regular = h.type == '\0' || h.type == '0';
        bool ok = true;
        if (h.type == '1' || h.type == '2' || h.type == '3' || h.type == '4' || h.type == '6') {
            // Links, devices and pipes are never written; the report names them.
            if (!S.findMode && !S.memberMode) S.a->AddSkippedEntry(QzkitSkippedEntryLine(h.name, h.type));
            ok = SkipData(h);
        } else if (h.type == '5') {
            // Searching for a project file or a single member must not create folders.
            if (!S.findMode && !S.memberMode) {
                size_t index = 0;
                if (MatchesNames(h.name, index)) {
                    if (!S.names.empty()) S.found[index] = true;
                    std::string trimmed = h.name;
                    while (!trimmed.empty() && QzkitIsSeparator(trimmed.back())) trimmed.pop_back();
                    Header folder = h;
                    folder.name = trimmed;
                    MakeFolder(folder);
                }
            }
            ok = SkipData(h);
        } else {
            // An unknown type is reported and then handled like a regular file.
            if (!regular) Tag(71, h.name, EINVAL);
            std::string fileName;
            QzkitFileName(fileName, h.name);
            if (S.findMode) {
                // The text may stand anywhere in the entry name, in all lower or all upper case;
                // "a.Qpz" doesn't match. The first match with a plain file name ends the search.
                if (h.name.find(".qpz") != std::string::npos || h.name.find(".QPZ") != std::string::npos) {
                    if (QzkitIsPlainName(fileName)) {
                        ExtractRegular(h);
                        break;
                    }
                }
                ok = SkipData(h);
            } else if (S.memberMode) {
                // The member can be given by its full entry name or by its file name alone; the
                // first entry that fits is used.
                if (h.name == S.member || fileName == S.member) {
                    ExtractRegular(h);
                    S.found.assign(1, true);
                    break;
                }
                ok = SkipData(h);
            } else {
                size_t index = 0;
                if (MatchesNames(h.name, index)) {
                    if (!S.names.empty()) S.found[index] = true;
                    ok = ExtractRegular(h);
                } else {
                    ok = SkipData(h);
                }
            }
        }
        if (!ok) {
            // A run that stopped leaves nothing it made behind.
            if (!S.findMode && !S.memberMode) guard.Undo();
            break;
        }
    }
    // Cleared while the guard still exists, so that S keeps no pointer to a dead local.
    S.guard = nullptr;
    CloseReading();
    if (S.memberMode) {
        if (S.found.empty()) Tag(79, S.member, ENOENT);
    } else if (!S.findMode) {
        // Names without any matching entry are reported one by one.
        for (size_t i = 0; i < S.names.size(); ++i)
            if (!S.found[i]) Tag(79, S.names[i], ENOENT);
    }
}

bool ReadNamesFile() {
    std::string text;
    if (!QzkitReadWholeFile(S.namesFile, text)) {
        // errno may be 0 after a failed read, which would give a message without an error, so
        // ENOENT stands in.
        Tag(18, S.namesFile, errno ? errno : ENOENT);
        return false;
    }
    QzkitSplitter lines(text, "\r\n");
    std::string line;
    while (lines.Next(line)) {
        while (!line.empty() && QzkitIsSeparator(line.back())) line.pop_back();
        // Trailing separators are gone by now, because MatchesNames expects the separator in the
        // entry name right after the given name: "docs/" has to become "docs". A line made only of
        // separators ends up empty and is dropped.
        if (!line.empty()) S.names.push_back(line);
    }
    return true;
}

}  // namespace

int pdtar_main(int argc, const char* const* argv) {
    // S outlives the call, so options and names of an earlier run would otherwise carry over.
    S = TarState();
    // Must come before the first Tag, which reports through S.a.
    S.a = QzkitArchiver::BeginRun();
    S.folder = QzkitGetWorkingFolder();
    int i = 1;
    for (; i < argc; ++i) {
        const char* arg = argv[i];
        // A lone "-" is not an option; it ends option parsing and is taken as the first name.
        if (arg[0] != '-' || arg[1] == '\0') break;
        if (std::strcmp(arg, "--") == 0) {
            ++i;
            break;
        }
        // Letters can be bundled. In "-xf a.tar" x is set first, then f takes the next argument;
        // in "-fa.tar" the rest of the same argument is the value.
        for (const char* p = arg + 1; *p; ++p) {
            const char* spec = std::strchr(kOptions, *p);
            if (!spec || *p == ':') {
                std::fputs(kUsage, stderr);
                Tag(76, kModule, EINVAL);
                return 1;
            }
            std::string value;
            if (spec[1] == ':') {
                if (p[1]) {
                    value = p + 1;
                } else if (i + 1 < argc) {
                    value = argv[++i];
                } else {
                    std::fputs(kUsage, stderr);
                    Tag(76, kModule, EINVAL);
                    return 1;
                }
            }
            switch (*p) {
            case 'b': {
                int b = std::atoi(value.c_str());
                // Anything outside 1 to 4096, including text that is no number, falls back to 20.
                // The upper bound limits a record to 4096 x 512 bytes = 2 MiB.
                S.blocking = b > 0 && b <= 4096 ? b : 20;
                break;
            }
            case 'B': S.reblock = true; break;
            case 'c': S.create = true; break;
            case 'f': S.archive = value; break;
            case 'k': S.keep = true; break;
            case 'o': S.oldFormat = true; break;
            case 't': S.list = true; break;
            case 'T': S.namesFile = value; break;
            case 'v': S.verbose = true; break;
            case 'x': S.extract = true; break;
            default: break;  // d D h i m p s z Z change nothing here
            }
            // The value used up the rest of this argument, so its characters must not be read as
            // options.
            if (spec[1] == ':') break;
        }
    }
    for (; i < argc; ++i) S.names.push_back(argv[i]);
    if (!S.namesFile.empty()) {
        // Names come either from the command line or from the names file; giving both is an error.
        if (!S.names.empty()) {
            Tag(77, S.namesFile, E2BIG);
            return 1;
        }
        if (!ReadNamesFile()) return 1;
    }
    // -t together with -x counts as extraction, so that pair is one mode, while -c with either of
    // them is rejected.
    int modes = (S.create ? 1 : 0) + (S.extract ? 1 : 0) + (S.list && !S.extract ? 1 : 0);
    if (modes != 1) {
        Tag(76, kModule, EINVAL);
        std::fputs(kUsage, stderr);
        return 1;
    }
    // The fifth argument is looked up by position, not by parsing. In "pdtar -x -f a.tar b.txt" it
    // is b.txt and selects member mode, whereas "pdtar -xf a.tar docs" has only four arguments and
    // keeps docs as a name to match.
    if (S.extract && argc > 4) {
        if (std::strcmp(argv[4], "!") == 0) {
            S.findMode = true;
            S.names.clear();
        } else {
            S.memberMode = true;
            S.member = argv[4];
            S.names.clear();
        }
    }
    // Sized after the names are final, since ExtractOrList indexes it with positions in names.
    S.found.assign(S.names.size(), false);
    if (S.memberMode) S.found.clear();
    if (S.create)
        Create();
    else
        ExtractOrList();
    // Problems met during the run itself don't change this result; they are reported through the
    // archiver's messages.
    return 0;
}
