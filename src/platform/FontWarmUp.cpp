// SPDX-License-Identifier: MIT
#include "FontWarmUp.h"
#include <QFontDatabase>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#if defined(SQ_HAVE_FONTCONFIG) && defined(__GLIBC__)
#define SQ_FONT_WARM_UP
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>
#endif

namespace sq {

struct FontWarmUp::Private {
    std::mutex mutex;
    std::condition_variable changed;
    bool configured = false;
    bool applicationMade = false;
    bool abandoned = false;
#ifdef SQ_FONT_WARM_UP
    pthread_t thread{};
    bool running = false;
#endif
};

#ifdef SQ_FONT_WARM_UP
namespace {

void *warmUp(void *data)
{
    auto *d = static_cast<FontWarmUp::Private *>(data);
    FcInit();
    std::unique_lock<std::mutex> lock(d->mutex);
    d->configured = true;
    d->changed.notify_all();
    d->changed.wait(lock, [d] { return d->applicationMade || d->abandoned; });
    if (!d->applicationMade)
        return nullptr;
    lock.unlock();
    // Qt's database is shared by every thread and guarded by Qt itself.
    QFontDatabase::families();
    return nullptr;
}

} // namespace
#endif

FontWarmUp::FontWarmUp() : d(std::make_unique<Private>())
{
#ifdef SQ_FONT_WARM_UP
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // Not on the processor the program runs on: started there, the thread
    // took it from the display connection for milliseconds.
    cpu_set_t cpus;
    const int here = sched_getcpu();
    if (here >= 0 && pthread_getaffinity_np(pthread_self(), sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 1) {
        CPU_CLR(here, &cpus);
        pthread_attr_setaffinity_np(&attr, sizeof cpus, &cpus);
    }
    d->running = pthread_create(&d->thread, &attr, warmUp, d.get()) == 0;
    pthread_attr_destroy(&attr);
#endif
}

FontWarmUp::~FontWarmUp()
{
#ifdef SQ_FONT_WARM_UP
    if (!d->running)
        return;
    {
        // Without an application object the thread ends without Qt.
        const std::lock_guard<std::mutex> lock(d->mutex);
        d->abandoned = true;
        d->changed.notify_all();
    }
    pthread_join(d->thread, nullptr);
#endif
}

void FontWarmUp::applicationMade()
{
#ifdef SQ_FONT_WARM_UP
    if (!d->running)
        return;
    std::unique_lock<std::mutex> lock(d->mutex);
    d->changed.wait(lock, [this] { return d->configured; });
    d->applicationMade = true;
    d->changed.notify_all();
#endif
}

} // namespace sq
