// Settling a resource's text from the file's bytes (on a worker for the
// opened job): the same tokens, "%%QMF " flag and instrumented copy as the
// text taken from the control and tokenized whole; a settle stopped part-way
// leaves no copy.
#include "EngineFixture.h"
#include "text/ZORPByteString.h"
#include "files/ZORPFileUtil.h"
#include "files/ZORPResourceClass.h"
#include "ZORPResourceSettle.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Every token as type, positions and lexeme bytes.
std::string DumpTokens(ZORPTokenIterator& tokens) {
    std::string out;
    const ZORPTokenStore& store = tokens.GetTokens();
    for (size_t i = 0; i < store.size(); ++i) {
        out += std::to_string(store.Type(i)) + ' ' + std::to_string(store.Start(i)) + ' ' +
               std::to_string(store.End(i)) + ' ' + (store.IsNul(i) ? "<NUL>" : std::string(store.Lexeme(i))) + '\n';
    }
    return out;
}

// What a settle from the control's text gives.
struct ControlSettle {
    std::string tokens;
    bool hasQMFComment = false;
    bool copy = false;
    std::string copyBytes;
};

ControlSettle SettleFromControl(ZORPResource& resource) {
    ControlSettle expected;
    wxString text;
    GetFileContents(resource.GetOriginalPath(), &text, 0);
    expected.hasQMFComment = text.Contains("%%QMF ");
    ZORPTokenIterator tokens(text, 0xffffff, nullptr);
    expected.tokens = DumpTokens(tokens);
    const wxString shown = resource.GetTextCtrl()->GetValue(false, false);
    expected.copy = StringHasZORPMarkingCommands(shown, 0) || shown.Contains("SETLKF");
    if (expected.copy) expected.copyBytes = ZORPInstrumentText(tokens, resource.GetPSName());
    return expected;
}

// A job of about size bytes (under the control's 1 MB default limit unless asked).
std::string LargeMarkedJob(size_t size = 900000) {
    std::string job = "%!\n";
    while (job.size() < size) job += "1 1 MOVETO (line) SH [[(a) (b)] [(c)]] SETLKF\n";
    return job;
}

}  // namespace

class ResourceSettle : public EngineTest {
protected:
    void ExpectSettledLikeTheControl(ZORPResource& resource, const std::string& label) {
        SCOPED_TRACE(label);
        ASSERT_NE(nullptr, resource.GetTextCtrl());
        const ControlSettle expected = SettleFromControl(resource);
        EXPECT_EQ(expected.tokens, DumpTokens(resource.GetTokenIterator()));
        EXPECT_EQ(expected.hasQMFComment, resource.m_hasQMFComment);
        const std::string inst(resource.GetInstrumentedPath().fn_str());
        ASSERT_EQ(expected.copy, wxFileExists(inst));
        if (expected.copy) {
            EXPECT_EQ(expected.copyBytes, zorptest::ReadFile(inst));
        }
        EXPECT_FALSE(wxFileExists(inst + ".part"));
    }
};

TEST_F(ResourceSettle, SameResultAsTheControlsTextTokenized) {
    const std::string cases[] = {
        "%!\n1 1 MOVETO\n(Hello) SH\n",
        "%!\n[[(a) (b)] [(c) (d)]] SETLKF\n",
        "%!\n[(x)] SETLKFX\n/SETLKF load pop\n",
        "%!\nBEGINRPE\n[ (a) 1 2 { 3 4 } ]\n[ 1 [ 2 ] COPYRANGE ]\nENDRPE\n1 1 MOVETO\n",
        "%!\n1 1 MOVETO\nSTARTDBM\n%%QMF 1 1 MOVETO (x) SH\nplain MOVETO line\n",
        std::string("%!\nSTARTLM\nrecord\0one\r\nrecord two MOVETO\n", 35),
        std::string("%!\n1 1 MOVETO\0 (x) SH\n\0", 24),
        "%!\r\n1 1 MOVETO\r\n(x) SH\r\n%%QMF note\r\n",
        "%!\n{ 1 1 MOVETO }FSHOW",
        "%!\n/proc { (x) SHC } def\n% SH in a comment\n(SH in a string)",
        "%!\n(Stra\xDF" "e \xAB" "1\xBB) SH\n",
        "%!ZORP encoding='UTF-8'\n(\xC3\xA9t\xC3\xA9 \xE6\x97\xA5) SH\n",
        "%!ZORP encoding='Shift_JIS'\r\n(\x83\x5C) SH (\x93\xFA\x96\x7B)\r\n\x83\x5C SETLKF\r\n",
        "%!\n/x 1 def\nx MOVE x pop\n",
        "",
        LargeMarkedJob(),
    };
    int n = 0;
    for (const std::string& text : cases) {
        const std::string label = std::to_string(++n) + ": " + text.substr(0, 40);
        // The opened job settles on its worker, another resource at once.
        layer->JobOpen(window, Write("job" + std::to_string(n) + ".ps", text), "unk", 0);
        ASSERT_NE(nullptr, layer->GetCurrentResource());
        ExpectSettledLikeTheControl(*layer->GetCurrentResource(), "job " + label);
        ExpectSettledLikeTheControl(*Make("seg", Write("s" + std::to_string(n) + ".seg", text)), "seg " + label);
    }
    // Over the size limit the control shows only a first part (read-only):
    // the decision is the control's text's, the tokens the whole file's.
    const std::string over = LargeMarkedJob(1200000) + "%%QMF at the end\n";
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // "File Too Large"
    layer->JobOpen(window, Write("over.ps", over), "unk", 0);
    ASSERT_NE(nullptr, layer->GetCurrentResource());
    ExpectSettledLikeTheControl(*layer->GetCurrentResource(), "over the limit");
    EXPECT_TRUE(layer->GetCurrentResource()->m_hasQMFComment);
}

