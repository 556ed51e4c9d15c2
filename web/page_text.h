// Text gathered into a buffer of its own, with no heap: the controls list
// and the state's layout, which the page reads once.
#pragma once

#include <cstddef>

template <std::size_t N>
struct PageText {
    char        text[N];
    std::size_t length;
    bool        overflowed;  // more came than the buffer holds; the text is cut short

    void add(char c) {
        if (length + 1 < N) {
            text[length++] = c;
            text[length] = 0;
        } else {
            overflowed = true;
        }
    }
    void add(const char* s) {
        for (; *s; ++s) add(*s);
    }
    void add(int v) {
        if (v < 0) add('-');
        const unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
        if (u >= 10) add(static_cast<int>(u / 10));
        add(static_cast<char>('0' + u % 10));
    }
    // s as a JSON string: quotes, backslashes and control bytes escaped.
    void addQuoted(const char* s) {
        add('"');
        for (; *s; ++s) {
            const unsigned char c = static_cast<unsigned char>(*s);
            if (c == '"' || c == '\\') {
                add('\\');
                add(*s);
            } else if (c < 0x20) {
                add("\\u00");
                add("0123456789abcdef"[c >> 4]);
                add("0123456789abcdef"[c & 15]);
            } else {
                add(*s);
            }
        }
        add('"');
    }
};
