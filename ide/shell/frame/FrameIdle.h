// Requests left for the main window's idle pass. Any thread may leave one;
// the idle pass takes them on the GUI thread. A string request is pending
// while it is non-empty.
#pragma once

#include <wx/string.h>

#include <mutex>

class IdleRequests {
public:
    struct Find {
        wxString text;
        bool wholeWord = false;
        bool matchCase = false;
    };

    // Find in project: the text and options stay after the flag is lowered.
    void RequestFind(const wxString& text, bool wholeWord, bool matchCase);
    bool IsFindPending() const;
    Find GetFind() const;
    void LowerFind();

    // Plain string requests: Set stores (an empty value clears), Take hands
    // the value over and clears it.
    enum Slot { PendingOpen, NotebookPage, DecompSync, Repopulation, ViewResource, ErrorCheck, SlotCount };
    void Set(Slot slot, const wxString& value);
    wxString Get(Slot slot) const;
    bool IsPending(Slot slot) const { return !Get(slot).empty(); }
    wxString Take(Slot slot);

    // The decompression sync also needs its flag.
    void RaiseDecompSyncFlag();
    bool IsDecompSyncFlagRaised() const;
    void LowerDecompSyncFlag();

    void RequestToolbarRefresh();
    bool IsToolbarRefreshPending() const;
    void LowerToolbarRefresh();

private:
    mutable std::mutex m_lock;
    bool m_findPending = false;
    Find m_find;
    wxString m_slots[SlotCount];
    bool m_decompSyncFlag = false;
    bool m_toolbarRefresh = false;
};
