#include "WKIPageCache.h"

#include <wx/filename.h>

#include <algorithm>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

size_t ImageBytes(const WKIImage& image) {
    return image.IsOk() ? size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3 : 0;
}

// Pages kept as they are when the rest can be spilled: the recent ones, for
// page turns without unpacking, a few pages' worth however large a page is
// (always within the budget); every other kept page is packed (a page of
// text to a few per cent of its size).
const size_t kResidentBytes = size_t(4) << 20;
const size_t kResidentPages = 3;
// Pages waiting for the spilling thread to pack them at most; past that the
// caller packs them itself, beside the thread, rather than wait for it.
const size_t kMaxToPack = 4;
// Pages waiting to be written at most, so that memory stays near the budget.
const size_t kMaxToSpill = 16;
// Memory of pages packed while a run goes on, kept to draw its next pages
// into (new memory comes from the system cleared, page by page): a few pages
// at most, freed when the run ends.
const size_t kRecycledPages = 2;
// Packed pages held in memory at most (within what the budget leaves beside
// the pages kept as they are): a thousand pages of text and more.
const size_t kPackedBytes = size_t(16) << 20;

}  // namespace

WKIPageCache::WKIPageCache(size_t budgetBytes, bool spill)
    : m_budget(budgetBytes),
      m_resident(spill ? std::min(budgetBytes, kResidentBytes) : budgetBytes),
      m_spill(spill),
      m_packedBudget(spill ? std::min(budgetBytes - m_resident, kPackedBytes) : 0) {}

WKIPageCache::~WKIPageCache() {
    if (m_spiller.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_spillLock);
            m_stopSpilling = true;
            m_toSpill.clear();
        }
        m_spillWake.notify_all();
        m_spiller.join();
    }
    if (!m_folder.empty()) wxFileName::Rmdir(wxString::FromUTF8(m_folder), wxPATH_RMDIR_RECURSIVE);
}

int WKIPageCache::KeyId(const std::string& key) {
    auto it = m_keys.find(key);
    if (it != m_keys.end()) return it->second;
    const int id = int(m_keys.size()) + 1;
    m_keys.emplace(key, id);
    return id;
}

void WKIPageCache::Put(int key, int page, const WKIImage& image, WKIPackedPage packed) {
    if (!Enabled() || !image.IsOk()) return;
    // Own copies: the caller may go on drawing into its pixels.
    WKIImage copy = NewPage(image.GetWidth(), image.GetHeight());
    if (!copy.IsOk()) return;
    std::memcpy(copy.GetData(), image.GetData(), ImageBytes(image));
    Keep(Id{key, page}, copy, std::move(packed));
}

void WKIPageCache::Adopt(int key, int page, const WKIImage& image, WKIPackedPage packed) {
    if (!Enabled() || !image.IsOk()) return;
    Keep(Id{key, page}, image, std::move(packed));
}

WKIImage WKIPageCache::NewPage(int width, int height) {
    for (size_t i = m_spares.size(); i-- > 0;) {
        if (m_spares[i].GetWidth() != width || m_spares[i].GetHeight() != height) continue;
        WKIImage spare = m_spares[i];
        m_spares.erase(m_spares.begin() + std::ptrdiff_t(i));
        m_spareBytes -= ImageBytes(spare);
        return spare;
    }
    {
        std::lock_guard<std::mutex> lock(m_spillLock);
        for (size_t i = m_recycled.size(); i-- > 0;) {
            if (m_recycled[i].GetWidth() != width || m_recycled[i].GetHeight() != height) continue;
            WKIImage spare = m_recycled[i];
            m_recycled.erase(m_recycled.begin() + std::ptrdiff_t(i));
            return spare;
        }
    }
    return WKIImage(width, height);
}

WKIImage WKIPageCache::NewRunPage(int width, int height) {
    {
        std::lock_guard<std::mutex> lock(m_spillLock);
        m_recycling = true;
    }
    return NewPage(width, height);
}

void WKIPageCache::ReleaseSpares() {
    m_spares.clear();
    m_spareBytes = 0;
    std::lock_guard<std::mutex> lock(m_spillLock);
    m_recycling = false;
    m_recycled.clear();
}

