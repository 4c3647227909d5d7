// The generators' random numbers: a fixed xorshift sequence, so every run of a
// benchmark builds the same board.
#pragma once

inline unsigned long long RandomState = 88172645463325252ull;

// A number from 0 to limit - 1.
inline unsigned Next(unsigned limit) {
    RandomState ^= RandomState << 13;
    RandomState ^= RandomState >> 7;
    RandomState ^= RandomState << 17;
    return static_cast<unsigned>(RandomState % limit);
}

// The same words and extensions in every generated listing.
inline const char* const Extensions[] = {"ZIP", "EXE", "ARJ", "LZH", "TXT", "COM", "DOC", "GIF"};
