// A map that the JSON layer can store: `Dict<TKey, TValue>` keeps its run-time map (`dict`, a hash map
// that enumerates in insertion order) and a mirror list of key/value records (`list`). Only the list is
// stored, as {"list":[{"key":K,"value":V}, ...]}: the before-save step copies the map into the list, the
// after-load step rebuilds the map from it (the first record of a key wins, later duplicates are ignored).
//
//   Dict<ItemResourceType, BoosterData> boosters;
//   boosters.Add(ItemResourceType::Erase, BoosterData{});
//   std::string text = ToJsonText(boosters);             // {"list":[{"key":6,"value":{...}}]}
//
// Keys need std::hash and ==. Reading a missing key throws std::out_of_range; changing the set of keys
// while enumerating throws std::logic_error at the next step. Not thread-safe.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <ostream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeName.h"
#include "platform/storage/Json.h"

namespace Loomkit::Assistants::DictionarySerialize {

/// One stored key/value record of a `Dict`'s mirror list.
template <class TKeyx, class TValuex>
class SerialKVPair {
public:
    TKeyx key{};
    TValuex value{};

    SerialKVPair() = default;
    /// A record holding `k` and `v`.
    SerialKVPair(TKeyx k, TValuex v) : key(std::move(k)), value(std::move(v)) {}

    /// Sets `key` to its type's default (the value stays) and returns this same record.
    SerialKVPair& Reset() {
        key = TKeyx{};
        return *this;
    }

    ORCHARD_JSON_RECORD_FRIEND(SerialKVPair, key, value)
};

namespace DictDetail {

inline constexpr std::string_view ModifiedWhileEnumerating =
    "Collection was modified; enumeration operation may not execute.";
inline constexpr std::string_view EnumerationOutside =
    "Enumeration has either not started or has already finished.";
inline constexpr std::string_view IndexOutOfRange =
    "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter "
    "'index')";
inline constexpr std::string_view ArrayIndexOutOfRange =
    "Index was out of range. Must be non-negative and less than or equal to the size of the collection. "
    "(Parameter 'arrayIndex')";
inline constexpr std::string_view ArrayTooShort =
    "Destination array is not long enough to copy all the items in the collection. Check array index and "
    "length.";

template <class K>
concept NamedEnum = std::is_enum_v<K> && requires {
    EnumTable<K>::Entries();
};
template <class K>
concept HasToString = requires(const K& k) {
    { k.ToString() } -> std::convertible_to<std::string>;
};
template <class K>
concept Streamable = requires(std::ostream& os, const K& k) {
    os << k;
};
template <class K>
concept HasStaticTypeName = requires {
    K::StaticTypeName();
};

/// The text form of a key as the error lines print it: the member name of an enumeration, the decimal
/// digits of an integer, a text as itself; records through ToString(), <<, or their type name.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (NamedEnum<K>) {
        return EnumName(key);
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<K>>(key)));
    } else if constexpr (std::is_same_v<K, bool>) {
        return key ? "True" : "False";
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (HasToString<K>) {
        return std::string(key.ToString());
    } else if constexpr (Streamable<K>) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else if constexpr (HasStaticTypeName<K>) {
        return std::string(K::StaticTypeName());
    } else {
        return "key";
    }
}

/// A hash map that enumerates its entries in insertion order. Iterators check that no key was added or
/// removed since they were made, and throw instead of reading freed entries.
template <class K, class V, class Hash, class KeyEqual>
class OrderedHashMap {
public:
    using value_type = std::pair<const K, V>;

private:
    using Entries = std::list<value_type>;

public:
    template <bool Const>
    class Iterator {
    public:
        using ListIt =
            std::conditional_t<Const, typename Entries::const_iterator, typename Entries::iterator>;
        using Owner = std::conditional_t<Const, const OrderedHashMap, OrderedHashMap>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderedHashMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iterator() = default;
        Iterator(Owner* owner, ListIt it) : _owner(owner), _it(it), _version(owner ? owner->_version : 0) {}
        /// A mutable iterator converts to a const one.
        operator Iterator<true>() const requires(!Const) { return Iterator<true>(_owner, _it, _version); }

        reference operator*() const {
            CheckReadable();
            return *_it;
        }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            CheckReadable();
            ++_it;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& other) const { return _it == other._it; }

