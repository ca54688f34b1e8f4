// The zip back ends over minizip: zip_main writes an archive, unzip_main
// lists or extracts one.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "QzkitArchiver.h"
#include "QzkitExtractFile.h"
#include "files/ZORPSafeFile.h"

namespace {

// Used twice per cancellation: SetMessage takes the raw template and the text made from it. The
// single %s is the archive name, not the entry being added.
const char* const kCancelled = "ERROR (Minizip): Creating archive %s was cancelled";

// Both the bare template for the code and the filled-in text go to SetMessage, so the template
// must hold one string placeholder. Use FailCode for templates that print a number.
void Fail(QzkitArchiver* a, int code, const std::string& arg) {
    a->SetMessage(QzkitMsg(code), QzkitFormatText(QzkitMsg(code), arg.c_str()));
}

void FailCode(QzkitArchiver* a, int code, int number) {
    a->SetMessage(QzkitMsg(code), QzkitFormatText(QzkitMsg(code), number));
}

// A file that can't be examined counts as 0 bytes here and raises no error. zip_main uses this
// only for the progress total; the missing file is reported later, when it is opened.
long long FileSize(const std::string& path) {
    struct stat st;
    if (stat(QzkitAbsolutePath(path).c_str(), &st) != 0) return 0;
    return static_cast<long long>(st.st_size);
}

// The dot is looked for in the result of QzkitFileName rather than in the whole path, so that a
// dot in a folder name does not pass for an extension.
bool HasDotInName(const std::string& path) {
    std::string name;
    QzkitFileName(name, path);
    return name.find('.') != std::string::npos;
}

}  // namespace