void WKIPageCache::AdoptPacked(int key, int page, WKIPackedPage packed) {
    if (!KeepsPacked() || !packed.IsOk()) return;
    const Id id{key, page};
    Forget(id);
    Entry e{id, WKIImage(), std::move(packed)};
    KeepPacked(e);
}

void WKIPageCache::KeepPacked(Entry& e) {
    if (e.packed.IsOk() && m_packedBytes + e.packed.Bytes() <= m_packedBudget) {
        m_packedBytes += e.packed.Bytes();
        m_packedKept[e.id] = std::move(e.packed);
        // its memory as it was serves the run's next pages
        std::lock_guard<std::mutex> lock(m_spillLock);
        RecycleLocked(e.image);
        return;
    }
    QueueSpill(e);
}

void WKIPageCache::Forget(const Id& id) {
    auto old = m_index.find(id);
    if (old != m_index.end()) {
        m_bytes -= ImageBytes(old->second->image);
        m_lru.erase(old->second);
        m_index.erase(old);
    }
    auto packed = m_packedKept.find(id);
    if (packed != m_packedKept.end()) {
        m_packedBytes -= packed->second.Bytes();
        m_packedKept.erase(packed);
    }
    if (m_spilled.count(id)) WaitSpills();
    auto spilled = m_spilled.find(id);
    if (spilled != m_spilled.end()) {
        std::remove(SpillPath(id).c_str());
        m_spilled.erase(spilled);
    }
}

void WKIPageCache::Keep(const Id& id, const WKIImage& image, WKIPackedPage packed) {
    Forget(id);
    m_lru.push_front(Entry{id, image, std::move(packed)});
    m_index[id] = m_lru.begin();
    m_bytes += ImageBytes(image);
    Evict();
}

bool WKIPageCache::Get(int key, int page, WKIImage& image) {
    const Id id{key, page};
    auto it = m_index.find(id);
    if (it != m_index.end()) {
        m_lru.splice(m_lru.begin(), m_lru, it->second);
        // Shared, not copied (a page's worth of memory less): nobody writes
        // into a drawn page, and no memory another handle still holds is
        // lent to a new page.
        image = it->second->image;
        return true;
    }
    auto held = m_packedKept.find(id);
    if (held != m_packedKept.end()) {
        WKIPackedPage kept = std::move(held->second);
        m_packedBytes -= kept.Bytes();
        m_packedKept.erase(held);
        const WKIImage back = kept.Unpack();
        if (!back.IsOk()) return false;
        Adopt(key, page, back, std::move(kept));  // recently used again
        image = back;
        return true;
    }
    if (m_spilled.count(id)) WaitSpills();
    auto spilled = m_spilled.find(id);
    if (spilled == m_spilled.end()) return false;
    const int w = spilled->second.first, h = spilled->second.second;
    std::ifstream in(SpillPath(id), std::ios::binary);
    std::vector<unsigned char> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WKIPackedPage kept = WKIPackedPage::FromData(std::move(packed), w, h);
    const WKIImage back = kept.Unpack();
    const bool ok = back.IsOk();
    std::remove(SpillPath(id).c_str());
    m_spilled.erase(spilled);
    if (!ok) return false;
    Adopt(key, page, back, std::move(kept));  // recently used again
    image = back;
    return true;
}

