// The project page of the resource notebook: the project panel with the
// observers that turn its requests into notebook requests.
#pragma once

#include "ProjectPanel.h"

#include <vector>

class wxFont;
class ZORPProjectElement;

class NotebookProjectPanelObserver {
public:
    virtual ~NotebookProjectPanelObserver() = default;
    virtual bool NotifyViewProjectElementRequest(ZORPProjectElement& element, bool override) = 0;
    virtual bool NotifyViewProjectSourceRequest(ZORPProjectElement& element) = 0;
};

class NotebookProjectPanel : public ProjectPanel {
public:
    NotebookProjectPanel(TraceLog* trace, wxWindow* parent, const wxFont& font, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, double ratio, const wxString& name, long style);

    void RegisterObserver(NotebookProjectPanelObserver* observer) { m_observers.push_back(observer); }
    bool NotifyObservers(ZORPProjectElement& element, bool override) override;
    bool NotifyObservers(ZORPProjectElement& element) override;

private:
    std::vector<NotebookProjectPanelObserver*> m_observers;
};
