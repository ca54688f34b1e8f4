// The main window: menus, the resource notebook with the job's texts beside
// the preview, and the main-window services the job engine calls.
#pragma once

#include "IDEServices.h"

#include <wx/frame.h>

#include <memory>

class wxConfigBase;
class wxMenu;
class wxSplitterWindow;
class ResourceNotebook;
class ZORPView;
class ZORPViewEventHandlerImpl;
class ZORPServiceInterface;

// The fixed display name of the application.
extern const char ZORPIDEAppTitle[];

class Frame : public wxFrame, public FrameServices {
public:
    Frame(wxConfigBase* config, const wxString& title);
    ~Frame() override;

    // Builds the menu bar and shows the window.
    void CreateMenuBar();
    void PopulateRecentFilesMenu();
    // Opens a job through the job layer; failures are shown by the engine.
    void OpenJob(const wxString& path, wxString jobType);
    // Lets the idle poller carry out the pending open request (the main loop runs).
    void AllowPendingOpen() { m_openAllowed = true; }
    bool HasPendingOpen() const { return !m_pendingOpen.empty(); }

    ResourceNotebook* GetNotebook() { return m_notebook; }
    ZORPView* GetPreview() { return m_view; }
    wxMenu* GetRecentFilesMenu() { return m_recentFiles; }

    // FrameServices
    wxWindow* GetWindow() override { return this; }
    int GetViewBits() override { return m_viewBits; }
    void ViewEnable(int bits) override { m_viewBits |= bits; }
    void ViewDisable(int bits) override { m_viewBits &= ~bits; }
    void ViewRefresh() override;
    void GetDisplaySize(int* width, int* height) override;
    void NotifyErrorRecoveryStart() override { m_errorRecovery = true; }
    void NotifyErrorRecoveryEnd() override { m_errorRecovery = false; }
    bool IsErrorRecoveryInProgress() override { return m_errorRecovery; }
    void SetPendingOpenRequest(const wxString& path) override { m_pendingOpen = path; }
    bool IsJobLoaded() override { return m_jobLoaded; }

private:
    void CreateComponents();
    void OnIdle(wxIdleEvent& event);
    void OnCloseJob(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAll(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    wxConfigBase* m_config;
    wxString m_plainTitle;
    wxSplitterWindow* m_splitter = nullptr;
    ResourceNotebook* m_notebook = nullptr;
    ZORPView* m_view = nullptr;
    std::unique_ptr<ZORPViewEventHandlerImpl> m_viewHandler;
    std::unique_ptr<ZORPServiceInterface> m_service;  // outlives the job layer
    std::unique_ptr<ZORPJobAbstractionLayer> m_layer;
    wxMenu* m_recentFiles = nullptr;
    wxString m_pendingOpen;
    int m_viewBits = 4;
    bool m_openAllowed = false;
    bool m_opening = false;
    bool m_jobLoaded = false;
    bool m_errorRecovery = false;
};
