// The digit tests shared by the lexer's character table, the token
// classifier, the literal writer and the ini reader: plain ASCII bytes,
// whatever the C locale says.
#pragma once

constexpr bool IsDecimalDigit(unsigned char c) { return c >= '0' && c <= '9'; }

constexpr bool IsHexDigit(unsigned char c) {
    return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