// The return value is 0 on every path, so success or failure shows only in the message left on the
// archiver. The stages run in order: parse the arguments, open a temporary archive, total the
// sizes, add the entries one by one, close the archive, commit. The first failure clears ok, which
// ends the loop and prevents the commit.
int zip_main(int argc, const char* const* argv) {
    QzkitArchiver* a = QzkitArchiver::BeginRun();
    if (argc < 2) return 0;
    int level = Z_DEFAULT_COMPRESSION;
    int archiveIndex = -1;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') {
            // Options count only before the archive name; later arguments with a dash are dropped
            // when the file list is built. The last digit wins, so -19 gives level 9, and letters
            // are ignored.
            if (archiveIndex < 0)
                for (const char* p = argv[i] + 1; *p; ++p)
                    if (*p >= '0' && *p <= '9') level = *p - '0';
        } else if (archiveIndex < 0) {
            archiveIndex = i;
        }
    }
    if (archiveIndex < 0) return 0;
    std::string archive = argv[archiveIndex];
    if (!HasDotInName(archive)) archive += ".qzc";

    std::vector<char> buffer(0x4000);

    a->SetTask("Creating archive: %s", archive);
    // The archive is written beside its final name and replaces an existing
    // file only when complete; it keeps that file's permissions, and a new
    // one gets the user's usual ones (a container is made to be passed on).
    std::string target = QzkitAbsolutePath(archive);
    // Must outlive zf: minizip writes to the temporary path this object provides, and the target
    // name is touched only through Commit at the end.
    ZORPSafeFile file(target, ZORPSafeFile::ReplaceLinks);
    zipFile zf = file.IsOk() ? zipOpen64(file.GetTempPath().c_str(), APPEND_STATUS_CREATE) : nullptr;
    if (!zf) {
        Fail(a, 66, archive);
        return 0;
    }

    std::vector<std::string> files;
    for (int i = archiveIndex + 1; i < argc; ++i)
        if (argv[i][0] != '-') files.push_back(argv[i]);
    // The total covers uncompressed source bytes, the same unit AddBytes reports in the copy loop,
    // so the progress ratio is consistent.
    long long total = 0;
    for (const std::string& f : files) total += FileSize(f);
    a->SetCounters(static_cast<long long>(files.size()), total);

    bool ok = true;
    for (const std::string& entry : files) {
        std::string path = QzkitAbsolutePath(entry);
        struct stat st;
        zip_fileinfo info;
        // Zeroing matters beyond tidiness: minizip prefers a non-zero dosDate over tmz_date, so a
        // leftover value there would override the time set below. It also gives a defined date
        // when stat fails.
        std::memset(&info, 0, sizeof info);
        long long size = 0;
        if (stat(path.c_str(), &st) == 0) {
            size = static_cast<long long>(st.st_size);
            struct tm local;
            localtime_r(&st.st_mtime, &local);
            info.tmz_date.tm_sec = local.tm_sec;
            info.tmz_date.tm_min = local.tm_min;
            info.tmz_date.tm_hour = local.tm_hour;
            info.tmz_date.tm_mday = local.tm_mday;
            info.tmz_date.tm_mon = local.tm_mon;
            // struct tm counts years from 1900 while the full year is stored here, so 124 becomes
            // 2024. The month needs no change, as both structures count from 0. DosTime does the
            // reverse on extraction.
            info.tmz_date.tm_year = local.tm_year + 1900;
        }
        // Level 0 selects method 0, plain storing, instead of a deflate stream that compresses
        // nothing.
        int method = level == 0 ? 0 : Z_DEFLATED;
        // Zip64 has to be chosen before any data is written, because it decides the layout of the
        // local header. The 32-bit size field uses 0xffffffff as a marker, so a file of exactly
        // 4294967295 bytes already needs the larger form.
        int zip64 = size >= 0xffffffffLL ? 1 : 0;
        // The entry is stored under the name as the caller gave it, while the data is read through
        // the absolute path. If this call fails no entry is open, so there is nothing to close
        // before leaving the loop.
        if (zipOpenNewFileInZip64(zf, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                  level, zip64) != ZIP_OK) {
            Fail(a, 67, entry);
            ok = false;
            break;
        }
        int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat ist;
        // The type is checked on the open descriptor, so the answer belongs to the very file that
        // will be read. Folders, pipes and devices end the run with message 68.
        if (in < 0 || fstat(in, &ist) != 0 || !S_ISREG(ist.st_mode)) {
            if (in >= 0) close(in);
            Fail(a, 68, entry);
            zipCloseFileInZip(zf);
            ok = false;
            break;
        }
        a->StartEntry(entry, size);
        // A first progress call before any data lets the user cancel between files, and also
        // covers empty files, which never reach the call inside the copy loop.
        if (a->CallProgress() != 0) {
            a->SetMessage(kCancelled, QzkitFormatText(kCancelled, archive.c_str()));
            close(in);
            zipCloseFileInZip(zf);
            ok = false;
            break;
        }
        for (;;) {
            // Fill whole blocks; a short block before the end is a read error.
            size_t got = 0;
            bool readError = false;
            while (got < buffer.size()) {
                ssize_t n = read(in, buffer.data() + got, buffer.size() - got);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) { readError = true; break; }
                if (n == 0) break;
                got += static_cast<size_t>(n);
            }
            if (readError) {
                Fail(a, 68, entry);
                ok = false;
                break;
            }
            // Reached when the previous block ended exactly at the end of the file. A 16384-byte
            // file gives one full block and then got == 0; a 40000-byte file gives 16384, 16384
            // and 7232, and leaves through the short-block test below.
            if (got == 0) break;
            if (zipWriteInFileInZip(zf, buffer.data(), static_cast<unsigned>(got)) != ZIP_OK) {
                Fail(a, 69, entry);
                ok = false;
                break;
            }
            a->AddBytes(static_cast<long long>(got));
            if (a->CallProgress() != 0) {
                a->SetMessage(kCancelled, QzkitFormatText(kCancelled, archive.c_str()));
                ok = false;
                break;
            }
            if (got < buffer.size()) break;
        }
        close(in);
        // The close comes first in the condition so that it runs even after a failure. The ok test
        // then keeps a close error from replacing the message of the earlier one.
        if (zipCloseFileInZip(zf) != ZIP_OK && ok) {
            Fail(a, 70, entry);
            ok = false;
        }
        if (!ok) break;
    }
    // zipClose writes the central directory and frees zf, so it is called on the failure and
    // cancel paths too. It has to come before Commit, since the temporary file is no complete
    // archive until then.
    if (zipClose(zf, nullptr) != ZIP_OK && ok) {
        Fail(a, 71, archive);
        ok = false;
    }
    // minizip wrote through its own descriptor; the commit syncs and renames.
    if (ok && !file.Commit()) {
        Fail(a, 71, archive);
        ok = false;
    }
    return 0;
}

// ---------------------------------------------------------------------------

