// QZKIT, the project library: value objects, lists, file and folder helpers,
// the library's critical section and its message table.
//
// The library's objects are classes whose operations are virtual, in the order
// of their operation tables; texts are byte strings (file names and project
// file contents as the file system and the files hold them).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

extern const char* const TheQZKITVersion;

// Message severities; a status is the OR of those present.
enum {
    QZKIT_CANCELLED = 1,
    QZKIT_INFO = 2,
    QZKIT_WARNING = 4,
    QZKIT_ERROR = 8
};

// The library's message templates; a template's index is its message code.
enum { QZKIT_MESSAGE_COUNT = 101 };
extern const char* const QzkitMessageTable[QZKIT_MESSAGE_COUNT];
// Template of code n (n must be in range).
inline const char* QzkitMsg(int n) { return QzkitMessageTable[n]; }
// Code of a template (compared by text), -1 when it is not in the table.
int QzkitMessageCode(const char* format);
// Name of a severity ("ERROR", "WARNING", "INFO", "CANCELLED").
const char* QzkitSeverityName(int severity);

// printf into a string of any length.
std::string QzkitFormatV(const char* format, va_list args);
std::string QzkitFormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---------------------------------------------------------------------------
// Library set-up and its one critical section (recursive).
void QzkitInitialize();
void QzkitTerminate();
void QzkitEnterCriticalSection();
void QzkitLeaveCriticalSection();

// Holds the critical section for a scope.
class QzkitLock {
public:
    QzkitLock() { QzkitEnterCriticalSection(); }
    ~QzkitLock() { QzkitLeaveCriticalSection(); }
    QzkitLock(const QzkitLock&) = delete;
    QzkitLock& operator=(const QzkitLock&) = delete;
};

// The library's working folder. The library never changes the process's
// working folder: relative paths given to the library and to its archive back
// ends are resolved against this folder instead. Until it is set it is the
// process's working folder.
std::string QzkitGetWorkingFolder();
bool QzkitSetWorkingFolder(const std::string& path);
// Forgets a folder set before, so the process's working folder serves again.
void QzkitResetWorkingFolder();
// Holds the critical section and makes a folder the library's working folder
// for a scope; the previous one is restored when the scope ends.
class QzkitWorkingFolderScope {
public:
    explicit QzkitWorkingFolderScope(const std::string& folder);
    ~QzkitWorkingFolderScope();
    QzkitWorkingFolderScope(const QzkitWorkingFolderScope&) = delete;
    QzkitWorkingFolderScope& operator=(const QzkitWorkingFolderScope&) = delete;
    bool Ok() const { return m_ok; }

private:
    QzkitLock m_lock;
    std::string m_saved;
    bool m_ok;
};
// A path made absolute against the library's working folder.
std::string QzkitAbsolutePath(const std::string& path);

// Temporary names and folders.
bool QzkitMakeTempName(std::string& out, const char* prefix);
bool QzkitMakeTempFolder(std::string& out);
bool QzkitMakeTempFolder(std::string& out, const char* prefix);

// Files and folders.
bool QzkitExists(const std::string& path);
bool QzkitIsFolder(const std::string& path);
bool QzkitMakeFolder(const std::string& path);
bool QzkitRemoveFolder(const std::string& path);
bool QzkitMakeFolders(const std::string& path);
bool QzkitFindFirst(std::string& out, const std::string& pattern);
bool QzkitCopy(const std::string& from, const std::string& to);
bool QzkitMove(const std::string& from, const std::string& to);
bool QzkitDeleteFile(const std::string& path);
// Whole file, untranslated; false when it cannot be read completely.
bool QzkitReadWholeFile(const std::string& path, std::string& out);
// Writes a whole file through a temporary file in the same folder that
// replaces the target only when everything was written. errno tells why not.
bool QzkitWriteWholeFile(const std::string& path, const std::string& bytes);

// Paths ('/' and '\' both separate).
bool QzkitIsSeparator(char c);
void QzkitFileName(std::string& out, const std::string& path);
void QzkitDirectory(std::string& out, const std::string& path);
std::string QzkitJoin(const std::string& folder, const std::string& name);
// True for a plain file name: not empty, no separator, not "." or "..".
bool QzkitIsPlainName(const std::string& name);

// ---------------------------------------------------------------------------
class QzkitString {
public:
    QzkitString() = default;
    explicit QzkitString(const std::string& text) : m_text(text) {}
    virtual ~QzkitString() = default;

