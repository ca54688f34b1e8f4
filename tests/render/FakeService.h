// A stand-in interpreter service: records what the render engine asks of it
// and plays back a scripted outcome (bitmap, error, ticks).
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <memory>
#include <string>
#include <vector>

#include "ZORPServiceInterface.h"

// Plays the interpreter for the engine tests: the public fields hold both the outcome a test
// scripts beforehand and the requests it checks afterwards. RunCode and RunFile note their
// arguments and go through Run, which reports to the registered observer in the order busy, ticks,
// bitmap, error, idle before it returns. The calls list keeps the order of the noted calls, so a
// test can check that one came before another. An observer has to be registered before a run can
// succeed, and the bitmap stays owned here until a later run replaces it.
class FakeService : public ZORPServiceInterface {
public:
    // Outcome of the next runs.
    bool produceBitmap = true;
    // Independent of produceBitmap: with both set, a run delivers a bitmap, then an error, and
    // returns -1.
    bool reportError = false;
    bool startError = false;  // Start reports an error (a start file's)
    int ticks = 0;
    wxColour colour = *wxRED;

    // What was asked.
    std::vector<std::string> calls;
    wxString device, outputFile, code, file;
    double scale = 0;
    int resolution = 0, width = 0, height = 0, page = 0;
    int lastWidth = 612, lastHeight = 792;

    // Not owned; null until an observer registers.
    WKIObserver* observer = nullptr;
    // A run with produceBitmap off leaves the earlier picture here, so GetBitmap can still return
    // it.
    std::unique_ptr<wxBitmap> bitmap;

    wxString GetVersionString() override { return "fake"; }
    wxString GetMediaSpec() override { return ""; }
    wxString GetSide() override { return "FRONT"; }
    void RegisterObserver(WKIObserver* o) override { observer = o; }
    void UnregisterObserver(WKIObserver* o) override {
        // Another observer's pointer leaves the current one registered, though the call is noted
        // either way.
        if (observer == o) observer = nullptr;
        calls.push_back("UnregisterObserver");
    }
    wxBitmap* GetBitmap() override { return bitmap.get(); }
    int GetBitmapWidth() override { return bitmap ? bitmap->GetWidth() : 0; }
    int GetBitmapHeight() override { return bitmap ? bitmap->GetHeight() : 0; }
    void GetMediaSize(int* w, int* h) override { *w = *h = 0; }
    double GetZoom() override { return 1; }
    double GetMaxZoom() override { return 5; }
    double GetMinZoom() override { return 0.1; }
    double GetPageWidth() override { return 0; }
    double GetPageHeight() override { return 0; }
    double GetMaxMediaWidth() override { return 0; }
    double GetMaxMediaHeight() override { return 0; }
    int GetCurrentPage() override { return 0; }
    int GetPageCount() override { return 0; }
    bool HasMorePages() override { return false; }
    bool IsPortrait() override { return true; }
    bool IsBusy() override { return false; }
    void Start() override {
        calls.push_back("Start");
        // Start returns nothing, so the observer is the one way for its error to get out.
        if (startError && observer) {
            wxString text = "BeginError: undefined in --startup.ps--\nEndError\n";
            observer->NotifyWKIError(text);
        }
    }
    void EndInterpreter() override { calls.push_back("EndInterpreter"); }
    bool IsViewLocked() override { return false; }
    void FirstPage() override {}
    void NextPage() override {}
    void PreviousPage() override {}
    void LastPage() override {}
    void GotoPage(int) override {}
    void SetZoom(double) override {}
    void SetPortrait() override {}
    void SetLandscape() override {}
    void HideGrid() override {}
    void ShowGridTopLeft() override {}
    void ShowGridBottomLeft() override {}
    void GetLastPageDeviceSize(int* w, int* h) override {
        *w = lastWidth;
        *h = lastHeight;
    }
    int RunCode(const wxString& c, int p, const wxString&) override {
        calls.push_back("RunCode");
        code = c;
        page = p;
        return Run();
    }
    int RunFile(const wxString& f, int p, const wxString&) override {
        calls.push_back("RunFile");
        file = f;
        page = p;
        return Run();
    }
    void SetMediaSize(int, int) override { calls.push_back("SetMediaSize"); }
    void SetProjectEnvironment(const wxString&, const wxString&, const wxString&) override {}
    void ClearProjectEnvironment() override {}
    void SetJobFolder(const wxString&) override {}
    void SetOutputFile(const wxString& path) override {
        calls.push_back("SetOutputFile");
        outputFile = path;
    }
    wxString GetJobHeader() override { return "%!\nQMF\n"; }
    wxString GetBCPSuffix() override { return ""; }
    wxString GetBackChannel() override { return ""; }
    // Run sizes its bitmap from the width and height kept here, so this has to come before the
    // run. The scale is recorded but not applied.
    void SetRenderParameters(const wxString& d, double s, int r, int w, int h) override {
        calls.push_back("SetRenderParameters");
        device = d;
        scale = s;
        resolution = r;
        width = w;
        height = h;
    }
    void Reset() override { calls.push_back("Reset"); }
    wxString GetLastSourcePosition() override { return ""; }

private:
    int Run() {
        // Without an observer the run fails before any notice, and the bitmap stays as it was.
        if (!observer) return -1;
        observer->NotifyWKIBusy();
        for (int i = 0; i < ticks; ++i) observer->NotifyWKITick();
        if (produceBitmap) {
            // Each side falls back to 8 by itself, so 80 x 0 gives 80 x 8 and the image is never
            // empty.
            wxImage img(width > 0 ? width : 8, height > 0 ? height : 8);
            img.SetRGB(wxRect(0, 0, img.GetWidth(), img.GetHeight()), colour.Red(), colour.Green(), colour.Blue());
            // Deletes the previous bitmap, so a pointer handed out by an earlier run is no longer
            // valid.
            bitmap.reset(new wxBitmap(img));
            observer->NotifyWKIBitmapReady(bitmap.get());
        }
        // Comes after the bitmap notice, so a picture already received does not mean that the run
        // succeeded.
        if (reportError) {
            wxString text = "BeginError: undefined in QMF\nEndError\n";
            observer->NotifyWKIError(text);
        }
        // Sent after an error too: a run that reported busy also reports idle.
        observer->NotifyWKIIdle();
        return reportError ? -1 : 0;
    }
};
