// Proof jobs as composed: Stream's file, the resource section and its filters,
// the resource proofs, missing files and a spooler that stops taking bytes.
#include "ProofFixture.h"

#include "ModalAnswerer.h"
#include "ProofPrintState.h"
#include "ZORP_ResourceManagement.h"

#include <sys/stat.h>

using namespace prooftest;
using zorptest::ModalAnswerer;

namespace {

// Adds a second route to the composed text. StreamOf goes through the component's Stream, while
// JobOf goes through the resource management and reads what the memory spooler received.
class CompositionTest : public ProofFixture {
protected:
    // The job as PrintZORPjob sends it to the memory queue "proof".
    std::string JobOf(const std::string& list) {
        // The list goes into the state shared by all proof code, where PrintZORPjob finds it. It
        // stays there after the call, so each job has to set or clear its own list.
        ProofPrint().jobResources = ProofJobList(wxString::FromUTF8(list)).entries;
        const int id = TheResourceManagement().PrintZORPjob("proof", wxString::FromUTF8(job));
        // The memory spooler numbers jobs by how many it holds: 1 for the first in a test, 2 for
        // the next.
        EXPECT_EQ(int(spooler->jobs.size()), id);
        return spooler->jobs.empty() ? std::string() : spooler->jobs.back().data;
    }
};

TEST_F(CompositionTest, StreamWritesTheWholeJobProof) {
    // A list starts with the main entry and its two page numbers. Resources follow as type and
    // path, with "def:" before those that are only to be defined.
    const std::string out =
        StreamOf("unk|" + job + ",1,1,jdt|" + jdt + ",def:fnt|" + font);
    // The job's leading DSC lines are copied behind the title, and the job text keeps them too.
    // The jdt file goes in as plain text between braces, the font's bytes 01 A0 FF as hex digits
    // between angle brackets.
    const std::string expected =
        "%!PS-Adobe-3.0\n"
        "%%Creator: Moro Designer ProofPrint\n"
        "%%Title: " + job +
        "\n%The following DSC lines have been moved here from the ZORP submission file.\n"
        "%%Title: t\n"
        "%%Pages: 1\n"
        "\nuserdict /ZORPOSAVE save put\n"
        "\nEEH\n"
        "\nclear\n"
        "\nQMFbegin\n"
        "\n<DATE>\n"
        "\n%% Start of adding resources\n\n"
        "(a.jdt) {\nJDT\n\n} QMFRESDEF\n\n"
        "(f.pfa) [ \n<01A0FF> ] QMFRESDEF\n\n"
        "\n%% End of adding resources\n\n"
        "end                           % Remove QMFdict from dict stack\n\n"
        "\nRSAVE\n"
        "\n" + kJob +
        "\n[/KeepVMF false] SETPARAMS"
        "\nQMFEND"
        "\n%%EOF\n"
        "clear QMF end ZORPOSAVE systemdict /restore get exec\n";
    EXPECT_EQ(expected, MaskDate(out));
    // Counted in the unmasked output, because masking replaces the date definition as a whole.
    EXPECT_EQ(1u, Count(out, "/DefinedDate"));
}

TEST_F(CompositionTest, HeaderScanAndPrologueEdges) {
    // A job that starts with code moves nothing; the prologue keeps plain lines,
    // drops comments and follows an "end" line with QMFbegin.
    zorptest::WriteFile(job, "code\n%%Title: late\n");
    // The start-up file has an indented line, a comment of over 300 characters and a line that
    // runs qmf.eeh. In the result the indent is gone and the run line has become the text of that
    // file.
    zorptest::WriteFile(lib + "/src/zedoda.run",
                        "  /x 1 def\n% a comment " + std::string(300, 'c') + "\n(%os%" + lib +
                            "/qmf.eeh) run\nend\n");
    const std::string out = MaskDate(StreamOf("unk|" + job + ",1,1"));
    EXPECT_EQ(std::string::npos, out.find("%The following DSC"));
    EXPECT_EQ(std::string::npos, out.find("%%Title: late\n%%"));
    EXPECT_NE(std::string::npos, out.find("save put\n/x 1 def\n\nEEH\n"));
    EXPECT_EQ(std::string::npos, out.find("ccc"));
    EXPECT_NE(std::string::npos, out.find("dict stack\n\nend\n\nQMFbegin\n\nRSAVE\n"));

    // Without the start-up file the prologue is left out, the rest stays.
    std::remove((lib + "/src/zedoda.run").c_str());
    const std::string bare = MaskDate(StreamOf("unk|" + job + ",1,1"));
    EXPECT_NE(std::string::npos, bare.find("save put\n\n<DATE>\n\nRSAVE\n\ncode\n"));
    // Zero bytes inside a header line keep the line whole.
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal; a plain char pointer would end at the zero
    // byte. B is no octal digit, so the escape is just \0.
    zorptest::WriteFile(job, "%%A\0B\n%%C\ncode\n"s);
    EXPECT_NE(std::string::npos, StreamOf("unk|" + job + ",1,1").find("file.\n%%A\0B\n%%C\n\nuserdict"s));
}

TEST_F(CompositionTest, HugeHeadersNeitherHangNorGrowWithoutEnd) {
    std::string text;
    // Ten thousand short header lines are followed by one of more than a megabyte, so both the
    // number of lines and the length of a single line are stretched.
    for (int i = 0; i < 10000; ++i) text += "%%L" + std::to_string(i) + "\n";
    text += "%%Big " + std::string(1 << 20, 'x') + "\ncode\n";
    zorptest::WriteFile(job, text);
    const std::string out = StreamOf("unk|" + job + ",1,1");
    EXPECT_EQ(2u, Count(out, "%%L9999\n"));  // moved, and in the job text
    EXPECT_EQ(2u, Count(out, "%%Big "));
}

TEST_F(CompositionTest, FormsRedefineFSHOWOnceAndNamesAreEscaped) {
    const std::string form1 = root.Join("one.frm"), form2 = root.Join("t(w)o.frm");
    zorptest::WriteFile(form1, "F1\n");
    zorptest::WriteFile(form2, "F2\n");
    // One form belongs to the job and the other is only a definition. Both are sent, but the
    // redefinition of FSHOW comes once for the two.
    const std::string out = JobOf("unk|" + job + ",1,1,frm|" + form1 + ",def:frm|" + form2);
    EXPECT_EQ(1u, Count(out, "/FSHOW /FCACHE load def"));
    EXPECT_NE(std::string::npos, out.find("(one.frm)\nF1\n FBIND QMFRESDEF\n\n"));
    // Parentheses delimit PostScript strings, so those in the file name are written with a
    // backslash.
    EXPECT_NE(std::string::npos, out.find("(t\\(w\\)o.frm)\nF2\n FBIND QMFRESDEF\n\n"));
    EXPECT_EQ(0u, Count(JobOf("unk|" + job + ",1,1,jdt|" + jdt), "FSHOW"));
}

TEST_F(CompositionTest, VMFilesAndTheDontSendFlags) {
    const std::string text = root.Join("logo.eps"), binary = root.Join("pic.eps"), image = root.Join("i.tif");
    zorptest::WriteFile(text, "%!PS-Adobe\n");
    // The explicit length 2 takes both bytes as they are. Such a binary file is sent as hex
    // digits, 0102, through a decoding filter that ends at ">", while the text file above goes in
    // unchanged and ends at %%EOD_QMF.
    zorptest::WriteFile(binary, std::string("\x01\x02", 2));
    zorptest::WriteFile(image, "II*");
    const std::string list = "unk|" + job + ",1,1,mis|" + text + ",mis|" + binary + ",img|" + image;
    const std::string all = JobOf(list);
    EXPECT_NE(std::string::npos, all.find("(logo.eps) MAKEVMFILE\n%!PS-Adobe\n%%EOD_QMF QMFRESDEF\n\n"));
    EXPECT_NE(std::string::npos,
              all.find("(pic.eps)\ncurrentfile /ASCIIHexDecode filter\nMAKEVMFILE\n0102\n> QMFRESDEF\n\n"));
    EXPECT_NE(std::string::npos, all.find("(i.tif) [ \n<49492A> ] QMFRESDEF"));

    // The flags sit in the shared state and stay set, so the image proof further down runs with
    // dontSendImg still true.
    ProofPrint().dontSendMis = true;
    ProofPrint().dontSendImg = true;
    const std::string filtered = JobOf(list);
    EXPECT_EQ(std::string::npos, filtered.find("MAKEVMFILE"));
    EXPECT_EQ(std::string::npos, filtered.find("(i.tif)"));
    // A chosen image still prints as an image proof.
    ASSERT_LT(0, TheResourceManagement().PrintZORPresource("proof", wxString::FromUTF8(image), "img"));
    // The proof names the image by its full path, in the definition and in RUNTIF alike, where the
    // job's resource section uses "i.tif".
    EXPECT_NE(std::string::npos, spooler->jobs.back().data.find("QMF SOF_off\n(" + image + ") [ \n<49492A> ] QMFRESDEF\n"));
    EXPECT_NE(std::string::npos, spooler->jobs.back().data.find("(" + image + ") RUNTIF\n"));
}

TEST_F(CompositionTest, ResourceProofsSendOnlyDefinitions) {
    const std::string seg = root.Join("s.seg");
    zorptest::WriteFile(seg, "SEG\n");
    // The jdt file is both in the job's list and the one to be proofed. It must not be defined as
    // a resource then: its text is sent after STARTLM, while the segment beside it is still
    // defined.
    ProofPrint().jobResources = ProofJobList(wxString::FromUTF8("unk|" + job + ",1,1,jdt|" + jdt + ",def:seg|" + seg)).entries;
    ASSERT_LT(0, TheResourceManagement().PrintZORPresource("proof", wxString::FromUTF8(jdt), "jdt"));
    const std::string out = spooler->jobs.back().data;
    EXPECT_NE(std::string::npos, out.find("%%Creator: Moro Designer ProofPrint (resource listing)\n"));
    EXPECT_EQ(std::string::npos, out.find("(a.jdt) {"));
    EXPECT_NE(std::string::npos, out.find("(s.seg) MAKEVMFILE\nSEG\n"));
    EXPECT_NE(std::string::npos,
              out.find("\nRSAVE\nQMF 85 80 SETGRID\n20000 SETBUFSIZE SOF_off\n() STARTLM\nJDT\n\n%%EOF\n"));
}

TEST_F(CompositionTest, FontStreamDefinesTheFontBeforeItsSamplePage) {
    const std::string out = MaskDate(StreamOf("fnt|" + font + ",1,1"));
    const size_t definition = out.find("(f.pfa) [ \n<01A0FF> ] QMFRESDEF");
    const size_t sample = out.find("()\t% dummy temp path\n\nWKI\n<< /IDE_target_PN 1\n   /IDE_target_LPN 2\n"
                                   "   /Enable_trace false def\n   /IDE_datafile {QMF (f.pfa) SHOWFONT}\n>> WKSR\n");
    ASSERT_NE(std::string::npos, definition);
    ASSERT_NE(std::string::npos, sample);
    // SHOWFONT names f.pfa, so the definition has to come earlier in the stream than the page that
    // uses it.
    EXPECT_LT(definition, sample);
    EXPECT_EQ(1u, Count(out, "<DATE>"));
}

TEST_F(CompositionTest, AJobNamedWithACommaIsPrinted) {
    // Commas also separate the entries of a list, so this name checks that the path is kept whole
    // up to the page numbers.
    const std::string named = root.Join("Invoice, March.zrp");
    zorptest::WriteFile(named, kJob);
    const std::string out = StreamOf("unk|" + named + ",1,2,jdt|" + jdt);
    EXPECT_NE(std::string::npos, out.find("%%Title: " + named + "\n"));
    EXPECT_NE(std::string::npos, out.find("\nRSAVE\n\n" + kJob));
}

// The installation's service-interface file is "ZORP.WKI": the font proof
// takes it in whatever letter case the folder holds it.
TEST_F(CompositionTest, TheFontSamplePageFindsTheServiceFileInAnyCase) {
    // Removed first, so that only the upper-case name is left to be found.
    std::remove((vs + "/zorp.wki").c_str());
    zorptest::WriteFile(vs + "/ZORP.WKI", "UPPER\n");
    EXPECT_NE(std::string::npos, StreamOf("fnt|" + font + ",1,1").find("()\t% dummy temp path\n\nUPPER\n<< "));

    // None at all: the proof is aborted, naming the file.
    std::remove((vs + "/ZORP.WKI").c_str());
    ModalAnswerer::Get().Expect(wxID_OK);
    // The box opens inside StreamOf, so its answer is queued before. An aborted stream yields no
    // text at all.
    EXPECT_EQ("", StreamOf("fnt|" + font + ",1,1"));
    EXPECT_EQ(wxString::FromUTF8(vs + "/zorp.wki not found. Printing aborted"),
              ModalAnswerer::Get().Seen().back().message);
}

TEST_F(CompositionTest, MissingResourceYesCancelsTheJobNoSkipsTheFile) {
    const std::string gone = root.Join("gone.jdt");
    ModalAnswerer& answers = ModalAnswerer::Get();
    // A resource that exists follows the missing one, which shows that the job goes on after No.
    ProofPrint().jobResources = ProofJobList(wxString::FromUTF8("unk|" + job + ",1,1,jdt|" + gone + ",jdt|" + jdt)).entries;
    answers.Expect(wxID_NO);
    EXPECT_EQ(1, TheResourceManagement().PrintZORPjob("proof", wxString::FromUTF8(job)));
    EXPECT_TRUE(spooler->jobs.back().finished);
    // The skipped file still leaves an empty definition under its name.
    EXPECT_NE(std::string::npos, spooler->jobs.back().data.find("(gone.jdt) {\n} QMFRESDEF"));
    EXPECT_NE(std::string::npos, spooler->jobs.back().data.find("(a.jdt) {\nJDT\n"));

    // The list is still in the shared state, so the same job runs again. This time the answer Yes
    // cancels a job the spooler had already opened, and the call returns -1 in place of an id.
    answers.Expect(wxID_YES);
    EXPECT_EQ(-1, TheResourceManagement().PrintZORPjob("proof", wxString::FromUTF8(job)));
    EXPECT_TRUE(spooler->jobs.back().cancelled);
    EXPECT_FALSE(spooler->jobs.back().finished);
    EXPECT_EQ(0u, answers.Pending());
}

TEST_F(CompositionTest, ASpoolerThatStopsTakingBytesNeverCountsAsPrinted) {
    ModalAnswerer& answers = ModalAnswerer::Get();
    // The composed job is longer than 100 bytes, so the failure comes in the middle of the data.
    spooler->writeLimit = 100;
    answers.Expect(wxID_OK);
    // An empty list means no box about a missing resource can take the answer queued for the
    // error.
    ProofPrint().jobResources.clear();
    EXPECT_EQ(-1, TheResourceManagement().PrintZORPjob("proof", wxString::FromUTF8(job)));
    EXPECT_TRUE(spooler->jobs.back().cancelled);
    EXPECT_EQ("The job for the printer 'proof' was not sent completely (Connection lost).\nNothing of it is printed.",
              answers.Seen().back().message);
    EXPECT_EQ(0u, answers.Pending());

    // The limit is lifted so that every byte goes through and only the last step, finishing the
    // job, fails.
    spooler->writeLimit = std::numeric_limits<size_t>::max();
    spooler->failFinish = true;
    answers.Expect(wxID_OK);
    EXPECT_EQ(-1, TheResourceManagement().PrintZORPjob("proof", wxString::FromUTF8(job)));
    EXPECT_EQ(0u, answers.Pending());

    spooler->failFinish = false;
    // Now the job is turned down before any of its bytes are sent, which gives a different title
    // and message.
    spooler->refuseJobs = true;
    answers.Expect(wxID_OK);
    EXPECT_EQ(-1, TheResourceManagement().PrintZORPjob("proof", wxString::FromUTF8(job)));
    EXPECT_EQ("Cannot Start Print Job", answers.Seen().back().title);
    EXPECT_EQ("The printer 'proof' did not take the job (Not accepting jobs).\nNothing was printed.",
              answers.Seen().back().message);
}

TEST_F(CompositionTest, StreamNeverLeavesAHalfFile) {
    const std::string out = root.Join("out.ps");
    // The old content shows whether an aborted Stream touched the target: the missing resource is
    // answered with Yes, and "OLD" must still be there.
    zorptest::WriteFile(out, "OLD");
    ModalAnswerer::Get().Expect(wxID_YES);
    printer->Stream(wxString::FromUTF8("unk|" + job + ",1,1,jdt|" + root.Join("gone.jdt")), "", wxString::FromUTF8(out), "");
    EXPECT_EQ("OLD", zorptest::ReadFile(out));
    // An output folder that does not exist: nothing written, nothing asked.
    printer->Stream(wxString::FromUTF8("unk|" + job + ",1,1"), "", wxString::FromUTF8(root.Join("no/out.ps")), "");
    struct stat st;
    EXPECT_NE(0, stat(root.Join("no").c_str(), &st));
    // A later Stream works again, and non-ASCII paths pass as they are.
    const std::string named = root.Join("j\xC3\xB8" "b.zrp");
    zorptest::WriteFile(named, "code\n");
    EXPECT_NE(std::string::npos, StreamOf("unk|" + named + ",1,1").find("%%Title: " + named + "\n"));
}

TEST_F(CompositionTest, ASecondComponentObjectSharesTheWorkingObjects) {
    PrintUtilFactory factory;
    std::unique_ptr<PrintUtil> second(factory.Create(nullptr, nullptr, config.get(), nullptr));
    // Destroying the second object must not take down what the first one still uses.
    second.reset();
    // The first object still works after the second is gone.
    EXPECT_NE(std::string::npos, StreamOf("unk|" + job + ",1,1").find("\nEEH\n"));
}

}  // namespace