void WKIPageCache::Drop(int key) {
    for (auto it = m_packedKept.begin(); it != m_packedKept.end();) {
        if (it->first.first == key) {
            m_packedBytes -= it->second.Bytes();
            it = m_packedKept.erase(it);
        } else {
            ++it;
        }
    }
    if (!m_spilled.empty()) WaitSpills();
    for (auto it = m_lru.begin(); it != m_lru.end();) {
        if (it->id.first == key) {
            m_bytes -= ImageBytes(it->image);
            // (the cache's images are its own: copies, or adopted)
            if (it->image.IsOk() && !it->image.IsShared()) {
                m_spareBytes += ImageBytes(it->image);
                m_spares.push_back(it->image);
            }
            m_index.erase(it->id);
            it = m_lru.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_spilled.begin(); it != m_spilled.end();) {
        if (it->first.first == key) {
            std::remove(SpillPath(it->first).c_str());
            it = m_spilled.erase(it);
        } else {
            ++it;
        }
    }
}

void WKIPageCache::Evict() {
    // spare memory goes first
    while (m_bytes + m_spareBytes > m_resident && !m_spares.empty()) {
        m_spareBytes -= ImageBytes(m_spares.back());
        m_spares.pop_back();
    }
    while (!m_lru.empty() &&
           (m_bytes > m_budget || (m_bytes > m_resident && m_lru.size() > kResidentPages))) {
        Entry last = std::move(m_lru.back());
        m_bytes -= ImageBytes(last.image);
        m_index.erase(last.id);
        m_lru.pop_back();
        if (m_spill) KeepPacked(last);
    }
}

void WKIPageCache::QueueSpill(Entry& e) {
    if (m_folderFailed) return;
    if (m_folder.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zorp-pages-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) {
            m_folderFailed = true;
            return;
        }
        m_folder = buf.data();
    }
    if (!m_spiller.joinable()) m_spiller = std::thread([this] { SpillLoop(); });
    m_spilled[e.id] = e.image.IsOk() ? std::make_pair(e.image.GetWidth(), e.image.GetHeight())
                                     : std::make_pair(e.packed.Width(), e.packed.Height());
    bool toPack;
    {
        std::lock_guard<std::mutex> lock(m_spillLock);
        toPack = !e.packed.IsOk() && m_toPack < kMaxToPack;
    }
    // The thread gets the only handle (a copy when someone else still holds
    // the page), handed over under the lock, or the page packed.
    Entry handed{e.id, WKIImage(), std::move(e.packed)};
    if (toPack) {
        const bool shared = e.image.IsShared();
        handed.image = shared ? e.image.Copy() : e.image;
    } else if (!handed.packed.IsOk()) {
        handed.packed = WKIPackedPage(e.image);
    }
    if (toPack) e.image = WKIImage();
    {
        std::unique_lock<std::mutex> lock(m_spillLock);
        m_spillDone.wait(lock, [this] { return m_toSpill.size() < kMaxToSpill; });
        RecycleLocked(e.image);
        if (handed.image.IsOk()) ++m_toPack;
        m_toSpill.push_back(std::move(handed));
        handed.image = WKIImage();
    }
    m_spillWake.notify_one();
}

void WKIPageCache::SpillLoop() {
    for (;;) {
        std::unique_lock<std::mutex> lock(m_spillLock);
        m_spillWake.wait(lock, [this] { return m_stopSpilling || !m_toSpill.empty(); });
        if (m_stopSpilling) return;
        Entry e = std::move(m_toSpill.front());
        m_toSpill.pop_front();
        if (e.image.IsOk()) --m_toPack;
        m_spilling = true;
        lock.unlock();
        if (!e.packed.IsOk()) e.packed = WKIPackedPage(e.image);
        const bool ok = Spill(e);
        lock.lock();
        RecycleLocked(e.image);
        if (!ok) m_spillFailed.push_back(e.id);
        m_spilling = false;
        lock.unlock();
        m_spillDone.notify_all();
    }
}

void WKIPageCache::RecycleLocked(WKIImage& image) {
    if (m_recycling && image.IsOk() && !image.IsShared() &&
        m_recycled.size() < kRecycledPages)
        m_recycled.push_back(image);
    image = WKIImage();
}

void WKIPageCache::WaitSpills() {
    std::unique_lock<std::mutex> lock(m_spillLock);
    m_spillDone.wait(lock, [this] { return m_toSpill.empty() && !m_spilling; });
    for (const Id& id : m_spillFailed) m_spilled.erase(id);
    m_spillFailed.clear();
}

bool WKIPageCache::Spill(const Entry& e) {
    const WKIPackedPage& packed = e.packed;
    if (!packed.IsOk()) return false;
    // A full or unwritable folder: the page is simply not kept.
    const std::string path = SpillPath(e.id);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.Data().data()), std::streamsize(packed.Data().size()));
    out.close();
    if (!out) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

std::string WKIPageCache::SpillPath(const Id& id) const {
    return m_folder + "/" + std::to_string(id.first) + "-" + std::to_string(id.second) + ".z";
}
