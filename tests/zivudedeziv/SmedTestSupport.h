// Shared set-up of the ZivudEdeziv tests: an isolated home, a resource
// library folder with definition files written by the test, a pinned system
// code page, a handler without render client, and requests prepared as the
// context step prepares them.
#pragma once

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/msgdlg.h>

#include <memory>
#include <vector>

#include "core/CommandText.h"
#include "core/EditRequest.h"
#include "ui/HelpController.h"
#include "TestUtil.h"
#include "core/TextRightClickHandler.h"

// A request that records its message boxes and answers them from a queue
// (No / OK when the queue is empty).
class RecordingRequest : public EditRequest {
public:
    using EditRequest::EditRequest;
    struct Box {
        wxString text, caption;
        long style;
    };
    std::vector<Box> boxes;
    std::vector<int> answers;
    int ShowMessage(const wxString& text, const wxString& caption, long style) override {
        boxes.push_back({text, caption, style});
        if (!answers.empty()) {
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        }
        return (style & wxYES_NO) ? wxID_NO : wxID_OK;
    }
};

// Bytes (one wxChar per byte) of a C string.
inline wxString Bytes(const char* s) { return wxString::From8BitData(s); }
inline wxString Bytes(const std::string& s) { return wxString::From8BitData(s.data(), s.size()); }

class SmedTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextRightClickHandler::SetRenderClientMaker(nullptr);
        // The program's one handler builds its derived lists ("No Color"
        // first, the colour keys) once; each test has a handler of its own.
        EditRequest::ClearDerivedListsBuilt();
        config = std::make_unique<wxFileConfig>(wxString(), wxString(), wxString::FromUTF8(home.Root().Join("t.ini")),
                                                wxString(), wxCONFIG_USE_LOCAL_FILE);
        config->Write("qmfdir", QmfDir());
    }
    void TearDown() override {
        handler.reset();
        config.reset();
    }

    wxString QmfDir() const { return wxString::FromUTF8(qmf.Path()); }
    void Write(const std::string& relative, const std::string& bytes) {
        const std::string path = qmf.Join(relative);
        ASSERT_TRUE(zorptest::MakeDirs(path.substr(0, path.rfind('/'))));
        ASSERT_TRUE(zorptest::WriteFile(path, bytes));
    }

    TextRightClickHandler& Handler() {
        if (!handler) {
            handler = std::make_unique<TextRightClickHandler>(nullptr, nullptr, config.get());
            handler->LoadDefinitions("", QmfDir());
        }
        return *handler;
    }

    struct Prepared {
        std::unique_ptr<RecordingRequest> request;
        MenuContext context;
        bool converted = false;
        wxString text;  // the text after the mapping step
    };

    Prepared Prepare(const wxString& text, int cursor, const wxString& type = "mis",
                     const wxString& jobInfo = "rpeinfo -1 -1\n", int eolMode = 1, int encoding = 0,
                     const wxString& systemText = wxString()) {
        Prepared p;
        p.request = std::make_unique<RecordingRequest>(&Handler(), 8, 13, 20);
        RightClickArgs args;
        args.text = text;
        args.cursor = cursor;
        args.resourceType = type;
        args.jobInfo = jobInfo;
        args.eolMode = eolMode;
        args.encoding = encoding;
        args.systemText = systemText.empty() ? text : systemText;
        p.converted = Handler().PrepareRequest(*p.request, args, p.context);
        p.text = p.request->m_text;
        return p;
    }

    zorptest::IsolatedHome home;
    zorptest::TempDir qmf;
    zorptest::EnvOverride codePage{"ZORP_CODEPAGE", "1252"};
    std::unique_ptr<wxFileConfig> config;
    std::unique_ptr<TextRightClickHandler> handler;
};
