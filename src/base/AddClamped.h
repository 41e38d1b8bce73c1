// Counters read from save files: a damaged file may hold the largest int,
// and a clear must not overflow it.
#pragma once

#include <climits>

inline void AddClamped(int& value, int amount) {
    long long sum = static_cast<long long>(value) + amount;
    value = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