TEST_F(ResourceSettle, NoCopyWhenInstrumentationIsOff) {
    ZORPIDE().instrumentation = false;
    ZORPResource* seg = Make("seg", Write("s.seg", "1 1 MOVETO (x) SH\n%%QMF x\n"));
    EXPECT_FALSE(wxFileExists(seg->GetInstrumentedPath()));
    EXPECT_TRUE(seg->m_hasQMFComment);
    EXPECT_FALSE(seg->GetTokenIterator().GetTokens().empty());
}

// A settler destroyed at any point leaves the complete copy or none, never
// a part of one.
TEST_F(ResourceSettle, StoppedSettleLeavesNoPartialCopy) {
    const std::string job = LargeMarkedJob();
    ZORPSettleRequest request;
    request.path = Write("big.ps", job);
    request.psName = "big.ps";
    request.instrumentedPath = files.Join("inst/big.ps");
    request.instrument = true;
    ZORPTokenIterator tokens;
    tokens.SetBytes(job, 0xffffff, nullptr);
    const std::string complete = ZORPInstrumentTokens(tokens, "big.ps");
    for (int delayMs : {0, 1, 5, 20, 60}) {
        SCOPED_TRACE(delayMs);
        {
            ZORPTextSettler settler(request);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        }
        EXPECT_FALSE(wxFileExists(request.instrumentedPath + ".part"));
        if (wxFileExists(request.instrumentedPath)) {
            EXPECT_TRUE(zorptest::ReadFile(request.instrumentedPath) == complete);
        }
    }
    ZORPTextSettler settler(request);
    ZORPSettledText& settled = settler.Wait();
    EXPECT_TRUE(settled.read);
    EXPECT_EQ(ZORPSettledText::COPY_WRITTEN, settled.copy);
    EXPECT_TRUE(zorptest::ReadFile(request.instrumentedPath) == complete);
}

// Another job opened while the first one's settle runs: the first resource
// goes with its worker and its copy.
TEST_F(ResourceSettle, JobReplacedWhileItsTextSettles) {
    const std::string first = Write("first.ps", LargeMarkedJob());
    const std::string second = Write("second.ps", "%!\n1 1 MOVETO (x) SH\n");
    bool replaced = false;
    layer->JobOpen(window, first, "unk", 0, [&] {
        if (replaced) return;
        replaced = true;
        layer->JobOpen(window, second, "unk", 0);
    });
    ASSERT_TRUE(replaced);
    ZORPResource* current = layer->GetCurrentResource();
    ASSERT_NE(nullptr, current);
    EXPECT_EQ("second.ps", current->GetName());
    EXPECT_FALSE(wxFileExists(root.InstFolder() + "/first.ps"));
    EXPECT_FALSE(wxFileExists(root.InstFolder() + "/first.ps.part"));
    ExpectSettledLikeTheControl(*current, "second");
}

