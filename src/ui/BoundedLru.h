#pragma once
// A table bounded by the bytes of what it holds: the least recently used entries go first, and
// an entry larger than the bound is not kept. The decoded pictures and their scaled copies use it.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

template <class Key, class Value, class Hash = std::hash<Key>> class BoundedLru {
  public:
    explicit BoundedLru(std::size_t limitBytes) : limit_(limitBytes) {}

    // The value stored under the key, or nullptr; a hit becomes the most recently used entry.
    Value* Find(const Key& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &entries_.front().value;
    }
    // Stores a value under a key, replacing what was there, then trims to the limit. The stored
    // value, or nullptr when it alone is larger than the limit.
    Value* Insert(const Key& key, Value value, std::size_t bytes) {
        Erase(key);
        if (bytes > limit_) return nullptr;
        entries_.push_front({key, std::move(value), bytes});
        index_.emplace(key, entries_.begin());
        bytes_ += bytes;
        Trim();
        return &entries_.front().value;
    }

    std::size_t LimitBytes() const { return limit_; }
    // A limit of 0 keeps nothing.
    void SetLimitBytes(std::size_t bytes) {
        limit_ = bytes;
        Trim();
    }
    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return entries_.size(); }
    void Clear() {
        entries_.clear();
        index_.clear();
        bytes_ = 0;
    }

  private:
    struct Entry {
        Key key;
        Value value;
        std::size_t bytes;
    };
    void Erase(const Key& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return;
        bytes_ -= it->second->bytes;
        entries_.erase(it->second);
        index_.erase(it);
    }
    void Trim() {
        while (bytes_ > limit_ && !entries_.empty()) {
            const Entry& last = entries_.back();
            bytes_ -= last.bytes;
            index_.erase(last.key);
            entries_.pop_back();
        }
    }

    std::size_t limit_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};
