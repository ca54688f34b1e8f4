// The same edits on both controls leave the same text and the same positions:
// the native control's cached line starts follow every edit and undo.
#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "TextEditorModel.h"
#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlFactory_MSW.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>

namespace {
wxString Bytes(const std::string& s) { return wxString::From8BitData(s.data(), s.size()); }
}  // namespace

TEST(ControlsAgree, PositionsAfterEditsAndUndo) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ZORPTextCtrlFactory_QRN ownFactory;
    ZORPTextCtrlFactory_MSW nativeFactory;
    std::unique_ptr<ZORPTextCtrl> own(ownFactory.Create(nullptr, nullptr, nullptr, nullptr, frame, wxID_ANY, "",
                                                        wxDefaultPosition, wxDefaultSize, 0));
    std::unique_ptr<ZORPTextCtrl> nat(nativeFactory.Create(nullptr, nullptr, nullptr, nullptr, frame, wxID_ANY, "",
                                                           wxDefaultPosition, wxDefaultSize, 0));
    ZORPTextCtrl* both[] = {own.get(), nat.get()};
    auto compare = [&](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(own->GetValue(false, true), nat->GetValue(false, true));
        ASSERT_EQ(own->GetNumberOfLines(), nat->GetNumberOfLines());
        ASSERT_EQ(own->GetLastPosition(), nat->GetLastPosition());
        for (long pos = 0; pos <= own->GetLastPosition(); ++pos) {
            long ox = -1, oy = -1, nx = -1, ny = -1;
            own->PositionToXY(pos, &ox, &oy);
            nat->PositionToXY(pos, &nx, &ny);
            ASSERT_EQ(ox, nx) << pos;
            ASSERT_EQ(oy, ny) << pos;
            ASSERT_EQ(own->XYToPosition(ox, oy), nat->XYToPosition(nx, ny)) << pos;
        }
        for (long line = 0; line < own->GetNumberOfLines(); ++line)
            ASSERT_EQ(own->GetLineLength(line), nat->GetLineLength(line)) << line;
    };
    for (ZORPTextCtrl* c : both) {
        c->SetCharEncoding(CodePageToEncodingIndex(65001));
        c->SetValue(Bytes("%!\r\n(\xF0\x9F\x98\x80\xC3\xA9) show\r\n\r\nline\r\nend\r\n"), false);
    }
    compare("set");
    for (ZORPTextCtrl* c : both) c->Replace(4, 9, "x\r\ny");
    compare("replace over a pair");
    for (ZORPTextCtrl* c : both) {
        c->SetInsertionPoint(c->XYToPosition(2, 3));
        c->WriteText("\r\n\r\nmore");
    }
    compare("write");
    for (ZORPTextCtrl* c : both) c->Remove(0, 4);
    compare("remove");
    for (ZORPTextCtrl* c : both) {
        EXPECT_EQ(c->XYToPosition(100, 0), 100);  // the column is not clamped to its line
        EXPECT_EQ(c->XYToPosition(0, 100), c->GetLastPosition());
    }
    compare("remove");
    for (ZORPTextCtrl* c : both) c->Undo();
    compare("undo");
    for (ZORPTextCtrl* c : both) c->Undo();
    compare("undo twice");
    for (ZORPTextCtrl* c : both) c->Redo();
    compare("redo");
    own.reset();
    nat.reset();
    frame->Destroy();
}

// The native control's line starts, kept edit by edit, against a control
// given the same text at once: random edits, undos and redos over text with
// CR LF, lone breaks, multi-byte characters and surrogate pairs, including
// edits that split or join a CR LF pair.
TEST(ControlsAgree, NativeLineStartsFollowRandomEdits) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ZORPTextCtrlFactory_MSW factory;
    auto create = [&] {
        std::unique_ptr<ZORPTextCtrl> c(
            factory.Create(nullptr, nullptr, nullptr, nullptr, frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0));
        c->SetCharEncoding(CodePageToEncodingIndex(65001));
        return c;
    };
    std::unique_ptr<ZORPTextCtrl> edited = create();
    edited->SetValue(Bytes("%!\r\n(\xF0\x9F\x98\x80\xC3\xA9) show\r\n\r\nline\rend\n"), false);
    const char* pieces[] = {"\r", "\n", "\r\n", "x", "\xC3\xA9", "\xF0\x9F\x98\x80", "ab\r\ncd", "\r\n\r\n", ""};
    zorptest::SeededRandom next(12345);
    for (int step = 0; step < 150; ++step) {
        const long last = edited->GetLastPosition() + 1;
        const long a = long(next(unsigned(last + 1))), b = std::min(last, a + long(next(4)));
        const unsigned what = next(10);
        if (what < 6) {
            edited->Replace(a, b, Bytes(pieces[next(9)]));
        } else if (what < 8) {
            edited->Remove(a, b);
        } else if (what == 8) {
            edited->Undo();
        } else {
            edited->Redo();
        }
        std::unique_ptr<ZORPTextCtrl> fresh = create();
        const wxString value = edited->GetValue(false, true);
        fresh->SetValue(value, false);
        SCOPED_TRACE(step);
        ASSERT_EQ(fresh->GetValue(false, true), value);
        ASSERT_EQ(fresh->GetNumberOfLines(), edited->GetNumberOfLines());
        ASSERT_EQ(fresh->GetLastPosition(), edited->GetLastPosition());
        for (long line = 0; line <= edited->GetNumberOfLines(); ++line)
            ASSERT_EQ(fresh->XYToPosition(0, line), edited->XYToPosition(0, line)) << line;
        for (long pos = 0; pos <= edited->GetLastPosition() + 1; ++pos) {
            long fx = -1, fy = -1, ex = -1, ey = -1;
            fresh->PositionToXY(pos, &fx, &fy);
            edited->PositionToXY(pos, &ex, &ey);
            ASSERT_EQ(fx, ex) << pos;
            ASSERT_EQ(fy, ey) << pos;
        }
    }
    edited.reset();
    frame->Destroy();
}

