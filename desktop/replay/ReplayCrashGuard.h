// desktop/replay/ReplayCrashGuard.h -- for main(): when the program dies of a fatal signal or a
// sanitizer report, the replay being recorded is written out first (ReplayRecorder::writeCrash)
// and the death goes on as it would have.
#pragma once

class ReplayCrashGuard {
public:
    // Under the sanitizers: their death callback (their own signal handlers print the report
    // and stay in place). Otherwise: handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT
    // that write the replay, then re-raise the signal with its default action.
    static void install();
};
