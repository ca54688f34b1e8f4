// What the IDE and its interpreter host say to each other over the IPC link:
// operations as pokes (item = operation name, data = packed arguments), the
// service's state after each operation as the reply to the request "state"
// (the page image in shared memory, its descriptor with the reply), and the
// observer call-backs as advises of the item "event".
#pragma once

#include "WKIImage.h"
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

extern const char WKIHostTopic[];
extern const char WKIHostEventItem[];
extern const char WKIHostStateItem[];
// The state request after a run whose page on show came as it was rendered
// ("state <page> <width> <height>"): the host leaves the page out of its
// answer while that is still the page on show, as the IDE has it already.
wxString WKIHostStateItemHolding(int page, int width, int height);
// The page, width and height of such a request; false for any other item.
bool WKIParseStateHolding(const wxString& item, int* page, int* width, int* height);

// Fields packed one after another, each with its length.
class WKIWireWriter {
public:
    WKIWireWriter& Bytes(const std::string& s);
    WKIWireWriter& Text(const wxString& s);  // every character kept (UTF-8 of the code points)
    WKIWireWriter& Int(long long v);
    WKIWireWriter& Real(double v);
    const std::string& Data() const { return m_data; }

private:
    std::string m_data;
};

// Reads the fields in the order written; a missing field reads as empty or 0
// and marks the reader bad.
class WKIWireReader {
public:
    explicit WKIWireReader(const std::string& data) : m_data(data) {}
    std::string Bytes();
    wxString Text();
    long long Int();
    double Real();
    bool Bad() const { return m_bad; }

private:
    const std::string& m_data;
    size_t m_pos = 0;
    bool m_bad = false;
};

// Everything the service's getters answer, as the host saw it after an
// operation; the proxy answers its getters from the last one.
struct WKIHostState {
    long long result = 0;  // of the operation (RunCode, RunFile)
    wxString version, mediaSpec, side, jobHeader, bcpSuffix, backChannel, lastSource, tempFolder;
    long long bitmapW = 0, bitmapH = 0, mediaW = 612, mediaH = 792, pageCount = 0, currentPage = 0;
    long long lastDevW = 0, lastDevH = 0;
    double zoom = 1.0, maxZoom = 4.0, minZoom = 0.1, pageW = 612, pageH = 792, maxMediaW = 3370, maxMediaH = 3370;
    bool hasMore = false, portrait = true, viewLocked = false;
    long long runs = 0, cacheBytes = 0;  // interpreter runs so far, page cache in memory

    std::string Pack() const;
    bool Unpack(const std::string& data);
};

// An RGB image in a sealed anonymous shared-memory file (memfd); -1 when it
// cannot be made. The caller closes the descriptor.
int WKIImageToSharedMemory(const WKIImage& image);
// The image back from such a file: width x height RGB bytes, copied out; an
// invalid image when the file is too small or cannot be read.
WKIImage WKIImageFromSharedMemory(int fd, int width, int height);

// The host's one shared-memory file for pages on their way to the IDE, written
// again page after page: a page shown costs a copy, not a new file to fill
// and map. The IDE copies a page out as it takes it, before it sends anything
// else, so the file is free again once the IDE's next message has come in
// (Release). A page given while the file is not free goes in a file of its
// own, so that nothing changes under a page the IDE has yet to copy.
class WKIPageSegment {
public:
    WKIPageSegment() = default;
    ~WKIPageSegment();
    WKIPageSegment(const WKIPageSegment&) = delete;
    WKIPageSegment& operator=(const WKIPageSegment&) = delete;

    // The image in shared memory, as WKIImageToSharedMemory; the caller
    // closes the descriptor.
    int Put(const WKIImage& image);
    // The IDE has taken every page given so far.
    void Release();

private:
    std::mutex m_mutex;
    int m_fd = -1;
    size_t m_size = 0;
    bool m_given = false;
};
