// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

namespace sq {

// Reads the system's font configuration on a thread of its own while the
// program connects to its display, and then, once the application object
// exists, lists the fonts into Qt's font database: the splash's first
// label would otherwise wait for both. Nothing of Qt's is touched before
// applicationMade(). The thread is waited for when the object goes, which
// must be before the application object goes.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // The application object is made: waits for the configuration (so
    // that Qt never reads it a second time beside it), then lets the
    // thread list the fonts while the caller goes on.
    void applicationMade();

    struct Private;

private:
    std::unique_ptr<Private> d;
};

} // namespace sq
