// main() for running a libFuzzer target without libFuzzer: every file named on
// the command line (every file of a folder named there) goes through
// LLVMFuzzerTestOneInput once. The normal build runs a target's seed corpus so;
// a clang build with -fsanitize=fuzzer uses libFuzzer's own main instead.
#include <wx/init.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Collect(const std::string& path, std::vector<std::string>& files) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        files.push_back(path);
        return;
    }
    if (DIR* dir = opendir(path.c_str())) {
        while (struct dirent* e = readdir(dir))
            if (e->d_name[0] != '.') Collect(path + "/" + e->d_name, files);
        closedir(dir);
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("LC_ALL", "C.UTF-8", 1);
    wxInitializer init;
    if (!init.IsOk()) return 1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) Collect(argv[i], files);
    if (files.empty()) {
        std::fprintf(stderr, "no input files\n");
        return 1;
    }
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::printf("%s\n", file.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    return 0;
}
