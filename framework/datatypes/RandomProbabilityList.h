#pragma once

#include "engine/random/Random.h"

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Corvane::DataTypes {

// A weighted random choice. Items keep running totals of their weights; a uniform draw u in [0, total]
// picks the first item whose running total exceeds u, so an item of weight 0 is never picked unless it is
// the last one and u equals the total (the engine's draw includes its upper end).
template <typename T>
class RandomProbabilityList {
public:
    template <typename U>
    class ListItem {
    public:
        ListItem(U itemValue, float itemProbability, float itemCumulativeProbability)
            : value(std::move(itemValue)), probability(itemProbability), cumulativeProbability(itemCumulativeProbability) {}

        U value;
        float probability;
        float cumulativeProbability;
    };

    using Item = ListItem<T>;

    RandomProbabilityList() = default;

    float CumulativeProbability() const { return _cumulativeProbability; }
    std::size_t Count() const { return _values.size(); }
    const std::vector<Item>& Items() const { return _values; }

    void Add(T value, float probability) {
        _cumulativeProbability += probability;
        _values.emplace_back(std::move(value), probability, _cumulativeProbability);
    }

    void Clear() {
        _cumulativeProbability = 0.0f;
        _values.clear();
    }

    // The first item whose running total is greater than the probability; the last item when none is.
    // An empty list is an out-of-range error.
    const T& GetValue(float probability) const {
        if (_values.empty()) throw std::out_of_range("RandomProbabilityList is empty");
        for (const Item& item : _values) {
            if (item.cumulativeProbability > probability) return item.value;
        }
        return _values.back().value;
    }

    const T& GetRandomValue() const { return GetValue(Engine::Random::Range(0.0f, _cumulativeProbability)); }

    // Reseeds the engine's global generator first, which changes what every other user of it draws next.
    const T& GetRandomValue(int seed) const {
        Engine::Random::InitState(seed);
        return GetRandomValue();
    }

    // Every item equal to the value takes the probability; the running totals are then recalculated.
    void SetProbability(const T& value, int probability) {
        for (Item& item : _values) {
            if (item.value == value) item.probability = static_cast<float>(probability);
        }
        RecalculateCumulativeProbability();
    }

    // The probability of the first item equal to the value; a value not in the list is an error (with an
    // empty message).
    float GetProbability(const T& value) const {
        for (const Item& item : _values) {
            if (item.value == value) return item.probability;
        }
        throw std::invalid_argument("");
    }

    const T& operator[](std::size_t index) const { return _values.at(index).value; }

    void RecalculateCumulativeProbability() {
        _cumulativeProbability = 0.0f;
        for (Item& item : _values) {
            _cumulativeProbability += item.probability;
            item.cumulativeProbability = _cumulativeProbability;
        }
    }

private:
    std::vector<Item> _values;
    float _cumulativeProbability = 0.0f;
};

} // namespace Corvane::DataTypes
