// Rendered pages of recent runs, so that a page turn shows a page without
// running the job again. Pages are kept by (run key, page number); the most
// recently used stay in memory as they are (within the budget, and within a
// few pages' worth when the rest can be spilled), the others are kept packed:
// those that come packed already in memory while they fit a small share of
// the budget (a page of text packs to a few kilobytes), the rest in a private
// folder, packed on a thread of the cache's own while the run goes on (and
// beside it when it falls behind); they come back from there. A folder that
// cannot be written leaves the cache in memory only (an evicted page is then
// rendered again).
#pragma once

#include "WKIPackedPage.h"

#include "WKIImage.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class WKIPageCache {
public:
    // budgetBytes 0: nothing is kept. spill: keep evicted pages on disk.
    WKIPageCache(size_t budgetBytes, bool spill);
    ~WKIPageCache();  // removes the private folder
    WKIPageCache(const WKIPageCache&) = delete;
    WKIPageCache& operator=(const WKIPageCache&) = delete;

    bool Enabled() const { return m_budget > 0; }
    // A number for the key (job text and stamps, page size, resolution...).
    int KeyId(const std::string& key);
    // packed, when given, is the page packed already: it goes to disk as it
    // is, without being packed again.
    void Put(int key, int page, const WKIImage& image, WKIPackedPage packed = WKIPackedPage());
    // The same, keeping the image itself: for an image nobody else holds.
    void Adopt(int key, int page, const WKIImage& image, WKIPackedPage packed = WKIPackedPage());
    // Whether a page can be kept packed alone (pages go to the folder).
    bool KeepsPacked() const { return Enabled() && m_spill; }
    // Keeps a page packed alone, without its pixels as they are: it goes to
    // the folder as it is, and is unpacked when a page turn asks for it.
    void AdoptPacked(int key, int page, WKIPackedPage packed);
    // An image of that size to draw a page into: the memory of a page
    // dropped earlier when one fits (its pages already touched), else new.
    WKIImage NewPage(int width, int height);
    // The same for a run's pages: from here on until ReleaseSpares the memory
    // of pages packed meanwhile is kept to draw the run's next pages into.
    WKIImage NewRunPage(int width, int height);
    // Frees the memory of dropped and packed pages not used again (a run's end).
    void ReleaseSpares();
    // The page, when kept (in memory or on disk): its pixels are the cache's
    // own, shared, for reading only.
    bool Get(int key, int page, WKIImage& image);
    // Forgets every page of the key; their memory is kept for NewPage until
    // ReleaseSpares.
    void Drop(int key);

    // Memory of the pages kept as they are; with those kept packed.
    size_t MemoryBytes() const { return m_bytes; }
    size_t HeldBytes() const { return m_bytes + m_packedBytes; }
    size_t Budget() const { return m_budget; }
    // Pages kept packed (in memory or in the folder), and the memory of
    // those in memory.
    size_t SpilledPages() {
        WaitSpills();
        return m_spilled.size() + m_packedKept.size();
    }
    size_t PackedBytes() const { return m_packedBytes; }
    const std::string& Folder() const { return m_folder; }

private:
    using Id = std::pair<int, int>;  // key, page
    struct Entry {
        Id id;
        WKIImage image;
        WKIPackedPage packed;  // when known already
    };
    void Keep(const Id& id, const WKIImage& image, WKIPackedPage packed);
    // Forgets the page's earlier copy, in memory or in the folder.
    void Forget(const Id& id);
    void Evict();
    // A page out of the pages kept as they are: packed in memory when it
    // comes packed and fits, else to the folder.
    void KeepPacked(Entry& e);
    // An evicted page goes to the spilling thread (packed first on the
    // caller's thread when the thread has enough to pack); until it is
    // written it counts as spilled, and whatever reads or removes spill files
    // waits.
    void QueueSpill(Entry& e);  // takes the entry's image
    void WaitSpills();
    // Keeps the memory of a page packed during a run for its next pages
    // (under m_spillLock; the image is then released either way).
    void RecycleLocked(WKIImage& image);
    void SpillLoop();
    bool Spill(const Entry& e);
    std::string SpillPath(const Id& id) const;

    size_t m_budget;
    size_t m_resident;  // pages kept as they are, spares counted
    bool m_spill;
    std::string m_folder;  // made when the first page is spilled
    bool m_folderFailed = false;
    size_t m_bytes = 0;
    std::list<Entry> m_lru;  // most recent first
    std::map<Id, std::list<Entry>::iterator> m_index;
    std::map<Id, std::pair<int, int>> m_spilled;  // id -> width, height
    std::map<Id, WKIPackedPage> m_packedKept;      // packed pages held in memory
    size_t m_packedBytes = 0, m_packedBudget = 0;
    std::map<std::string, int> m_keys;
    std::vector<WKIImage> m_spares;  // dropped pages, nobody else holding them
    size_t m_spareBytes = 0;

    std::thread m_spiller;  // started with the first spill
    std::mutex m_spillLock;
    std::condition_variable m_spillWake, m_spillDone;
    std::deque<Entry> m_toSpill;   // under m_spillLock; its images held by nobody else
    size_t m_toPack = 0;           // under m_spillLock: queued entries not packed yet
    std::vector<WKIImage> m_recycled;  // under m_spillLock; held by nobody else
    bool m_recycling = false;         // under m_spillLock: a run is keeping pages
    bool m_spilling = false;       // an entry is being written
    bool m_stopSpilling = false;
    std::vector<Id> m_spillFailed;  // pages the thread could not write
};
