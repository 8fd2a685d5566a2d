// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

namespace sq {

// Reads the system's font configuration on a thread of its own while the
// program connects to its display: the splash's first label would
// otherwise wait for it. Waited for by wait(), before the first font is
// used (so that the configuration is never read twice side by side), or
// when the object goes.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    void wait();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace sq
