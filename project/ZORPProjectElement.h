// Project elements (one resource file of a project) and modifications (one
// dated entry of the project's history), and the owning arrays that hold them.
#pragma once

#include <wx/arrstr.h>
#include <wx/icon.h>
#include <wx/string.h>

#include <algorithm>
#include <vector>

// A plain value. The arrays below hold heap copies, so a change to a caller's copy does not reach
// the stored element by itself.
class ZORPProjectElement {
public:
    ZORPProjectElement();
    // Name and type are taken by non-const reference, so callers must pass named strings; a
    // literal or temporary does not bind.
    ZORPProjectElement(wxString& name, wxString path, wxString& type, int scope, bool decompAvailable,
                       wxString description, int submissionOrder);
    ZORPProjectElement(const ZORPProjectElement& other);
    ZORPProjectElement& operator=(const ZORPProjectElement& other);

    wxString GetName() const { return m_name; }
    wxString GetPath() const { return m_path; }
    wxString GetType() const { return m_type; }
    wxString GetDescription() const { return m_description; }
    wxString GetAccPath() const { return m_accPath; }
    wxString GetMimeType() const { return m_mimeType; }
    wxString GetOEMAttributes() const { return m_oemAttributes; }
    int GetScope() const { return m_scope; }
    int GetSubmissionOrder() const { return m_submissionOrder; }
    bool GetDecompAvailable() const { return m_decompAvailable; }
    bool GetUsedBefore() const { return m_usedBefore; }
    bool GetUsedNow() const { return m_usedNow; }
    bool IsModified() const { return m_modified; }
    wxIcon GetIcon() const { return m_icon; }

    void SetName(const wxString& name) { m_name = name; }
    void SetPath(const wxString& path) { m_path = path; }
    void SetType(const wxString& type) { m_type = type; }
    void SetDescription(const wxString& description) { m_description = description; }
    void SetOEMAttributes(const wxString& attributes) { m_oemAttributes = attributes; }
    void SetAccPath(wxString path) { m_accPath = path; }
    void SetMimeType(wxString mimeType) { m_mimeType = mimeType; }
    void SetScope(int scope) { m_scope = scope; }
    void SetSubmissionOrder(int order) { m_submissionOrder = order; }
    void SetDecompAvailable(bool on) { m_decompAvailable = on; }
    void SetUsedBefore(bool on) { m_usedBefore = on; }
    void SetUsedNow(bool on) { m_usedNow = on; }
    void SetIcon(const wxIcon& icon);

    // Marks the element's file as modified; nothing clears the mark.
    void Modify() { m_modified = true; }

    // Whether the system knows an application that opens this file.
    bool HasAssociatedApplication() const;
    // Opens the file with its default application.
    void LaunchAssociatedApplication() const;

private:
    wxString m_name;
    wxString m_path;
    wxString m_type;
    wxString m_description;
    // When read from a project file, 1 and 2 select the two shared folders and other values the
    // local one. ZORPProjectImpl::Add treats -1 as undecided and resolves it first.
    int m_scope = 0;
    // Saved as LowRes='1' in the project file and left out when false.
    bool m_decompAvailable = false;
    // Matters for type "sub" only: 0 marks the print file, and positive values are renumbered from
    // 1 when elements are moved.
    int m_submissionOrder = 0;
    // Lets ZORPProjectImpl::Modify log an element once, however often it is called.
    bool m_modified = false;
    bool m_usedBefore = false;
    bool m_usedNow = false;
    // Path of the companion file named with the suffix "_v"; empty while there is none.
    wxString m_accPath;
    wxString m_mimeType;
    wxIcon m_icon;
    // Raw attribute text as read from the file, each attribute with a leading space. It is written
    // back without escaping.
    wxString m_oemAttributes;
};

// An entry without actions may exist in memory, but it is skipped when the project is written.
class ZORPProjectModification {
public:
    ZORPProjectModification() = default;
    ZORPProjectModification(const wxString& date, const wxString& user) : m_date(date), m_user(user) {}
    ZORPProjectModification(const ZORPProjectModification& other) = default;
    ZORPProjectModification& operator=(const ZORPProjectModification& other) = default;