    private:
        friend class OrderedHashMap;
        template <bool>
        friend class Iterator;
        Iterator(Owner* owner, ListIt it, std::uint64_t version)
            : _owner(owner), _it(it), _version(version) {}
        void CheckReadable() const {
            if (!_owner || _owner->_version != _version)
                throw std::logic_error(std::string(ModifiedWhileEnumerating));
            if (_it == _owner->_entries.end()) throw std::out_of_range(std::string(EnumerationOutside));
        }
        Owner* _owner = nullptr;
        ListIt _it{};
        std::uint64_t _version = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    OrderedHashMap() = default;
    OrderedHashMap(const OrderedHashMap& other) { CopyFrom(other); }
    OrderedHashMap& operator=(const OrderedHashMap& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    OrderedHashMap(OrderedHashMap&& other) noexcept { Swap(other); }
    OrderedHashMap& operator=(OrderedHashMap&& other) noexcept {
        if (this != &other) {
            Clear();
            Swap(other);
        }
        return *this;
    }

    std::size_t Size() const { return _entries.size(); }
    V* Find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &it->second->second;
    }
    const V* Find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &it->second->second;
    }
    /// Adds the entry at the end; false (nothing changes) when the key is present.
    bool Insert(const K& key, V value) {
        if (_index.find(key) != _index.end()) return false;
        _entries.emplace_back(key, std::move(value));
        try {
            _index.emplace(key, std::prev(_entries.end()));
        } catch (...) {
            _entries.pop_back();
            throw;
        }
        ++_version;
        return true;
    }
    /// Replaces the value of a present key (the order stays), or adds the entry at the end.
    void Assign(const K& key, V value) {
        if (V* found = Find(key)) {
            *found = std::move(value);
            return;
        }
        Insert(key, std::move(value));
    }
    bool Erase(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        _entries.erase(it->second);
        _index.erase(it);
        ++_version;
        return true;
    }
    void Clear() {
        _index.clear();
        _entries.clear();
        ++_version;
    }

    iterator begin() { return iterator(this, _entries.begin()); }
    iterator end() { return iterator(this, _entries.end()); }
    const_iterator begin() const { return const_iterator(this, _entries.begin()); }
    const_iterator end() const { return const_iterator(this, _entries.end()); }

private:
    void CopyFrom(const OrderedHashMap& other) {
        for (const auto& [k, v] : other._entries)
            Insert(k, v);
    }
    void Swap(OrderedHashMap& other) noexcept {
        _entries.swap(other._entries);  // list nodes move with their iterators, so the index stays valid
        _index.swap(other._index);
        ++_version;
        ++other._version;
    }

    Entries _entries;
    std::unordered_map<K, typename Entries::iterator, Hash, KeyEqual> _index;
    std::uint64_t _version = 0;
};

}  // namespace DictDetail