// The job named at start-up settles before its resource exists: the
// resource takes the result over, and it equals a settle of its own.
TEST_F(ResourceSettle, StartupSettleTakenOverByItsJob) {
    const std::string path = Write("started.ps", LargeMarkedJob());
    ZORPBeginStartupSettle(path);
    ASSERT_TRUE(ZORPSettleHandover::Pending());
    layer->JobOpen(window, path, "unk", 0);
    EXPECT_FALSE(ZORPSettleHandover::Pending());
    ASSERT_NE(nullptr, layer->GetCurrentResource());
    ExpectSettledLikeTheControl(*layer->GetCurrentResource(), "started");
}

// Anything but the same work on the file unchanged drops the early settle:
// no result is handed over and no copy of it is left.
TEST_F(ResourceSettle, StartupSettleDroppedUnlessSameWorkOnTheSameFile) {
    const std::string job = LargeMarkedJob();
    struct Case {
        const char* label;
        std::function<void(ZORPSettleRequest&)> change;  // what differs when it is taken
        bool taken;
    };
    const Case cases[] = {
        {"same", [](ZORPSettleRequest&) {}, true},
        {"size changed", [&](ZORPSettleRequest& r) { zorptest::WriteFile(r.path, job + "%\n"); }, false},
        {"time changed",
         [](ZORPSettleRequest& r) {
             const wxDateTime later = wxDateTime::Now() + wxTimeSpan::Hours(1);
             wxFileName(r.path).SetTimes(nullptr, &later, nullptr);
         },
         false},
        {"other path", [&](ZORPSettleRequest& r) { r.path = Write("other.ps", job); }, false},
        {"other name bytes", [](ZORPSettleRequest& r) { r.psName = "(j\\351b.ps)"; }, false},
        {"instrumentation off", [](ZORPSettleRequest& r) { r.instrument = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ZORPSettleRequest request;
        request.path = Write("early.ps", job);
        request.psName = "(early.ps)";
        request.instrumentedPath = files.Join("inst/early.ps");
        request.instrument = true;
        ZORPSettleHandover::Begin(request);
        // Let the worker finish its copy, when it is to be removed.
        std::this_thread::sleep_for(std::chrono::milliseconds(c.taken ? 0 : 150));
        c.change(request);
        std::unique_ptr<ZORPTextSettler> taken = ZORPSettleHandover::Take(request);
        EXPECT_FALSE(ZORPSettleHandover::Pending());
        EXPECT_EQ(c.taken, taken != nullptr);
        if (taken) {
            ZORPSettledText& settled = taken->Wait();
            EXPECT_TRUE(settled.read);
            EXPECT_EQ(ZORPSettledText::COPY_WRITTEN, settled.copy);
            EXPECT_TRUE(wxFileExists(request.instrumentedPath));
            ::wxRemoveFile(request.instrumentedPath);
        }
        EXPECT_FALSE(wxFileExists(files.Join("inst/early.ps")));
        EXPECT_FALSE(wxFileExists(files.Join("inst/early.ps.part")));
    }
}

// Through the opened job: another file opened first, or the file changed
// before it is opened, settles afresh and never shows the early result.
TEST_F(ResourceSettle, StartupSettleNotUsedForAnotherOrChangedJob) {
    const std::string path = Write("named.ps", LargeMarkedJob());
    ZORPBeginStartupSettle(path);
    layer->JobOpen(window, Write("first.ps", "%!\n1 1 MOVETO (x) SH\n"), "unk", 0);
    EXPECT_FALSE(ZORPSettleHandover::Pending());
    EXPECT_FALSE(wxFileExists(root.InstFolder() + "/named.ps"));
    ExpectSettledLikeTheControl(*layer->GetCurrentResource(), "another job first");

    ZORPBeginStartupSettle(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    zorptest::WriteFile(path, "%!\n%%QMF changed\n2 2 MOVETO (y) SH\n");
    layer->JobOpen(window, path, "unk", 0);
    ASSERT_NE(nullptr, layer->GetCurrentResource());
    EXPECT_TRUE(layer->GetCurrentResource()->m_hasQMFComment);
    ExpectSettledLikeTheControl(*layer->GetCurrentResource(), "changed");
}

// A job named at start-up but never opened: the layer's end stops its
// settle and removes its copy.
TEST_F(ResourceSettle, StartupSettleOfAJobNeverOpenedEndsWithTheLayer) {
    const std::string path = Write("never.ps", LargeMarkedJob());
    ZORPBeginStartupSettle(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    layer.reset();
    EXPECT_FALSE(ZORPSettleHandover::Pending());
    EXPECT_FALSE(wxFileExists(root.InstFolder() + "/never.ps"));
    EXPECT_FALSE(wxFileExists(root.InstFolder() + "/never.ps.part"));
}
