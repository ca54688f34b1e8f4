// The QR Code dialog in the main window over the real interpreter: a right
// click in the sample job's text opens the command menu, its QR Code entry
// the dialog; the code it writes is drawn by the barcode engine in the
// preview, reads back as the dialog's data, and its record reaches the page
// layout as an element that can be selected.
#include "AppFixture.h"
#include "PreviewTestUtil.h"

#include "barcode/BarcodeQRCode.h"
#include "LHS.h"
#include "framework/MOVESubPanel.h"
#include "framework/MyDialog.h"
#include "framework/MyTextCtrl.h"
#include "ZORPJobAbstractionLayer.h"
#include "ui/ZORPPopupMenu.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"
#include "ui/ZORPTextCtrl.h"

#include <sys/wait.h>
#include <unistd.h>

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/image.h>

#include <string>
#include <vector>

namespace {

class QRCodeInsertTest : public AppTest {
protected:
    void TearDown() override {
        ZORPSetPopupMenuChooser(nullptr);
        AppTest::TearDown();
    }
};

// The window of the text control that takes the mouse: the first one, from
// the control's own window down, that handles a right click.
wxWindow* RightClick(wxWindow* window, const wxPoint& at) {
    wxMouseEvent event(wxEVT_RIGHT_DOWN);
    event.SetPosition(at);
    event.SetEventObject(window);
    if (window->GetEventHandler()->ProcessEvent(event)) return window;
    for (wxWindow* child : window->GetChildren())
        if (wxWindow* done = RightClick(child, at)) return done;
    return nullptr;
}

// The text view: the deepest first child of the control's window.
wxWindow* TextView(wxWindow* window) {
    while (!window->GetChildren().empty()) window = window->GetChildren().GetFirst()->GetData();
    return window;
}

// Runs argv without a shell; what it wrote on standard output.
std::string RunCapture(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

}  // namespace

TEST_F(QRCodeInsertTest, AQRCodeInsertedThroughItsDialogIsDrawnReadAndSelectable) {
    ActiveLoop loop;
    Frame* frame = OpenSampleJob();
    ASSERT_NE(nullptr, frame);
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    ZORPResource* main = ZORPIDE().mainResource;
    ASSERT_NE(nullptr, main);
    ZORPTextCtrl* text = main->GetTextCtrl();
    const wxString before = text->GetValue(false, false);

    // The first page's PAGEBRK: the new command goes on a line of its own before it.
    const int brk = before.Find("PAGEBRK");
    ASSERT_NE(wxNOT_FOUND, brk);
    const int row = int(before.Left(size_t(brk)).Freq('\n'));

    // The command menu answers with its QR Code entry; the dialog gets the
    // data and a position and is closed with OK.
    int menus = 0;
    ZORPSetPopupMenuChooser([&menus](wxWindow*, wxMenu*, const wxPoint&) {
        ++menus;
        return 125;
    });
    bool dialogShown = false;
    zorptest::ModalAnswerer::Get().Expect([&dialogShown](wxDialog* dlg) {
        auto* d = dynamic_cast<MyDialog*>(dlg);
        if (!d) return 5101;
        dialogShown = true;
        d->Show();
        static_cast<MyTextCtrl*>(d->m_barcode.controls[QRText])->SetValue("Hello ZORP");
        MOVESubPanel* move = d->m_positionPanel;
        if (move && move->m_specifyXY) {
            move->m_specifyXY->SetValue(true);
            wxCommandEvent tick(wxEVT_CHECKBOX, move->m_specifyXY->GetId());
            tick.SetEventObject(move->m_specifyXY);
            tick.SetInt(1);
            move->m_specifyXY->GetEventHandler()->ProcessEvent(tick);
            move->m_xField->SetValue("400");
            move->m_yField->SetValue("300");
        }
        wxCommandEvent ok(wxEVT_BUTTON, 5100);
        ok.SetEventObject(d->m_okButton);
        d->m_okButton->GetEventHandler()->ProcessEvent(ok);
        const bool closed = !d->IsShown();
        d->Hide();
        return closed ? 5100 : 5101;
    });

    // A right click at the start of that line, the text scrolled to its top.
    text->SetFirstVisibleLineNumber(0);
    wxWindow* view = TextView(text->GetWindow());
    wxClientDC dc(view);
    dc.SetFont(view->GetFont());
    const int lineHeight = std::max(1, dc.GetTextExtent("X").y);
    ASSERT_NE(nullptr, RightClick(text->GetWindow(), wxPoint(1, row * lineHeight + lineHeight / 2)));
    EXPECT_EQ(1, menus);
    EXPECT_TRUE(dialogShown);

    const wxString after = text->GetValue(false, false);
    const wxString inserted = after.Mid(size_t(brk), after.length() - before.length());
    EXPECT_EQ(before, after.Left(size_t(brk)) + after.Mid(size_t(brk) + inserted.length())) << after;
    EXPECT_NE(wxNOT_FOUND, inserted.Find("400 300 MOVETO")) << inserted;
    EXPECT_NE(wxNOT_FOUND, inserted.Find("[/AC (Hello ZORP)]")) << inserted;
    EXPECT_TRUE(inserted.EndsWith("QRCODE\n")) << inserted;

    // The job runs again with the symbol: the page shows it, and it reads back.
    ZORPServiceInterface* service = layer->GetServiceInterface();
    ASSERT_NE(nullptr, service);
    wxImage page;
    auto inked = [&]() {
        wxBitmap* bitmap = service->GetBitmap();
        if (!bitmap || !bitmap->IsOk()) return false;
        page = bitmap->ConvertToImage();
        // The symbol's top-left corner at 400, 300 points from the top left.
        const double s = page.GetWidth() / double(service->GetPageWidth());
        int dark = 0;
        for (int y = int(300 * s); y < int(342 * s) && y < page.GetHeight(); ++y)
            for (int x = int(400 * s); x < int(442 * s) && x < page.GetWidth(); ++x) dark += page.GetRed(x, y) < 128;
        return dark > int(100 * s * s);
    };
    ASSERT_TRUE(IdleUntil([&] { return !service->IsBusy() && inked(); }, 60))
        << layer->GetErrorText() << "\n" << service->GetBackChannel();
    if (!RunCapture({"zbarimg", "--version"}).empty()) {
        // Modules at least four pixels wide, as a scanner wants them.
        const double s = page.GetWidth() / double(service->GetPageWidth());
        const int factor = std::max(1, int(8 / s));
        wxImage big = page.Scale(page.GetWidth() * factor, page.GetHeight() * factor, wxIMAGE_QUALITY_NORMAL);
        const std::string png = files.Join("page.png");
        ASSERT_TRUE(big.SaveFile(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG));
        EXPECT_NE(std::string::npos, RunCapture({"zbarimg", "-q", png}).find("QR-Code:Hello ZORP"));
    }

    // The page layout read the symbol's record: its source element is
    // reconciled with it and so can be selected on the page.
    EXPECT_NE(wxNOT_FOUND, service->GetBackChannel().Find("\nqrc ")) << service->GetBackChannel();
    LHS* lhs = ZORPIDE().lhs;
    ASSERT_NE(nullptr, lhs);
    SourceElement* qr = nullptr;
    ASSERT_TRUE(IdleUntil(
        [&] {
            ArrayOfSourceElement& elements = lhs->GetSourceElements();
            for (size_t i = 0; i < elements.GetCount(); ++i)
                if (elements[i]->GetType() == ZORP_SE_QRCODE) qr = elements[i];
            return qr && qr->HasBeenReconciled();
        },
        30));
}
