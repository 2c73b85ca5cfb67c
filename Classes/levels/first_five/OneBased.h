#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "engine/base/Log.h"

// N items numbered 1 to N, as the levels count their pieces, lumps and bags.
// A number outside 1..N reaches a spare slot that reads as empty and forgets
// what is written to it (and is logged), so an off-by-one in a level can
// neither read nor overwrite its neighbours.
template <class T, std::size_t N>
class OneBased {
public:
    static constexpr int kCount = static_cast<int>(N);

    OneBased() = default;
    // Items 1, 2, ... in the order given, as a level's tables list them. A
    // list of another length is logged; items it lacks read empty and what
    // it has beyond N is dropped.
    OneBased(std::initializer_list<T> items) {
        if (items.size() != N) engine::log("OneBased: %zu items given for 1 to %d", items.size(), kCount);
        std::copy_n(items.begin(), std::min(items.size(), N), _items.begin());
    }

    static constexpr bool holds(int n) { return n >= 1 && n <= kCount; }

    T& operator[](int n) {
        if (holds(n)) return _items[static_cast<std::size_t>(n - 1)];
        return refuse(n);
    }
    const T& operator[](int n) const {
        if (holds(n)) return _items[static_cast<std::size_t>(n - 1)];
        return const_cast<OneBased*>(this)->refuse(n);
    }

    int count() const { return kCount; }
    auto begin() { return _items.begin(); }
    auto end() { return _items.end(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    void fill(const T& value) { _items.fill(value); }

private:
    T& refuse(int n) {
        engine::logWarning("OneBased: item %d is not one of 1 to %d", n, kCount);
        _spare = T{};
        return _spare;
    }

    std::array<T, N> _items{};
    T _spare{};
};
