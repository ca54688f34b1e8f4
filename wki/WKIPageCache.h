// Rendered pages of recent runs, so that a page turn shows a page without
// running the job again. Pages are kept by (run key, page number) within a
// memory budget; the least recently used go to a private folder, compressed,
// and come back from there. A folder that cannot be written leaves the cache
// in memory only (an evicted page is then rendered again).
#pragma once

#include <wx/image.h>

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <utility>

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
    void Put(int key, int page, const wxImage& image);
    // The page, when kept (in memory or on disk).
    bool Get(int key, int page, wxImage& image);
    // Forgets every page of the key.
    void Drop(int key);

    size_t MemoryBytes() const { return m_bytes; }
    size_t Budget() const { return m_budget; }
    size_t SpilledPages() const { return m_spilled.size(); }
    const std::string& Folder() const { return m_folder; }

private:
    using Id = std::pair<int, int>;  // key, page
    struct Entry {
        Id id;
        wxImage image;
    };
    void Evict();
    bool Spill(const Entry& e);
    std::string SpillPath(const Id& id) const;

    size_t m_budget;
    bool m_spill;
    std::string m_folder;  // made when the first page is spilled
    bool m_folderFailed = false;
    size_t m_bytes = 0;
    std::list<Entry> m_lru;  // most recent first
    std::map<Id, std::list<Entry>::iterator> m_index;
    std::map<Id, std::pair<int, int>> m_spilled;  // id -> width, height
    std::map<std::string, int> m_keys;
};