namespace {

// State shared by the extraction helpers during one run. unzip_main fills the first six fields by
// position, so their order must not change without changing that initializer too.
struct UnzipRun {
    QzkitArchiver* a;
    unzFile uf;
    std::string archive;
    std::string folder;  // extraction folder
    bool dropPaths = false;
    // Not fixed for the run: ExtractCurrent sets it when the user answers 'A', and later entries
    // are then replaced without a question.
    bool overwrite = false;
    bool refused = false;  // the last entry was skipped for its name
    // Borrowed: points to a local object of unzip_main and is set before the first entry is
    // extracted.
    QzkitExtractGuard* guard = nullptr;
};

// Asks twice: the first call yields only the name length, the second fills a buffer of that length
// plus one byte for the terminator. Names of differing lengths thus need no fixed limit. Callers
// must check err before using the result or info.
std::string CurrentName(unzFile uf, unz_file_info64& info, int& err) {
    err = unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (err != UNZ_OK) return std::string();
    std::vector<char> name(info.size_filename + 1, '\0');
    err = unzGetCurrentFileInfo64(uf, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                  nullptr, 0);
    return std::string(name.data());  // cut at an embedded NUL
}

// Gives the entry's time as seconds since the epoch, or -1 if mktime can't represent it. Zip dates
// carry no time zone, so they are read as local time, which matches the localtime_r call in
// zip_main.
long long DosTime(const unz_file_info64& info) {
    struct tm t;
    std::memset(&t, 0, sizeof t);
    t.tm_sec = info.tmu_date.tm_sec;
    t.tm_min = info.tmu_date.tm_min;
    t.tm_hour = info.tmu_date.tm_hour;
    t.tm_mday = info.tmu_date.tm_mday;
    t.tm_mon = info.tmu_date.tm_mon;
    // Accepts both year forms: 2024 becomes 124, and a value of 124 stays as it is.
    t.tm_year = info.tmu_date.tm_year >= 1900 ? info.tmu_date.tm_year - 1900 : info.tmu_date.tm_year;
    // Lets mktime work out whether daylight saving time applied on that date; 0 would shift summer
    // times by an hour in many zones.
    t.tm_isdst = -1;
    time_t v = mktime(&t);
    return v == static_cast<time_t>(-1) ? -1 : static_cast<long long>(v);
}

// The sizes of the current entry. A size of 0xFFFFFFFF in the directory
// stands for the one in the entry's zip64 extra field, which the minizip of the
// system does not always hand on: read here, the larger value counts.
void DeclaredSizes(unzFile uf, const unz_file_info64& info, long long& uncompressed, long long& compressed) {
    // The directory's values are the fallback. Each early return or malformed record below leaves
    // them in place, so the caller gets a usable pair in any case.
    uncompressed = static_cast<long long>(info.uncompressed_size);
    compressed = static_cast<long long>(info.compressed_size);
    const bool wantU = info.uncompressed_size >= 0xFFFFFFFFULL, wantC = info.compressed_size >= 0xFFFFFFFFULL;
    if (!wantU && !wantC) return;
    std::vector<unsigned char> extra(info.size_file_extra);
    unz_file_info64 again;
    if (extra.empty() ||
        unzGetCurrentFileInfo64(uf, &again, nullptr, 0, extra.data(), static_cast<uLong>(extra.size()), nullptr, 0) !=
            UNZ_OK)
        return;
    // Both readers assemble little-endian values byte by byte, which works at unaligned offsets.
    // They do no bounds check of their own; the loop conditions must ensure that the bytes exist.
    auto u16 = [&](size_t at) { return unsigned(extra[at]) | unsigned(extra[at + 1]) << 8; };
    auto u64 = [&](size_t at) {
        unsigned long long v = 0;
        for (int i = 7; i >= 0; --i) v = v << 8 | extra[at + size_t(i)];
        return v;
    };
    // Values beyond the signed 64-bit range are held at its maximum. A plain cast would turn them
    // negative, and they would then lose the comparison with the directory value.
    auto clamp = [](unsigned long long v) { return v > 0x7FFFFFFFFFFFFFFFULL ? 0x7FFFFFFFFFFFFFFFLL : (long long)v; };
    // Walks records of a 2-byte id, a 2-byte length and the data. The bytes 01 00 10 00 mean id 1
    // with 16 bytes of data. The loop condition guarantees a whole header, and the test after it
    // stops at a record that claims more than is left.
    for (size_t at = 0; at + 4 <= extra.size();) {
        const unsigned id = u16(at), size = u16(at + 2);
        at += 4;
        if (at + size > extra.size()) break;
        if (id == 0x0001) {
            // The zip64 record has no tags inside: the uncompressed size comes first, then the
            // compressed one, and each is there only if its directory field was saturated. With
            // both wanted they sit at offsets 0 and 8; with only the compressed size wanted it
            // sits at 0, which is why field moves only in the first branch.
            size_t field = at;
            if (wantU && field + 8 <= at + size) {
                uncompressed = std::max(uncompressed, clamp(u64(field)));
                field += 8;
            }
            if (wantC && field + 8 <= at + size) compressed = std::max(compressed, clamp(u64(field)));
            break;
        }
        at += size;
    }
}

// The tar type of an entry that is no plain file or folder (a link, a pipe,
// a device), or 0. Unix-made entries keep their file kind in the upper
// external attribute bits.
char SpecialEntryType(const unz_file_info64& info) {
    if ((info.version >> 8) != 3) return 0;
    // The high 16 bits hold a Unix mode. For example 0xA1FF0000 shifts to 0xA1FF, octal 120777,
    // whose file kind is S_IFLNK, giving '2'.
    switch ((info.external_fa >> 16) & S_IFMT) {
    case S_IFLNK: return '2';
    case S_IFIFO: return '6';
    case S_IFCHR: return '3';
    case S_IFBLK: return '4';
    case S_IFSOCK: return 's';
    default: return 0;
    }
}

// An entry skipped for its name; the others go on.
bool Refuse(UnzipRun& run, const std::string& stored, const std::string& reason) {
    run.refused = true;
    run.a->SetMessage(QzkitRefusedEntryFormat,
                  QzkitFormatText(QzkitRefusedEntryFormat, QzkitShownName(stored).c_str(), reason.c_str()), true);
    return true;
}

// Takes the error number as a parameter, so errno is read at the call, before the formatting here
// or a later close can change it.
bool WriteFailed(QzkitArchiver* a, const std::string& output, int error) {
    a->SetMessage(QzkitWriteFailedFormat,
                  QzkitFormatText(QzkitWriteFailedFormat, QzkitShownName(output).c_str(), std::strerror(error)));
    return false;
}

// Extracts the current entry; false stops the run.
bool ExtractCurrent(UnzipRun& run) {
    QzkitArchiver* a = run.a;
    run.refused = false;
    unz_file_info64 info;
    int err;
    std::string stored = CurrentName(run.uf, info, err);
    if (err != UNZ_OK) {
        FailCode(a, 55, err);
        return false;
    }
    std::string refused = QzkitRefusedName(stored, std::string());
    if (!refused.empty()) return Refuse(run, stored, refused);
    std::string fileName;
    QzkitFileName(fileName, stored);
    // A name ending in a slash leaves no file name and marks a folder. Names ending in "." or ".."
    // are treated alike, since neither can be a file to write.
    bool folderEntry = fileName.empty() || fileName == "." || fileName == "..";
    std::string output;
    const char special = folderEntry ? 0 : SpecialEntryType(info);
    if (special) {
        a->AddSkippedEntry(QzkitSkippedEntryLine(stored, special));
        return true;
    }
    if (run.dropPaths) {
        // With paths dropped a folder entry has nothing to contribute, so none is created.
        if (folderEntry) return true;
        output = QzkitJoin(run.folder, fileName);
    } else {
        std::vector<std::string> parts;
        if (!QzkitSafeComponents(stored, parts)) {
            Fail(a, 57, stored);
            return false;
        }
        if (folderEntry) {
            // Noted before the folders are made; afterwards, the ones that were already there
            // could not be told from new ones.
            run.guard->NoteFolders(run.folder, parts, parts.size());
            if (!parts.empty() && !QzkitMakeSafeFolders(run.folder, parts, parts.size())) {
                Fail(a, 54, stored);
                return false;
            }
            return true;
        }
        // Also protects the parts.size() - 1 below, which would wrap round to a huge value on an
        // empty list.
        if (parts.empty()) return true;
        output = run.folder;
        for (const std::string& p : parts) output = QzkitJoin(output, p);
        // The last part is the file itself. For a/b/c.txt only a and b are passed as folders,
        // while output ends in the full path.
        run.guard->NoteFolders(run.folder, parts, parts.size() - 1);
        if (!QzkitMakeSafeFolders(run.folder, parts, parts.size() - 1)) {
            Fail(a, 54, stored);
            return false;
        }
    }

    // The second name check looks at the finished output path, which includes the extraction
    // folder and so can't be judged from the stored name alone.
    refused = QzkitRefusedName(std::string(), output);
    if (!refused.empty()) return Refuse(run, stored, refused);
    long long size, compressed;
    DeclaredSizes(run.uf, info, size, compressed);
    // Comes before the question and before the output is opened, so an entry turned down for its
    // size leaves an existing file as it was.
    if (!run.guard->AdmitEntry(stored, size)) return false;
    // Stored entries do not expand: the ratio is for compressed ones.
    if (info.compression_method == 0) compressed = -1;

    struct stat st;
    // lstat does not follow links, so a link counts as existing even if its target is gone. The
    // result is kept for the end, where only files that were not there before are noted as
    // created.
    const bool existed = lstat(output.c_str(), &st) == 0;
    if (!run.overwrite && existed) {
        char answer = a->Question(output.c_str());
        // 'N' skips this entry, 'A' replaces it and all later ones, and any other answer replaces
        // just this one.
        if (answer == 'N') return true;
        if (answer == 'A') run.overwrite = true;
    }
    std::string outputFolder;
    QzkitDirectory(outputFolder, output);
    run.guard->CleanFolder(outputFolder);
    QzkitOutputFile out;
    // Nothing below is final until Commit. Each error path from here on returns without calling
    // it.
    if (!out.Open(output, 0644)) {
        Fail(a, 57, output);
        return false;
    }
    a->StartEntry(stored, size);
    a->CallProgress();
    err = unzOpenCurrentFile(run.uf);
    if (err != UNZ_OK) {
        FailCode(a, 56, err);
        return false;
    }
    std::vector<char> buffer(65536);
    long long written = 0;
    for (;;) {
        int n = unzReadCurrentFile(run.uf, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n < 0) {
            FailCode(a, 58, n);
            unzCloseCurrentFile(run.uf);
            return false;
        }
        if (n == 0) break;
        written += n;
        // Counted before the write, so a block that breaks the limit never reaches the output. It
        // passes the running total as well as the block size, as the real amount can differ from
        // what the directory declared.
        if (!run.guard->Count(stored, written, compressed, n)) {
            unzCloseCurrentFile(run.uf);
            return false;
        }
        if (!out.Write(buffer.data(), static_cast<size_t>(n))) {
            WriteFailed(a, output, errno);
            unzCloseCurrentFile(run.uf);
            return false;
        }
        a->AddBytes(n);
        a->CallProgress();
    }
    // minizip compares the checksum when the entry is closed after being read to its end. Closing
    // therefore has to precede Commit, or damaged data would be put in place before the mismatch
    // is known.
    err = unzCloseCurrentFile(run.uf);
    if (err != UNZ_OK) {  // includes a CRC mismatch
        FailCode(a, 60, err);
        return false;
    }
    if (!out.Commit(DosTime(info))) {
        // Relies on errno as Commit left it, so no other call may be put in between. A full disk,
        // a file size limit or a quota gets the system's own text; other causes get the general
        // message 57.
        if (errno == ENOSPC || errno == EFBIG || errno == EDQUOT)
            WriteFailed(a, output, errno);
        else
            Fail(a, 57, output);
        return false;
    }
    // A file that was replaced is not noted, so that undoing the run does not treat it as one the
    // run made.
    if (!existed) run.guard->NoteCreated(output);
    return true;
}

std::string Lower(std::string s) {
    // The detour through unsigned char is required: tolower is undefined for negative values,
    // which bytes above 127 become where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Prints to standard output, errors included, and leaves the archiver's message alone. The caller
// must have selected the first entry, as the loop only steps forward.
void List(UnzipRun& run) {
    unz_global_info64 gi;
    int err = unzGetGlobalInfo64(run.uf, &gi);
    if (err != UNZ_OK) {
        std::printf("error %d with zipfile in unzGetGlobalInfo \n", err);
        return;
    }
    std::printf(" Length  Method   Size  Ratio   Date    Time   CRC-32     Name\n");
    std::printf(" ------  ------   ----  -----   ----    ----   ------     ----\n");
    for (ZPOS64_T i = 0; i < gi.number_entry; ++i) {
        unz_file_info64 info;
        std::string name = CurrentName(run.uf, info, err);
        if (err != UNZ_OK) {
            std::printf("error %d with zipfile in unzGetCurrentFileInfo\n", err);
            return;
        }
        const char* method = "Unkn. ";
        if (info.compression_method == 0) method = "Stored";
        else if (info.compression_method == Z_DEFLATED) {
            // Bits 1 and 2 of the flags record the deflate setting: 0 is normal, 1 maximum, 2 and
            // 3 the fast ones. A flag value of 4 gives 4 / 2 = 2 and prints Defl:F.
            unsigned level = (info.flag & 0x6) / 2;
            method = level == 0 ? "Defl:N" : level == 1 ? "Defl:X" : "Defl:F";
        }
        // The ratio is what remains, not what was saved: 250 bytes from 1000 print as 25%. Empty
        // entries show 0 instead of dividing by zero.
        unsigned long ratio = info.uncompressed_size > 0
            ? static_cast<unsigned long>(info.compressed_size * 100 / info.uncompressed_size) : 0;
        std::printf("%7lu  %6s %7lu %3lu%%  %2.2lu-%2.2lu-%2.2lu  %2.2lu:%2.2lu  %8.8lx   %s\n",
                    static_cast<unsigned long>(info.uncompressed_size), method,
                    static_cast<unsigned long>(info.compressed_size), ratio,
                    static_cast<unsigned long>(info.tmu_date.tm_mon + 1),
                    static_cast<unsigned long>(info.tmu_date.tm_mday),
                    static_cast<unsigned long>(info.tmu_date.tm_year % 100),
                    static_cast<unsigned long>(info.tmu_date.tm_hour),
                    static_cast<unsigned long>(info.tmu_date.tm_min),
                    static_cast<unsigned long>(info.crc), name.c_str());
        // Stepping past the last entry would return an end-of-list error, so the move is made only
        // while another entry follows.
        if (i + 1 < gi.number_entry) {
            err = unzGoToNextFile(run.uf);
            if (err != UNZ_OK) {
                std::printf("error %d with zipfile in unzGoToNextFile\n", err);
                return;
            }
        }
    }
}

}  // namespace

// Returns 1 if the archive can't be opened, 5 if a project search finds nothing and no other
// message was set, and otherwise 0, even for failed extractions, which show only in the message.
// The directory is read through once for checks and totals before the chosen mode starts, so a
// broken directory is reported before any file is written.
int unzip_main(int argc, const char* const* argv) {
    QzkitArchiver* a = QzkitArchiver::BeginRun();
    bool list = false, find = false, member = false, dropPaths = false, overwrite = false;
    const char* archive = nullptr;
    const char* memberName = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') {
            for (const char* p = argv[i] + 1; *p; ++p) {
                // Letters may be combined and given in either case, before or after the names, so
                // -EO equals -e -o. Unknown letters are ignored, as are names after the second.
                switch (std::tolower(static_cast<unsigned char>(*p))) {
                case 'l': list = true; break;
                case 'v': find = true; break;
                case 'a': member = true; break;
                case 'e': dropPaths = true; break;
                case 'o': overwrite = true; break;
                default: break;
                }
            }
        } else if (!archive) {
            archive = argv[i];
        } else if (!memberName) {
            memberName = argv[i];
        }
    }
    if (!archive) return 0;

    // The guard is built from run.folder, and run then points back to the guard, hence the
    // two-step set-up.
    UnzipRun run{a, nullptr, archive, QzkitGetWorkingFolder(), dropPaths, overwrite};
    QzkitExtractGuard guard(a, archive, run.folder);
    run.guard = &guard;
    a->SetTask("Extracting archive: %s", archive);
    run.uf = unzOpen64(QzkitAbsolutePath(archive).c_str());
    // Mirrors zip_main, which adds .qzc to names without a dot: a request for "backup" also finds
    // "backup.qzc". The exact name has priority.
    if (!run.uf) run.uf = unzOpen64(QzkitAbsolutePath(std::string(archive) + ".qzc").c_str());
    if (!run.uf) {
        a->SetMessage(QzkitMsg(65), QzkitFormatText(QzkitMsg(65), archive, archive));
        return 1;
    }

    // Check the directory and sum the sizes.
    unz_global_info64 gi;
    int err = unzGetGlobalInfo64(run.uf, &gi);
    if (err != UNZ_OK) {
        FailCode(a, 61, err);
        unzClose(run.uf);
        return 0;
    }
    long long total = 0;
    err = unzGoToFirstFile(run.uf);
    for (ZPOS64_T i = 0; i < gi.number_entry && err == UNZ_OK; ++i) {
        unz_file_info64 info;
        const std::string stored = CurrentName(run.uf, info, err);
        if (err != UNZ_OK) {
            FailCode(a, 55, err);
            unzClose(run.uf);
            return 0;
        }
        long long size, compressed;
        DeclaredSizes(run.uf, info, size, compressed);
        // The guard hears of each entry in this first pass, before any extraction begins.
        guard.NoteDeclared(stored, size);
        // Compares against the remaining room instead of adding first, as signed overflow is
        // undefined. Once the sum would pass LLONG_MAX it stays there.
        total = size > LLONG_MAX - total ? LLONG_MAX : total + size;
        if (i + 1 < gi.number_entry) {
            err = unzGoToNextFile(run.uf);
            if (err != UNZ_OK) {
                FailCode(a, 62, err);
                unzClose(run.uf);
                return 0;
            }
        }
    }
    a->SetCounters(static_cast<long long>(gi.number_entry), total);

    int result = 0;
    // The pass above left the last entry selected, so each mode needs this return to the start.
    unzGoToFirstFile(run.uf);
    if (list) {
        List(run);
    } else if (find || member) {
        // A search puts its matches straight into the extraction folder and replaces existing
        // files without asking, whatever options were given.
        run.dropPaths = true;
        run.overwrite = true;
        bool found = false;
        for (ZPOS64_T i = 0; i < gi.number_entry; ++i) {
            unz_file_info64 info;
            std::string stored = CurrentName(run.uf, info, err);
            if (err != UNZ_OK) {
                FailCode(a, 55, err);
                break;
            }
            std::string fileName;
            QzkitFileName(fileName, stored);
            // The project search accepts ".qpz" anywhere in the stored path and in any case, so
            // A/Model.QPZ matches. The member search compares the bare file name exactly, and
            // finds nothing if no name was given.
            bool match = find ? Lower(stored).find(".qpz") != std::string::npos
                              : (memberName && fileName == memberName);
            if (match) {
                if (!ExtractCurrent(run)) break;
                if (run.refused) {
                    // not extracted: neither found nor a reason to stop
                } else if (find && QzkitIsPlainName(fileName)) {
                    a->SetProjectFileFound(stored);
                    found = true;
                }
                // A member search ends at its first extracted match, while a project search goes
                // on through the archive. A refused match does not end it, so a later entry of the
                // same name can still be taken.
                if (member && !run.refused) {
                    found = true;
                    break;
                }
            }
            if (i + 1 < gi.number_entry && unzGoToNextFile(run.uf) != UNZ_OK) break;
        }
        // An earlier message explains the outcome better than "not found", so it is kept, and the
        // result then stays 0.
        if (!found && a->Message().empty()) {
            if (find) {
                a->SetMessage(QzkitMsg(72), QzkitFormatText(QzkitMsg(72), archive));
                result = 5;
            } else {
                a->SetMessage(QzkitMsg(64), QzkitFormatText(QzkitMsg(64), memberName ? memberName : ""));
            }
        }
    } else if (guard.AdmitArchive(total)) {
        bool stopped = false;
        for (ZPOS64_T i = 0; i < gi.number_entry; ++i) {
            if (!ExtractCurrent(run)) {
                stopped = true;
                break;
            }
            if (i + 1 < gi.number_entry && (err = unzGoToNextFile(run.uf)) != UNZ_OK) {
                FailCode(a, 62, err);
                stopped = true;
                break;
            }
        }
        // A run that stopped leaves nothing it made behind.
        if (stopped) guard.Undo();
    }
    unzClose(run.uf);
    return result;
}

