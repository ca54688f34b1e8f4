/*
 * Makes the input documents and scripts for the converter tests by running the real external
 * programs. A maker writes its source text beside the target path, passes it to Run and judges the
 * result by the exit status, so the source file stays in the folder afterwards. Run starts
 * programs through RunConverterChild, which makes the fixtures depend on the same child runner
 * that other tests check.
 */
#include "ConverterFixture.h"

#include "ConverterChild.h"
#include "TestUtil.h"

#include <sys/stat.h>

#include <vector>

namespace convtest {

const char* TwoPagePostScript() {
    return "%!PS\n"
           "<< /PageSize [612 792] >> setpagedevice\n"
           "1 0 0 setrgbcolor 72 500 200 200 rectfill\n"
           "0 0 1 setrgbcolor 320 500 200 200 rectfill\n"
           "0 setgray /Helvetica findfont 36 scalefont setfont 72 400 moveto (Page one) show\n"
           "showpage\n"
           "0 0.6 0 setrgbcolor 100 100 400 250 rectfill\n"
           "0 setgray /Helvetica findfont 36 scalefont setfont 72 600 moveto (Page two) show\n"
           "showpage\n";
}

int Run(const std::string& program, const std::initializer_list<std::string>& args) {
    ConverterChildOptions options;
    options.argv.push_back(program);
    options.argv.insert(options.argv.end(), args.begin(), args.end());
    options.timeoutSeconds = 180;
    const ConverterChildResult result = RunConverterChild(options);
    // A time-out or a failed start becomes -1, so callers can simply compare with 0.
    return result.outcome == ConverterChildResult::Exited ? result.exitCode : -1;
}

bool MakeTwoPagePdf(const std::string& path) {
    const std::string ps = path + ".src.ps";
    if (!zorptest::WriteFile(ps, TwoPagePostScript())) return false;
    return Run("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite", "-sOutputFile=" + path, ps}) == 0;
}

bool HaveOffice() { return !FindConverterProgram("soffice").empty(); }

bool MakeDoc(const std::string& path) {
    // The path needs a slash, or the substr on the next line throws. For "/t/a.doc" folder is
    // "/t", base is "a" and the text goes to "/t/a.txt"; the office suite names its output after
    // the input, which gives the "a.doc" asked for.
    const std::string folder = path.substr(0, path.rfind('/'));
    const std::string base = path.substr(folder.size() + 1, path.rfind('.') - folder.size() - 1);
    const std::string text = folder + "/" + base + ".txt";
    if (!zorptest::WriteFile(text, "Converted text\nSecond line\n")) return false;
    // A profile of its own keeps this run from being handed to an office instance that is already
    // open.
    zorptest::TempDir profile;
    return Run("soffice", {"--headless", "--norestore", "-env:UserInstallation=file://" + profile.Path(),
                           "--convert-to", "doc", "--outdir", folder, text}) == 0 &&
           zorptest::ReadFile(path).size() > 0;
}

bool WriteScript(const std::string& path, const std::string& body) {
    return zorptest::WriteFile(path, "#!/bin/sh\n" + body) && chmod(path.c_str(), 0755) == 0;
}

}  // namespace convtest
