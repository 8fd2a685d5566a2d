// SPDX-License-Identifier: MIT
#include "FontWarmUp.h"
#if defined(SQ_HAVE_FONTCONFIG) && defined(__GLIBC__)
#define SQ_FONT_WARM_UP
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>
#endif

namespace sq {

struct FontWarmUp::Private {
#ifdef SQ_FONT_WARM_UP
    pthread_t thread{};
    bool running = false;
#endif
};

#ifdef SQ_FONT_WARM_UP
namespace {

void *readFontConfiguration(void *)
{
    FcInit();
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
    d->running = pthread_create(&d->thread, &attr, readFontConfiguration, nullptr) == 0;
    pthread_attr_destroy(&attr);
#endif
}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::wait()
{
#ifdef SQ_FONT_WARM_UP
    if (d->running)
        pthread_join(d->thread, nullptr);
    d->running = false;
#endif
}

} // namespace sq