// A file loaded into the native control holds the text the own control loads
// and the line starts that the control counts edit by edit, for line breaks
// of every kind, characters outside the BMP, a Shift_JIS trail byte 0x5C and
// texts the control shows read-only.
TEST(ControlsAgree, NativeLoadMatchesOwnLoadAndEditedLineStarts) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ZORPTextCtrlFactory_QRN ownFactory;
    ZORPTextCtrlFactory_MSW nativeFactory;
    auto create = [&](ZORPTextCtrlFactory& factory) {
        return std::unique_ptr<ZORPTextCtrl>(factory.Create(nullptr, nullptr, nullptr, nullptr, frame, wxID_ANY, "",
                                                            wxDefaultPosition, wxDefaultSize, 0));
    };
    const std::string cases[] = {
        "%!\nQMF\n(Stra\xDF" "e \xAB\xBB) SHL\n",
        "%!\r\n(a)\r\n\r\nno final break",
        "%!\rlone\r\rbreaks\r",
        "%!\r\r\n\n\r",
        "%!ZORP encoding='UTF-8'\n(\xF0\x9F\x98\x80\xC3\xA9 \xE6\x97\xA5) SHL\r\n",
        "%!ZORP encoding='UTF-8'\n(\xFF bad) SHL\n",
        "%!ZORP encoding='Shift_JIS'\n(\x83\x5C\x95\x5C) SHL\rX",
        "",
        // Lines longer than the counting rounds.
        "%!ZORP encoding='UTF-8'\n(" + std::string(150, 'x') + [] {
            std::string s;
            for (int i = 0; i < 90; ++i) s += "\xC3\xA9\xF0\x9F\x98\x80";
            return s;
        }() + ")\r\n(" + std::string(400, 'y') + ")\n",
        // Every byte value of the single-byte code page (0xFF marks the
        // UTF-8 cases that are not).
        [] {
            std::string s = "%!\n(";
            for (int b = 0; b < 255; ++b) s += char(b);
            return s + ") SHL\n";
        }(),
    };
    zorptest::TempDir dir;
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        const std::string path = dir.Join("job.zorp");
        zorptest::WriteFile(path, bytes);
        std::unique_ptr<ZORPTextCtrl> nat = create(nativeFactory), own = create(ownFactory);
        // Text that is not what it declares is reported once by each control.
        const bool invalid = bytes.find("\xFF") != std::string::npos;
        if (invalid) {
            zorptest::ModalAnswerer::Get().Expect(wxID_OK);
            zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        }
        ASSERT_TRUE(nat->LoadFile(wxString::FromUTF8(path.c_str())));
        ASSERT_TRUE(own->LoadFile(wxString::FromUTF8(path.c_str())));
        const wxString value = nat->GetValue(false, true);
        EXPECT_EQ(own->GetValue(false, true), value);
        EXPECT_EQ(own->IsEditable(), nat->IsEditable());
        EXPECT_EQ(own->GetCharEncoding(), nat->GetCharEncoding());
        EXPECT_EQ(0u, zorptest::ModalAnswerer::Get().Pending());
        EXPECT_EQ(!invalid, nat->IsEditable());
        std::unique_ptr<ZORPTextCtrl> edited = create(nativeFactory);
        edited->SetCharEncoding(nat->GetCharEncoding());
        edited->SetValue(value, false);
        ASSERT_EQ(edited->GetValue(false, true), value);
        ASSERT_EQ(edited->GetNumberOfLines(), nat->GetNumberOfLines());
        ASSERT_EQ(edited->GetLastPosition(), nat->GetLastPosition());
        for (long line = 0; line <= nat->GetNumberOfLines(); ++line)
            ASSERT_EQ(edited->XYToPosition(0, line), nat->XYToPosition(0, line)) << line;
        for (long pos = 0; pos <= nat->GetLastPosition() + 1; ++pos) {
            long ex = -1, ey = -1, nx = -1, ny = -1;
            edited->PositionToXY(pos, &ex, &ey);
            nat->PositionToXY(pos, &nx, &ny);
            ASSERT_EQ(ex, nx) << pos;
            ASSERT_EQ(ey, ny) << pos;
        }
    }
    frame->Destroy();
}