    virtual void Set(const char* text) { m_text = text ? text : ""; }
    virtual void SetString(const QzkitString& other) { m_text = other.m_text; }
    virtual void Append(const char* text) { if (text) m_text += text; }
    virtual void AppendString(const QzkitString& other) { m_text += other.m_text; }
    virtual void AppendChar(char c) { m_text += c; }
    virtual size_t Length() const { return m_text.size(); }
    virtual const char* Text() const { return m_text.c_str(); }
    virtual bool Equals(const char* text) const { return text && m_text == text; }
    virtual bool EqualsText(const char* text) const { return Equals(text); }
    virtual bool EqualsString(const QzkitString& other) const { return m_text == other.m_text; }
    virtual bool EqualsOther(const QzkitString& other) const { return EqualsString(other); }
    virtual bool Contains(const char* text) const { return text && m_text.find(text) != std::string::npos; }
    virtual bool ContainsString(const QzkitString& other) const { return m_text.find(other.m_text) != std::string::npos; }
    virtual bool IsEmpty() const { return m_text.empty(); }
    virtual long IndexOfChar(char c) const;
    virtual long IndexOf(const char* text) const;
    virtual void Left(QzkitString& out, size_t n) const;
    virtual void Mid(QzkitString& out, size_t start, size_t n) const;
    virtual void From(QzkitString& out, size_t start) const;
    virtual void Right(QzkitString& out, size_t n) const;
    virtual void ReplaceAll(const char* from, const char* to);
    virtual void Clear() { m_text.clear(); }
    virtual void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual void Release() { std::string().swap(m_text); }
    virtual void Free() { delete this; }

    const std::string& Str() const { return m_text; }
    void Set(const std::string& text) { m_text = text; }

private:
    std::string m_text;
};

// A list of pointers; an owning list deletes its items when they leave it.
template <class T>
class QzkitNodeList {
public:
    QzkitNodeList() = default;
    virtual ~QzkitNodeList() { ClearNodes(); }
    QzkitNodeList(const QzkitNodeList&) = delete;
    QzkitNodeList& operator=(const QzkitNodeList&) = delete;

    virtual void AppendNode(T* item) { m_items.push_back(item); }
    virtual void InsertNode(T* item, long position) {
        if (position < 0) position = 0;
        if (static_cast<size_t>(position) > m_items.size()) position = static_cast<long>(m_items.size());
        m_items.insert(m_items.begin() + position, item);
    }
    virtual long CountNodes() const { return static_cast<long>(m_items.size()); }
    // The last node when the index is beyond the end; null for an empty list
    // or a negative index.
    virtual T* NodeAt(long index) const {
        if (m_items.empty() || index < 0) return nullptr;
        if (static_cast<size_t>(index) >= m_items.size()) return m_items.back();
        return m_items[index];
    }
    virtual bool RemoveNode(T* item) {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i] == item) { RemoveNodeAt(static_cast<long>(i)); return true; }
        return false;
    }
    virtual void RemoveNodeAt(long index) {
        if (index < 0 || static_cast<size_t>(index) >= m_items.size()) return;
        T* item = m_items[index];
        m_items.erase(m_items.begin() + index);
        if (m_owning) delete item;
    }
    virtual void ClearNodes() {
        std::vector<T*> items;
        items.swap(m_items);
        if (m_owning)
            for (T* item : items) delete item;
    }
    virtual void FreeList() { delete this; }
    virtual void SetOwning(bool owning) { m_owning = owning; }

    bool Owning() const { return m_owning; }

protected:
    std::vector<T*> m_items;
    bool m_owning = true;
};

template <class T>
class QzkitObjectList : public QzkitNodeList<T> {
public:
    virtual void Append(T* item) { this->AppendNode(item); }
    virtual void Insert(T* item, long position) { this->InsertNode(item, position); }
    virtual long Count() const { return this->CountNodes(); }
    virtual T* Item(long i) const {
        return (i >= 0 && i < Count()) ? this->m_items[i] : nullptr;
    }
    // Unlinks the item (deleting it only while the list owns its items).
    virtual bool Remove(T* item) { return this->RemoveNode(item); }
    virtual void RemoveAt(long i) { this->RemoveNodeAt(i); }
    virtual void Clear() { this->ClearNodes(); }
    virtual void Free() { delete this; }
};

class QzkitStringList {
public:
    virtual ~QzkitStringList() = default;
    virtual void Append(const std::string& text) { m_items.push_back(text); }
    virtual void Insert(const std::string& text, long position);
    virtual long Count() const { return static_cast<long>(m_items.size()); }
    // "" when out of range.
    virtual const std::string& Item(long i) const;
    virtual bool Remove(const std::string& text);
    virtual void RemoveAt(long i);
    virtual void Clear() { m_items.clear(); }
    virtual void Free() { delete this; }

    void Set(long i, const std::string& text) { if (i >= 0 && i < Count()) m_items[i] = text; }

private:
    std::vector<std::string> m_items;
};

class QzkitPair {
public:
    QzkitPair() = default;
    QzkitPair(const std::string& name, const std::string& value) : m_name(name), m_value(value) {}
    virtual ~QzkitPair() = default;
    virtual const std::string& Name() const { return m_name; }
    virtual void SetName(const std::string& name) { m_name = name; }
    virtual const std::string& Value() const { return m_value; }
    virtual void SetValue(const std::string& value) { m_value = value; }
    virtual void Release() { m_name.clear(); m_value.clear(); }
    virtual void Free() { delete this; }

private:
    std::string m_name;
    std::string m_value;
};

