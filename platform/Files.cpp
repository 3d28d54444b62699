// What both implementations of the platform layer build from its smaller
// calls the same way.
#include "platform/Platform.h"

namespace platform {

bool ReadWholeFile(const std::string& path, std::string& out) {
    auto file = OpenForReading(path);
    if (!file) return false;
    out.clear();
    const long long size = FileSize(*file);
    if (size > 0) out.reserve(static_cast<std::size_t>(size) + 1);
    char buffer[1 << 16];
    for (;;) {
        const long long got = ReadSome(*file, buffer, sizeof buffer);
        if (got < 0) return false;
        if (got == 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace platform
