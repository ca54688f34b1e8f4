// An observer of the interpreter service that notes what it is told, in
// order ("busy,bitmap,idle"), with the error texts.
#pragma once

#include "ZORPServiceInterface.h"

#include <string>
#include <vector>

class ObserverRecorder : public WKIObserver {
public:
    void NotifyWKIBusy() override { events.push_back("busy"); }
    void NotifyWKIIdle() override { events.push_back("idle"); }
    void NotifyWKIBitmapReady(wxBitmap*) override { events.push_back("bitmap"); }
    void NotifyWKIError(wxString& text) override {
        events.push_back("error");
        errors.push_back(text);
    }
    void NotifyHalt() override { events.push_back("halt"); }
    void NotifyStatus(wxString& text) override { events.push_back("status " + text.ToStdString()); }

    // The events so far, comma-separated; the list starts afresh.
    std::string Take() {
        std::string s;
        for (const auto& e : events) s += (s.empty() ? "" : ",") + e;
        events.clear();
        return s;
    }

    std::vector<std::string> events;
    std::vector<wxString> errors;
};
