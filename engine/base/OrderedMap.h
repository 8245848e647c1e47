#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Loom {

// A dictionary that enumerates its entries in insertion order. Small maps (the usual case:
// the tips of a level) are searched linearly; larger ones keep a hash index beside the entries.
template <typename K, typename V, typename Hash = std::hash<K>> class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (const auto& entry : init)
            Insert(entry.first, entry.second);
    }

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() {
        entries.clear();
        index.clear();
    }
    void reserve(std::size_t count) { entries.reserve(count); }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

    bool Contains(const K& key) const { return Find(key) != npos; }

    // Inserts a new entry at the end; returns false and changes nothing when the key exists.
    bool Insert(const K& key, V value) {
        if (Find(key) != npos)
            return false;
        entries.emplace_back(key, std::move(value));
        if (!index.empty())
            IndexFrom(entries.size() - 1);
        else if (entries.size() > kLinearLimit)
            IndexFrom(0);
        return true;
    }

    // The value under the key, created at the end of the order when absent.
    V& operator[](const K& key) {
        std::size_t at = Find(key);
        if (at == npos) {
            Insert(key, V{});
            at = entries.size() - 1;
        }
        return entries[at].second;
    }

    V& At(const K& key) { return entries[Require(key)].second; }
    const V& At(const K& key) const { return entries[Require(key)].second; }

    V* TryGet(const K& key) {
        const std::size_t at = Find(key);
        return at == npos ? nullptr : &entries[at].second;
    }
    const V* TryGet(const K& key) const {
        const std::size_t at = Find(key);
        return at == npos ? nullptr : &entries[at].second;
    }

    // Removes the entry, keeping the order of the others; returns whether there was one.
    bool Erase(const K& key) {
        const std::size_t at = Find(key);
        if (at == npos)
            return false;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        if (!index.empty()) {
            index.clear();
            if (entries.size() > kLinearLimit)
                IndexFrom(0);
        }
        return true;
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries.size());
        for (const auto& entry : entries)
            keys.push_back(entry.first);
        return keys;
    }

    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    static constexpr std::size_t kLinearLimit = 16;

    std::size_t Find(const K& key) const {
        if (!index.empty()) {
            auto found = index.find(key);
            return found == index.end() ? npos : found->second;
        }
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first == key)
                return i;
        return npos;
    }

    std::size_t Require(const K& key) const {
        const std::size_t at = Find(key);
        if (at == npos)
            throw std::out_of_range("OrderedMap: no entry for the key");
        return at;
    }

    void IndexFrom(std::size_t first) {
        for (std::size_t i = first; i < entries.size(); ++i)
            index[entries[i].first] = i;
    }

    std::vector<value_type> entries;
    std::unordered_map<K, std::size_t, Hash> index;
};

} // namespace Loom
