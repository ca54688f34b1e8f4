// The same edits on both controls leave the same text and the same positions:
// the native control's cached line starts follow every edit and undo.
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