/// A map whose stored form is its mirror list of key/value records.
template <class TKey, class TValue, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class Dict {
    using Map = DictDetail::OrderedHashMap<TKey, TValue, Hash, KeyEqual>;

public:
    using KeyValuePair = std::pair<TKey, TValue>;
    using Record = SerialKVPair<TKey, TValue>;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    /// An empty map with an empty mirror list.
    Dict() = default;

    /// The value of `key`; a missing key throws std::out_of_range ("The given key '<key>' was not present
    /// in the dictionary."). The reference lets a present entry be changed in place.
    TValue& operator[](const TKey& key) { return FindOrThrow(dict, key); }
    /// The value of `key`; a missing key throws std::out_of_range as above.
    const TValue& operator[](const TKey& key) const { return FindOrThrow(dict, key); }
    /// The indexer read: the value of `key`, throwing std::out_of_range when it is missing.
    const TValue& Item(const TKey& key) const { return (*this)[key]; }
    /// The indexer write: adds the entry or replaces the key's value.
    void Item(const TKey& key, TValue value) { dict.Assign(key, std::move(value)); }

    /// The keys, in enumeration order.
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(dict.Size());
        for (const auto& entry : dict)
            keys.push_back(entry.first);
        return keys;
    }
    /// The values, in enumeration order.
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(dict.Size());
        for (const auto& entry : dict)
            values.push_back(entry.second);
        return values;
    }
    /// Whether the map holds `key`.
    bool ContainsKey(const TKey& key) const { return dict.Find(key) != nullptr; }
    /// Adds the entry; a key already present keeps its value and logs
    /// "The dictionary already contains the key <key>".
    void Add(const TKey& key, TValue value) {
        if (!dict.Insert(key, std::move(value)))
            Debug::LogError("The dictionary already contains the key " + DictDetail::KeyText(key));
    }
    /// Removes `key`; whether it was present.
    bool Remove(const TKey& key) { return dict.Erase(key); }
    /// Copies the value of `key` into `value` and returns true, or sets `value` to its default and
    /// returns false.
    bool TryGetValue(const TKey& key, TValue& value) const {
        if (const TValue* found = dict.Find(key)) {
            value = *found;
            return true;
        }
        value = TValue{};
        return false;
    }
    /// The number of entries.
    int Count() const {
        return dict.Size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(dict.Size());
    }
    /// Always false: the map can be changed.
    bool IsReadOnly() const { return false; }
    /// Adds the pair's key and value, as Add(key, value).
    void Add(const KeyValuePair& pair) { Add(pair.first, pair.second); }
    /// Empties the map (the mirror list stays until the next save).
    void Clear() { dict.Clear(); }
    /// Whether the map holds the pair's key with a value equal to the pair's value.
    bool Contains(const KeyValuePair& pair) const {
        const TValue* found = dict.Find(pair.first);
        return found && *found == pair.second;
    }
    /// Copies the entries in enumeration order into `array` from `arrayIndex` on. An index outside
    /// [0, size] throws std::out_of_range, too little room std::invalid_argument; nothing is copied then.
    void CopyTo(std::span<KeyValuePair> array, int arrayIndex) const {
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size())
            throw std::out_of_range(std::string(DictDetail::ArrayIndexOutOfRange));
        if (array.size() - static_cast<std::size_t>(arrayIndex) < dict.Size())
            throw std::invalid_argument(std::string(DictDetail::ArrayTooShort));
        std::size_t i = static_cast<std::size_t>(arrayIndex);
        for (const auto& entry : dict)
            array[i++] = KeyValuePair(entry.first, entry.second);
    }
    /// Removes the pair's key whatever value it holds; whether the key was present.
    bool Remove(const KeyValuePair& pair) { return dict.Erase(pair.first); }

    /// Enumerates the entries as (key, value) pairs in insertion order.
    iterator begin() { return dict.begin(); }
    iterator end() { return dict.end(); }
    const_iterator begin() const { return dict.begin(); }
    const_iterator end() const { return dict.end(); }

    /// Before-save step: makes the mirror list hold exactly one record per entry, in enumeration order,
    /// reusing the records it already has.
    void OnBeforeSerialize() const {
        std::size_t i = 0;
        for (const auto& [key, value] : dict) {
            if (i < list.size()) {
                list[i].key = key;
                list[i].value = value;
            } else {
                list.emplace_back(key, value);
            }
            ++i;
        }
        list.resize(i);
    }
    /// After-load step: rebuilds the map from the mirror list; the first record of a key wins.
    void OnAfterDeserialize() {
        dict.Clear();
        for (const Record& record : list)
            dict.Insert(record.key, record.value);
    }

    /// Whether some entry holds `value`.
    bool Contains(const TValue& value) const requires(!std::is_same_v<TValue, KeyValuePair>) {
        for (const auto& entry : dict)
            if (entry.second == value) return true;
        return false;
    }
    /// Same as the indexer read.
    const TValue& GetElementAtKey(const TKey& key) const { return (*this)[key]; }
    /// Same as the indexer write.
    void SetElementAtKey(const TKey& key, TValue value) { Item(key, std::move(value)); }
    /// The entry at a position drawn by the engine's Random::Range(0, Count()); an empty map throws
    /// std::out_of_range.
    KeyValuePair GetRandomElement() const {
        int r = Random::Range(0, Count());
        if (r < 0 || r >= Count()) throw std::out_of_range(std::string(DictDetail::IndexOutOfRange));
        auto it = dict.begin();
        for (int i = 0; i < r; ++i)
            ++it;
        return KeyValuePair(it->first, it->second);
    }

    /// The mirror list as the last before-save or load left it.
    const std::vector<Record>& SerializedList() const { return list; }

    ORCHARD_JSON_RECORD_FRIEND(Dict, list)

private:
    template <class M>
    static auto& FindOrThrow(M& map, const TKey& key) {
        auto* found = map.Find(key);
        if (!found)
            throw std::out_of_range("The given key '" + DictDetail::KeyText(key) +
                                    "' was not present in the dictionary.");
        return *found;
    }

    mutable std::vector<Record> list;  // the stored form; only the save step writes it from a const Dict
    Map dict;                          // the run-time map every operation works on
};

}  // namespace Loomkit::Assistants::DictionarySerialize
