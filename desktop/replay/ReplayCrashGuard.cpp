/*
 * Hooks the death of the process so that the active recorder, if there is one, gets writeCrash
 * first: through the sanitizer's death callback in AddressSanitizer builds, through signal
 * handlers in others.
 */
#include "ReplayCrashGuard.h"

#include <signal.h>

#include "ReplayRecorder.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
void onSanitizerDeath() {
    if (ReplayRecorder* recorder = ReplayRecorder::active()) recorder->writeCrash(0);
}
#else
void onFatalSignal(int signal) {
    if (ReplayRecorder* recorder = ReplayRecorder::active()) recorder->writeCrash(signal);
    // SA_RESETHAND put the default action back: the signal ends the process as it would have.
    raise(signal);
}
#endif

}  // namespace

void ReplayCrashGuard::install() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(onSanitizerDeath);
#else
    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_NODEFER leaves the signal unblocked while its handler runs, so the raise in onFatalSignal
    // takes effect right there.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal, &action, nullptr);
#endif
}