// ---------------------------------------------------------------------------
// Self-test zip writer

namespace {
// Grows over successive runs until QzkitClearSelfTestZipMessages is called; a test that wants the
// text of one run must clear it first.
std::string g_selfTestMessages;
std::function<void(int, const char*)> g_memberHook;

void SelfTestSay(const char* format, const std::string& arg = std::string()) {
    g_selfTestMessages += QzkitFormatText(format, arg.c_str());
}

// Calling an empty std::function would throw, so runs without a hook are filtered out here.
void Member(int number, const char* name) {
    if (g_memberHook) g_memberHook(number, name);
}
}  // namespace

std::string QzkitSelfTestZipMessages() { return g_selfTestMessages; }
void QzkitClearSelfTestZipMessages() { g_selfTestMessages.clear(); }
void QzkitSetSelfTestMemberHook(std::function<void(int, const char*)> hook) { g_memberHook = std::move(hook); }

// A separate writer that collects its messages in a string, lets a hook step in around each read
// and writes directly to the target. It returns 0 on every path, so tests have to look at the
// messages and the file.
int QzkitSelfTestZip(int argc, const char* const* argv) {
    if (argc < 2) {
        SelfTestSay("Usage : minizip [-o] file.zip [files_to_add]\n\n");
        return 0;
    }
    int level = Z_DEFAULT_COMPRESSION;
    bool overwrite = false;
    int archiveIndex = -1;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') {
            // Unlike in zip_main, options after the archive name count too, and -o9 sets both the
            // overwrite flag and level 9.
            for (const char* p = argv[i] + 1; *p; ++p) {
                if (*p == 'o' || *p == 'O') overwrite = true;
                if (*p >= '0' && *p <= '9') level = *p - '0';
            }
        } else if (archiveIndex < 0) {
            archiveIndex = i;
        }
    }
    if (archiveIndex < 0) {
        SelfTestSay("Usage : minizip [-o] file.zip [files_to_add]\n\n");
        return 0;
    }
    std::string archive = argv[archiveIndex];
    if (!HasDotInName(archive)) archive += ".zip";
    std::string target = QzkitAbsolutePath(archive);
    // The question is only recorded as text. No answer is read, and the run ends with the existing
    // file unchanged.
    if (!overwrite && QzkitExists(target)) {
        SelfTestSay("The file %s exist. Overwrite ? [y]es, [n]o : ", archive);
        return 0;
    }
    std::vector<char> buffer(0x4000);
    zipFile zf = zipOpen64(target.c_str(), APPEND_STATUS_CREATE);
    if (!zf) {
        SelfTestSay("error opening %s\n", archive);
        return 0;
    }
    int opened = 0;
    bool ok = true;
    for (int i = archiveIndex + 1; i < argc && ok; ++i) {
        std::string entry = argv[i];
        // Arguments that look like options and absolute paths are passed over silently, without
        // counting as opened or as errors.
        if (entry[0] == '-' || entry[0] == '/') continue;
        std::string path = QzkitAbsolutePath(entry);
        zip_fileinfo info;
        std::memset(&info, 0, sizeof info);
        struct stat st;
        if (stat(path.c_str(), &st) == 0) {
            struct tm local;
            localtime_r(&st.st_mtime, &local);
            info.tmz_date.tm_sec = local.tm_sec;
            info.tmz_date.tm_min = local.tm_min;
            info.tmz_date.tm_hour = local.tm_hour;
            info.tmz_date.tm_mday = local.tm_mday;
            info.tmz_date.tm_mon = local.tm_mon;
            info.tmz_date.tm_year = local.tm_year + 1900;
        }
        if (zipOpenNewFileInZip64(zf, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  level == 0 ? 0 : Z_DEFLATED, level, 0) != ZIP_OK) {
            SelfTestSay("error in opening %s in zipfile\n", entry);
            ok = false;
            break;
        }
        int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            SelfTestSay("error in opening %s for reading\n", entry);
            zipCloseFileInZip(zf);
            ok = false;
            break;
        }
        // The hook first gets the path with the number of members opened before this one, then the
        // raised count with a null name ahead of each read. For the first file that is (0, path)
        // followed by (1, null) repeatedly, so a test can alter the file between reads.
        Member(opened, path.c_str());
        ++opened;
        for (;;) {
            Member(opened, nullptr);
            ssize_t n = read(in, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                SelfTestSay("error in reading %s\n", entry);
                ok = false;
                break;
            }
            // Only a zero read ends the file here; short reads are simply written as they come, as
            // this loop does not fill whole blocks.
            if (n == 0) break;
            if (zipWriteInFileInZip(zf, buffer.data(), static_cast<unsigned>(n)) != ZIP_OK) {
                SelfTestSay("error in writing %s in the zipfile\n", entry);
                ok = false;
                break;
            }
        }
        close(in);
        if (zipCloseFileInZip(zf) != ZIP_OK && ok) {
            SelfTestSay("error in closing %s in the zipfile\n", entry);
            ok = false;
        }
    }
    // Needs no ok test, since messages are appended here and a close error can't displace an
    // earlier one.
    if (zipClose(zf, nullptr) != ZIP_OK) SelfTestSay("error in closing %s\n", archive);
    return 0;
}