// Splits a text at any of a set of delimiter characters; empty fields between
// adjacent delimiters are skipped.
class QzkitSplitter {
public:
    QzkitSplitter(const std::string& text, const std::string& delimiters) { Reset(text, delimiters); }
    virtual ~QzkitSplitter() = default;
    virtual bool HasMore();
    virtual bool Next(std::string& out);
    virtual void Rest(std::string& out);
    virtual void Reset(const std::string& text, const std::string& delimiters);
    virtual void Free() { delete this; }

private:
    void SkipDelimiters();
    std::string m_text, m_current, m_delimiters;
    size_t m_position = 0;
};

class QzkitToken {
public:
    QzkitToken(int kind, const std::string& text, long start, long end)
        : m_kind(kind), m_text(text), m_start(start), m_end(end) {}
    virtual ~QzkitToken() = default;
    virtual int Kind() const { return m_kind; }
    virtual const std::string& Text() const { return m_text; }
    virtual long Start() const { return m_start; }
    virtual long Length() const { return m_end - m_start + 1; }
    virtual QzkitToken* Copy() const { return new QzkitToken(*this); }
    virtual void Release() { m_text.clear(); }
    virtual void Free() { delete this; }

private:
    int m_kind;
    std::string m_text;
    long m_start, m_end;
};

class QzkitModification {
public:
    virtual ~QzkitModification() = default;
    virtual const std::string& Date() const { return m_date; }
    virtual void SetDate(const std::string& d) { m_date = d; }
    virtual const std::string& User() const { return m_user; }
    virtual void SetUser(const std::string& u) { m_user = u; }
    virtual void AddAction(const std::string& a) { m_actions.Append(a); }
    virtual long ActionCount() const { return m_actions.Count(); }
    virtual const std::string& Action(long i) const { return m_actions.Item(i); }
    virtual QzkitModification* Copy() const { return new QzkitModification(*this); }
    virtual void Release() { m_date.clear(); m_user.clear(); m_actions.Clear(); }
    virtual void Free() { delete this; }

private:
    std::string m_date, m_user;
    QzkitStringList m_actions;
};

// Scopes of a resource.
enum { QZKIT_SCOPE_LOCAL = 0, QZKIT_SCOPE_FOLDER = 1, QZKIT_SCOPE_GLOBAL = 2 };

class QzkitElement {
public:
    QzkitElement() = default;
    QzkitElement(const QzkitElement& other);
    QzkitElement& operator=(const QzkitElement&) = delete;
    virtual ~QzkitElement() { m_attributes.Clear(); }

    virtual const std::string& Name() const { return m_name; }
    virtual void SetName(const std::string& v) { m_name = v; }
    virtual const std::string& Path() const { return m_path; }
    virtual void SetPath(const std::string& v) { m_path = v; }
    virtual const std::string& Type() const { return m_type; }
    virtual void SetType(const std::string& v) { m_type = v; }
    virtual const std::string& Description() const { return m_description; }
    virtual void SetDescription(const std::string& v) { m_description = v; }
    virtual int Scope() const { return m_scope; }
    virtual void SetScope(int v) { m_scope = v; }
    virtual int SubmissionOrder() const { return m_submissionOrder; }
    virtual void SetSubmissionOrder(int v) { m_submissionOrder = v; }
    virtual int JobTicketOrder() const { return m_jobTicketOrder; }
    virtual void SetJobTicketOrder(int v) { m_jobTicketOrder = v; }
    virtual int JobTicketID() const { return m_jobTicketID; }
    virtual void SetJobTicketID(int v) { m_jobTicketID = v; m_usesID = true; }
    virtual const std::string& JobTicketName() const { return m_jobTicketName; }
    virtual void SetJobTicketName(const std::string& v) { m_jobTicketName = v; }
    virtual bool Modified() const { return m_modified; }
    virtual void SetModified(bool v) { m_modified = v; }
    virtual const std::string& MimeType() const { return m_mime; }
    virtual void SetMimeType(const std::string& v) { m_mime = v; }
    virtual const std::string& Precaching() const { return m_precaching; }
    virtual void SetPrecaching(const std::string& v) { m_precaching = v; }
    // Extra attributes: the value of the last one of that name (null when none).
    virtual const std::string* Attribute(const std::string& name) const;
    virtual void SetAttribute(const std::string& name, const std::string& value);
    virtual const QzkitObjectList<QzkitPair>& Attributes() const { return m_attributes; }
    virtual bool UsesID() const { return m_usesID; }
    virtual void SetUsesID(bool v) { m_usesID = v; }
    virtual QzkitElement* Copy() const { return new QzkitElement(*this); }
    virtual void Release();
    virtual void Free() { delete this; }

private:
    std::string m_name, m_path, m_type, m_description;
    int m_scope = 0;
    int m_submissionOrder = 0;
    int m_jobTicketOrder = -1;
    int m_jobTicketID = -1;
    std::string m_jobTicketName;
    bool m_modified = false;
    std::string m_mime, m_precaching;
    QzkitObjectList<QzkitPair> m_attributes;
    bool m_usesID = false;
};
