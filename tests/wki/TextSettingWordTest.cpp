// The text settings and value words of the run-time prolog through the
// service: each runs in the form its dialog writes, settings are kept and
// read back, wrong operands are the command's error.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ZORPServiceInterface.h"

namespace {

// Runs prolog commands through a fresh service for each test and checks what they print or which
// error they raise. Run clears the shared error string and sends the commands behind a fixed
// header; the observer fills that string when a job fails, and the test then reads the string or
// the back channel. The observer is registered in SetUp after the start and taken off in TearDown.
class TextSettingWordTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.reset(ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
        ASSERT_TRUE(service);
        service->Start();
        struct Catch : WKIObserver {
            std::string* out = nullptr;
            void NotifyWKIError(wxString& e) override { *out = e.ToStdString(); }
        };
        observer.reset(new Catch);
        // Catch is local to SetUp, so the member can hold it only as its base type; the cast is
        // valid because the object was created as a Catch just above.
        static_cast<Catch*>(observer.get())->out = &error;
        service->RegisterObserver(observer.get());
    }
    // Members are destroyed in reverse order, the observer before the service, so it has to be
    // taken off the service first.
    void TearDown() override { service->UnregisterObserver(observer.get()); }
    // Runs the commands and returns what they printed.
    std::string Run(const std::string& commands) {
        // The observer writes only when an error comes, so without this the error of an earlier
        // command would be blamed on the next one.
        error.clear();
        service->RunCode("%!\nQMF\nPOINT SETUNIT ORITL PORT\n" + commands + "\n", 0, "unk");
        std::string out = service->GetBackChannel().ToStdString();
        return out;
    }
    std::unique_ptr<ZORPServiceInterface> service;
    std::unique_ptr<WKIObserver> observer;
    std::string error;
};

}  // namespace

TEST_F(TextSettingWordTest, SettingWordsRunInTheirDialogFormsAndKeepTheirValues) {
    const char* forms[] = {
        "[1 -1 0] SETKERN",        "/K1 [1 -1 0] INDEXKERN K1",   "/LSP1 12 INDEXLSP",
        "/Body 5 INDEXALIGN Body", "/S1 /SUB INDEXSST S1",       "/SUB SETTXS",
        "[[2 30] 5] SETTABS",      "20 SETTAB",                   "20 SETUTAB",
        "10 SETINDENT",            "1 SETLFI",                    "(//) 1 SETFTSW",
        "/Helvetica /Courier SUBSTFONT", "(map) SETCJKENCMAP",    "(rules) SETCJKRULES",
        "(conv) SETV2HCONV",       "(table) SETV2HTABLE",         "300 SETRES",
        "600 SETMAXRES",           "(logo.seg) PRECACHE",         "BACKSP_off BACKSPF_on BACKSPP_on",
        "IGNOREBT_on IGNOREBT_off G4PMETRIC_off OVERPRINT_on", "TIFORI_on TIFORI_off IREVERSE_on IREVERSE_off",
        "KADSAMP",
    };
    for (const char* form : forms) {
        // The test on count uses up its own operands: an empty stack prints nothing, while one
        // forgotten operand prints LEFT and the number left.
        Run(std::string(form) + " count 0 ne { (LEFT ) print count = } if");
        EXPECT_EQ("", error) << form;
        EXPECT_EQ(std::string::npos, service->GetBackChannel().find("LEFT")) << form << ": operands left";
    }
    struct Value {
        const char* commands;
        const char* printed;
    };
    // For (ab 123 c45) a plain reversal would give 54c 321 ba; turning each run of digits back
    // gives 45c 123 ba.
    const Value values[] = {
        {"14 SETLSP LSP =", "14\n"},
        {"/LSP1 18 INDEXLSP LSP1 LSP =", "18\n"},
        {"(abc) NOHYPHEN =", "abc\n"},
        // visual order: reversed, a run of digits kept in reading order
        {"(abc) ARABIC = (def) 2 ARABIC =", "cba\nfed\n"},
        {"(ab 123 c45) ARABIC =", "45c 123 ba\n"},
        {"() ARABIC (|) print = (7) ARABIC =", "|\n7\n"},
        {"PRODUCT =", "ZORP\n"},
        {"/NoSuchFont /Courier SUBSTFONT /NoSuchFont 12 SETFONT (F=) print WKIzs /font get =", "F=Courier\n"},
        {"/NoSuchFont 12 SETFONT (F=) print WKIzs /font get =", "F=Helvetica\n"},
        {"100 SETCOLWIDTH COLW =", "100"},
        {"10 20 MOVETO SHPOS =", "10\n"},
    };
    for (const Value& v : values) {
        const std::string out = Run(v.commands);
        EXPECT_EQ("", error) << v.commands;
        // A search, not a comparison, so other output may surround the value; the expected 100 has
        // no line end and so also matches 100.0.
        EXPECT_NE(std::string::npos, out.find(v.printed)) << v.commands << "\n" << out;
    }
    // These give a number where text or a name belongs, or too few operands: the first INDEXLSP
    // uses up /X and 1, so the second finds nothing. Only the start of an error report is
    // required, not a certain error name.
    for (const char* bad : {"42 NOHYPHEN", "42 ARABIC", "42 /Courier SUBSTFONT", "SETKERN", "/X 1 INDEXLSP INDEXLSP"}) {
        Run(bad);
        EXPECT_NE(std::string::npos, error.find("BeginError: ")) << bad;
    }
}
