// 32-bit signed arithmetic that wraps around modulo 2^32, as the demonstrations' integers do.
// Plain int overflow is undefined behaviour, so each operation goes through uint32_t, where
// overflow is defined, and converts back (a modular conversion since C++20).
#pragma once

#include <cstdint>

// a + b modulo 2^32, as a signed int.
constexpr int wrap_add(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// a - b modulo 2^32, as a signed int.
constexpr int wrap_sub(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// a * b modulo 2^32, as a signed int.
constexpr int wrap_mul(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
