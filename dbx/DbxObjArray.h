// Owning arrays of heap objects, in the manner of the toolkit's object arrays:
// Add(const T&) stores a copy, Add(T*) takes the object over, and emptying or
// destroying the array deletes what it holds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <typename T>
class DbxObjArray {
public:
    DbxObjArray() = default;
    DbxObjArray(DbxObjArray&&) = default;
    DbxObjArray& operator=(DbxObjArray&&) = default;
    DbxObjArray(const DbxObjArray& other) { CopyFrom(other); }
    DbxObjArray& operator=(const DbxObjArray& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }

    void Add(const T& item) { m_items.emplace_back(new T(item)); }
    void Add(T* item) { m_items.emplace_back(item); }
    void Add(T&& item) { m_items.emplace_back(new T(std::move(item))); }
    void Insert(T* item, size_t index) { m_items.emplace(m_items.begin() + index, item); }

    size_t GetCount() const { return m_items.size(); }
    size_t Count() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }

    T& Item(size_t i) { return *m_items[i]; }
    const T& Item(size_t i) const { return *m_items[i]; }
    T& operator[](size_t i) { return *m_items[i]; }
    const T& operator[](size_t i) const { return *m_items[i]; }
    T& Last() { return *m_items.back(); }

    // Deletes every element.
    void Clear() { m_items.clear(); }
    void Empty() { m_items.clear(); }
    void RemoveAt(size_t index) { m_items.erase(m_items.begin() + index); }
    // Gives the element up without deleting it.
    T* Detach(size_t index) {
        T* item = m_items[index].release();
        m_items.erase(m_items.begin() + index);
        return item;
    }
    void Reserve(size_t n) { m_items.reserve(n); }

    // Reorders by a "less" predicate on elements.
    template <typename Less>
    void SortBy(Less less) {
        std::stable_sort(m_items.begin(), m_items.end(),
                         [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return less(*a, *b); });
    }

private:
    void CopyFrom(const DbxObjArray& other) {
        m_items.reserve(other.m_items.size());
        for (const auto& p : other.m_items) m_items.emplace_back(new T(*p));
    }

    std::vector<std::unique_ptr<T>> m_items;
};