    wxString GetDate() const { return m_date; }
    wxString GetUser() const { return m_user; }
    void SetDate(const wxString& date) { m_date = date; }
    void SetUser(const wxString& user) { m_user = user; }
    void AddAction(const wxString& action) { m_actions.Add(action); }
    int GetActionCount() const { return static_cast<int>(m_actions.GetCount()); }
    // The index is not checked here and must lie between 0 and GetActionCount() - 1.
    wxString ItemAction(int index) const { return m_actions[static_cast<size_t>(index)]; }
    // Empties the action list; date and user stay.
    void Clear() { m_actions.Clear(); }

private:
    wxString m_date;
    wxString m_user;
    wxArrayString m_actions;
};

// An owning array of heap copies: items keep their address while the array
// grows, so references stay valid until the item is removed.
template <typename T>
class ZORPOwningArray {
public:
    ZORPOwningArray() = default;
    // Copies are deep, so two arrays do not share items and each deletes its own.
    ZORPOwningArray(const ZORPOwningArray& other) { CopyFrom(other); }
    ZORPOwningArray& operator=(const ZORPOwningArray& other) {
        // Without this test, self-assignment would delete the items before copying them.
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    ~ZORPOwningArray() { Clear(); }

    void Add(const T& item, unsigned n = 1) {
        for (unsigned i = 0; i < n; ++i) m_items.push_back(new T(item));
    }
    // Takes over the pointer itself instead of copying. The item must come from new, and the
    // caller must not delete it afterwards.
    void Add(const T* item) { m_items.push_back(const_cast<T*>(item)); }
    void Insert(const T& item, unsigned index, unsigned n = 1) {
        // An index past the end appends: with 3 items, index 10 becomes 3.
        if (index > m_items.size()) index = static_cast<unsigned>(m_items.size());
        for (unsigned i = 0; i < n; ++i) m_items.insert(m_items.begin() + index + i, new T(item));
    }
    void Insert(const T* item, unsigned index) {
        if (index > m_items.size()) index = static_cast<unsigned>(m_items.size());
        m_items.insert(m_items.begin() + index, const_cast<T*>(item));
    }
    void RemoveAt(unsigned index, unsigned count = 1) {
        if (index >= m_items.size()) return;
        // The range is cut at the end of the array: with 5 items, RemoveAt(3, 4) deletes items 3
        // and 4. References to deleted items are no longer valid.
        unsigned end = std::min<unsigned>(static_cast<unsigned>(m_items.size()), index + count);
        for (unsigned i = index; i < end; ++i) delete m_items[i];
        m_items.erase(m_items.begin() + index, m_items.begin() + end);
    }
    // Ownership passes to the caller, who must delete the item or insert it again through the
    // pointer overload. The index must be valid, and later items move down by one.
    T* Detach(unsigned index) {
        T* item = m_items[index];
        m_items.erase(m_items.begin() + index);
        return item;
    }
    // There is no range check, and even a const array hands out a reference that can be modified.
    T& Item(unsigned index) const { return *m_items[index]; }
    T& operator[](unsigned index) const { return *m_items[index]; }
    T& Last() const { return *m_items.back(); }
    // Compares addresses, not contents, so an equal copy of a stored item gives -1.
    int Index(const T& item, bool fromEnd = false) const {
        int n = static_cast<int>(m_items.size());
        if (fromEnd) {
            for (int i = n - 1; i >= 0; --i)
                if (m_items[i] == &item) return i;
        } else {
            for (int i = 0; i < n; ++i)
                if (m_items[i] == &item) return i;
        }
        return -1;
    }
    // The callback receives pointers to the item pointers, as with qsort, and returns a negative
    // value when the first goes before the second. Items that compare equal keep their order.
    void Sort(int (*compare)(T**, T**)) {
        std::stable_sort(m_items.begin(), m_items.end(), [compare](T* a, T* b) { return compare(&a, &b) < 0; });
    }
    // Also asks the vector to give back its memory, whereas Empty keeps the capacity for reuse.
    void Clear() {
        Empty();
        m_items.shrink_to_fit();
    }
    void Empty() {
        for (T* item : m_items) delete item;
        m_items.clear();
    }
    unsigned GetCount() const { return static_cast<unsigned>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

private:
    // Appends to whatever is there, so the array must be empty when this is called.
    void CopyFrom(const ZORPOwningArray& other) {
        m_items.reserve(other.m_items.size());
        for (T* item : other.m_items) m_items.push_back(new T(*item));
    }
    std::vector<T*> m_items;
};

class ArrayOfZORPProjectElements : public ZORPOwningArray<ZORPProjectElement> {};
class ArrayOfZORPProjectModifications : public ZORPOwningArray<ZORPProjectModification> {};
