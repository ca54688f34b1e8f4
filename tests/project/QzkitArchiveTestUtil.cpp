/*
 * Builds archives byte by byte or through minizip, so that tests can produce entries an ordinary
 * archiver would not write. A tar is put together as text: TarEntry sets a header from TarHeader
 * before its padded data, the caller joins entries, and TarEnd closes the result. The zip helpers
 * work on files instead, one writing and one listing names. Running a program and listing a folder
 * tree share no state with them.
 */
#include "QzkitArchiveTestUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace zorptest {

std::string TarHeader(const std::string& name, char type, const std::string& data, unsigned mode,
                      const std::string& link, const std::string& magic) {
    std::string h(512, '\0');
    std::memcpy(&h[0], name.data(), std::min<size_t>(name.size(), 100));
    std::snprintf(&h[100], 8, "%07o", mode);
    std::snprintf(&h[108], 8, "%07o", 1000);
    std::snprintf(&h[116], 8, "%07o", 1000);
    // Sizes are octal text: 10 bytes of data give "00000000012" and a closing NUL, filling the
    // 12-byte field.
    std::snprintf(&h[124], 12, "%011o", static_cast<unsigned>(data.size()));
    std::snprintf(&h[136], 12, "%011o", 1700000000u);
    h[156] = type;
    std::memcpy(&h[157], link.data(), std::min<size_t>(link.size(), 100));
    if (!magic.empty()) std::memcpy(&h[257], magic.data(), magic.size());
    // The checksum counts its own field as eight spaces, so they must be in place before summing,
    // and every other field must already be final.
    std::memset(&h[148], ' ', 8);
    unsigned sum = 0;
    for (unsigned char c : h) sum += c;
    std::snprintf(&h[148], 8, "%06o", sum);
    h[155] = ' ';
    return h;
}

std::string TarEntry(const std::string& name, char type, const std::string& data, unsigned mode,
                     const std::string& link) {
    std::string e = TarHeader(name, type, data, mode, link);
    e += data;
    // The outer modulo keeps full blocks unpadded: 5 bytes get 507 zeros, 512 bytes get none.
    e.append((512 - data.size() % 512) % 512, '\0');
    return e;
}

std::string TarEnd(const std::string& body) {
    std::string t = body + std::string(1024, '\0');
    t.append((10240 - t.size() % 10240) % 10240, '\0');
    return t;
}

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    for (const ZipEntry& e : entries) {
        zip_fileinfo info;
        std::memset(&info, 0, sizeof info);
        info.tmz_date.tm_year = 2026;
        info.tmz_date.tm_mday = 1;
        // A mode with its own file kind (a FIFO, a device) keeps it.
        unsigned kind = e.symlink ? S_IFLNK : (e.mode & S_IFMT) ? 0 : S_IFREG;
        // Unix mode bits live in the upper 16 bits of the external attributes. A link with mode
        // 0777 becomes 0120777 there, a plain 0644 becomes 0100644.
        info.external_fa = static_cast<uLong>((kind | e.mode) << 16);
        if (zipOpenNewFileInZip4(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                 Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                 nullptr, 0, (3 << 8) | 20, 0) != ZIP_OK)
            return false;
        zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size()));
        zipCloseFileInZip(zf);
    }
    return zipClose(zf, nullptr) == ZIP_OK;
}

std::vector<std::string> ZipNames(const std::string& path) {
    std::vector<std::string> names;
    unzFile uf = unzOpen64(path.c_str());
    if (!uf) return names;
    for (int rc = unzGoToFirstFile(uf); rc == UNZ_OK; rc = unzGoToNextFile(uf)) {
        char name[4096];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(uf, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        names.push_back(name);
    }
    unzClose(uf);
    return names;
}

int RunProgram(const std::vector<std::string>& argv, const std::string& folder) {
    pid_t pid = fork();
    if (pid == 0) {
        // The child leaves through _exit, so it neither flushes stdio buffers copied from the
        // parent nor runs its exit handlers. A failed folder change gives 127, as a failed exec
        // does.
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> Tree(const std::string& root) {
    namespace fs = std::filesystem;
    std::set<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string rel = fs::relative(it->path(), root).string();
        // is_directory follows links, so the second test keeps a link to a folder from being
        // listed as a folder.
        if (it->is_directory() && !it->is_symlink()) rel += "/";
        out.insert(rel);
    }
    return out;
}

}  // namespace zorptest
