/*
 * Turns a run into replay text: the header first, then a line for each input noted, then an end or
 * a crash line. Touches and keys come from the engine's input observer, other inputs from the
 * static note functions, which find the recorder through a slot in the engine context. Both go
 * through note(), which stamps the frame, sets the clock and appends to pending_. In the file
 * modes flush() empties pending_ into the open file; in Ring mode it stays whole for dump() or a
 * crash. Once finish() or writeCrash() has set finished_, note() takes nothing more.
 */
#include "ReplayRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "GameFingerprint.h"
#include "desktop/commandline/PrintableText.h"
#include "engine/Context.h"
#include "engine/base/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {

// The recorder of the run, kept with the engine context: set by the recorder, cleared when it
// ends. Made with the first recorder, so a crash handler finds it without making anything.
struct ActiveRecorder {
    ReplayRecorder* recorder = nullptr;  // not owned
};
// Returns a reference, so the constructor and destructor set and clear the slot through it.
ReplayRecorder*& activeSlot() { return Context::current().state<ActiveRecorder>().recorder; }
// Text is collected up to this size to spare a write for every input; a crash writes out what is
// still held.
constexpr std::size_t kFlushBytes = 64 * 1024;
constexpr long long kCatchUpMicros = 1000000;  // the window's clock may trail real time by this much

// ReplayPlayer's keyOf() reads these names back, so both must change together.
const char* keyName(KeyCode key) {
    switch (key) {
        case KeyCode::Back:
            return "back";
        case KeyCode::Menu:
            return "menu";
        case KeyCode::Other:
            return "other";
    }
    return "other";
}

// Writes all of `n` bytes, retrying short writes; for the normal path and the crash path alike.
bool writeAll(int fd, const char* data, std::size_t n) {
    // If 60 of 100 bytes are taken, the next call starts at byte 60 with 40 left. On an error
    // other than EINTR part of the data may already be out, and errno is left for the caller's
    // message.
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// A path that does not fit becomes "" instead of being cut, since a cut path would name some other
// file. 4095 characters still fit in a 4096-byte array.
void copyPath(char* to, std::size_t size, const std::string& from) {
    std::snprintf(to, size, "%s", from.size() < size ? from.c_str() : "");
}

}  // namespace

std::string ReplayRecorder::freshPath(const std::string& folder, const std::string& what) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = folder + "/" + what + "-" + stamp + "-" + std::to_string(::getpid());
    for (int n = 0; n < 1000; ++n) {
        // The first try carries no number; later ones add -1, -2 and so on, for recordings made by
        // one process within the same second.
        const std::string path = base + (n ? "-" + std::to_string(n) : std::string()) + ".replay";
        if (::access(path.c_str(), F_OK) != 0) return path;
    }
    return base + ".replay";
}

ReplayRecorder::ReplayRecorder(const ReplayFile& header, Keep keep, const std::string& path)
    : header_(header), keep_(keep), path_(path), clock_(header.clockStartMicros, header.clockRate) {
    activeSlot() = this;
    clock_.atFrame(Director::instance().getTotalFrames());
    // The header is the first text held, so a file or a dump begins with the start of the run.
    pending_ = header_.headerText();
    // The folder is made now: a crash can only open a file in it.
    const std::size_t slash = path_.find_last_of('/');
    // A path without a folder, or directly under the root, needs none made.
    if (slash != std::string::npos && slash > 0) FileUtils::makeDirectories(path_.substr(0, slash));
    copyPath(crashPath_, sizeof crashPath_, path_);
    copyPath(crashPathShown_, sizeof crashPathShown_, printablePath(path_));
    if (keep_ != Keep::Ring) {
        partPath_ = keep_ == Keep::OnFailure ? path_ + ".part" : path_;
        copyPath(partPathCopy_, sizeof partPathCopy_, partPath_);
        fd_ = ::open(partPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The recorder stays usable as an object after a failed open; the caller must look at ok()
        // and error().
        if (fd_ < 0) {
            fail("cannot write the replay " + printablePath(partPath_) + ": " + std::strerror(errno));
        } else {
            // The header goes out at once, so even a run killed with no chance to write leaves its
            // start on disk.
            flush();
        }
    }
    Director& director = Director::instance();
    // This feed only keeps the clock in step with the frames; inputs arrive through the observer
    // below.
    feed_ = director.addInputFeed([this]() { clock_.atFrame(Director::instance().getTotalFrames()); });
    director.getEventDispatcher().setInputObserver([this](const EventDispatcher::Input& input) {
        using In = EventDispatcher::Input::Kind;
        ReplayEvent e;
        e.id = input.id;
        e.x = input.point.x;
        e.y = input.point.y;
        switch (input.kind) {
            case In::TouchBegan:
                e.kind = ReplayEvent::Kind::Down;
                break;
            case In::TouchMoved:
                e.kind = ReplayEvent::Kind::Move;
                break;
            case In::TouchEnded:
                e.kind = ReplayEvent::Kind::Up;
                break;
            case In::TouchCancelled:
                e.kind = ReplayEvent::Kind::Cancel;
                break;
            case In::KeyPressed:
                e.kind = ReplayEvent::Kind::KeyDown;
                break;
            case In::KeyReleased:
                e.kind = ReplayEvent::Kind::KeyUp;
                break;
        }
        // Only key events carry a name; for touches the text stays empty.
        if (e.kind == ReplayEvent::Kind::KeyDown || e.kind == ReplayEvent::Kind::KeyUp) e.text = keyName(input.key);
        note(e);
    });
}

// Unhooks the feed and the observer, which both hold `this`. It neither flushes nor adds an end,
// so finish() must be called before this for a complete file. The slot is cleared only if it still
// names this recorder, so a newer one stays active.
ReplayRecorder::~ReplayRecorder() {
    Director& director = Director::instance();
    director.removeInputFeed(feed_);
    director.getEventDispatcher().setInputObserver(nullptr);
    if (fd_ >= 0) ::close(fd_);
    if (activeSlot() == this) activeSlot() = nullptr;
}

ReplayRecorder* ReplayRecorder::active() { return activeSlot(); }

void ReplayRecorder::append(const std::string& line) {
    // Growing the string may move its buffer; a crash in the middle must not read it, and
    // writeCrash() skips the text while this is set.
    appending_ = 1;
    pending_ += line;
    appending_ = 0;
    if (keep_ != Keep::Ring && pending_.size() >= kFlushBytes) flush();
}

void ReplayRecorder::flush() {
    // Also covers Ring mode and the time after finish(), when there is no descriptor.
    if (fd_ < 0 || pending_.empty()) return;
    if (!writeAll(fd_, pending_.data(), pending_.size()))
        fail("the replay " + printablePath(partPath_) + " could not be written whole (" + std::strerror(errno) +
             "): it is cut short");
    appending_ = 1;
    pending_.clear();
    appending_ = 0;
}

// Frame kMaxFrame itself still fits; the one after it is refused. tooLong_ makes dump() refuse
// from then on, and the call to fail() makes finish() return no path.
bool ReplayRecorder::pastLongestReplay(long long frame) {
    if (frame <= ReplayFile::kMaxFrame) return false;
    if (!tooLong_) {
        tooLong_ = true;
        if (keep_ == Keep::Ring)
            std::fprintf(stderr,
                         "quorvel: the run is past frame %lld, the most a replay holds; it takes no more input\n",
                         ReplayFile::kMaxFrame);
        fail("the run went on past frame " + std::to_string(ReplayFile::kMaxFrame) +
             ", the most a replay holds: the replay " + printablePath(partPath_) +
             " has the run up to there and no end");
    }
    return true;
}

void ReplayRecorder::fail(const std::string& why) {
    if (!ok_) return;
    ok_ = false;
    error_ = why;
}

void ReplayRecorder::note(const ReplayEvent& event) {
    if (finished_) return;
    ReplayEvent e = event;
    // The frame is stamped here, whatever the caller left in the event.
    e.frame = static_cast<long long>(Director::instance().getTotalFrames());
    if (pastLongestReplay(e.frame)) return;
    // What the input does may read the clock: it reads the value of this frame, as in a replay.
    if (e.kind == ReplayEvent::Kind::Clock) clock_.jump(e.value);
    // Comes after a jump, in the same order as ReplayPlayer::apply(), so recording and replay move
    // the clock by the same steps.
    clock_.atFrame(static_cast<unsigned long long>(e.frame));
    const std::string line = ReplayFile::eventLine(e);
    // The size is tested before appending, so inputs never push the text over the budget. With 10
    // bytes left, a 10-byte line is taken and an 11-byte line is dropped.
    if (keep_ == Keep::Ring && pending_.size() + line.size() > kRingBudgetBytes) {
        if (!overBudget_)
            std::fprintf(stderr, "quorvel: the in-memory replay is full (%zu MiB); it takes no more input\n",
                         kRingBudgetBytes >> 20);
        // Never cleared again: with one input missing the text no longer replays the run, so
        // dump() must refuse it.
        overBudget_ = true;
        return;
    }
    append(line);
}

// Like the other static note functions, it can be called at any time: with no active recorder it
// returns at once.
void ReplayRecorder::noteAnswer(const std::string& text) {
    ReplayRecorder* const recording = activeSlot();
    if (!recording) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Answer;
    e.text = text;
    recording->note(e);
}

void ReplayRecorder::noteFocus(bool background) {
    ReplayRecorder* const recording = activeSlot();
    if (!recording) return;
    ReplayEvent e;
    e.kind = background ? ReplayEvent::Kind::Background : ReplayEvent::Kind::Foreground;
    recording->note(e);
}

// `how` must not be null. ReplayPlayer tells only "target" apart; any other text starts the level
// directly.
void ReplayRecorder::noteEnter(const char* how, int levelNumber) {
    ReplayRecorder* const recording = activeSlot();
    if (!recording) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Enter;
    e.text = how;
    e.number = levelNumber;
    recording->note(e);
}

void ReplayRecorder::noteReseed(long seed) {
    ReplayRecorder* const recording = activeSlot();
    if (!recording) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Reseed;
    e.value = seed;
    recording->note(e);
}

void ReplayRecorder::noteStoreInt(const std::string& key, int value) {
    ReplayRecorder* const recording = activeSlot();
    if (!recording) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::StoreInt;
    e.text = key;
    e.value = value;
    recording->note(e);
}

// Borrows the fields `id` and `number` for the size; ReplayPlayer::apply() reads them back the
// same way.
void ReplayRecorder::noteResize(int width, int height) {
    ReplayRecorder* const recording = activeSlot();
    if (!recording) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Resize;
    e.id = width;
    e.number = height;
    recording->note(e);
}

// With real time at 12000000 and the game's clock at 10500000 the drift is 1500000, and a jump of
// that much is noted; a drift of 999999 does nothing. A clock with rate 0 is not meant to follow
// real time and is left alone.
void ReplayRecorder::catchUpClock(long long wallMicros) {
    ReplayRecorder* const recording = activeSlot();
    if (!recording || recording->clock_.rate() == 0) return;
    const long long drift = wallMicros - Clock::nowMicros();
    if (drift < kCatchUpMicros) return;  // the game's clock never goes back
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Clock;
    e.value = drift;
    recording->note(e);
}

// Closes a File or OnFailure recording; a second call, or one in Ring mode, returns "". The frame
// and fingerprint are taken first, so they describe the game as the last step and inputs left it.
std::string ReplayRecorder::finish(const std::string& failure) {
    if (finished_ || keep_ == Keep::Ring) return std::string();
    ReplayFile end;
    end.ended = true;
    end.endFrame = static_cast<long long>(Director::instance().getTotalFrames());
    end.fingerprint = GameFingerprint::now();
    end.failure = failure;
    // A run longer than a replay holds gets no end: its replay plays as one cut short.
    if (pastLongestReplay(end.endFrame)) end.ended = false;
#if defined(__SANITIZE_ADDRESS__)
    // A leak would only be reported at exit, when the replay is gone: look now.
    if (end.failure.empty() && __lsan_do_recoverable_leak_check() != 0)
        end.failure = "sanitizer: LeakSanitizer found leaks";
#endif
    if (end.ended) append(end.endText());
    flush();
    // Set only after the flush, so a crash up to here is still written by writeCrash().
    finished_ = true;
    // A write error can first show up when the file is closed, so the result counts.
    if (fd_ >= 0 && ::close(fd_) != 0)
        fail("the replay " + printablePath(partPath_) + " could not be written whole (" + std::strerror(errno) + ")");
    fd_ = -1;
    // After a write error the file stays on disk, but no path is returned for it.
    if (keep_ == Keep::File) return ok_ ? path_ : std::string();
    // A part file is dropped when the run passed, and also when it could not be written whole, as
    // it would not replay the failure.
    if (end.failure.empty() || !ok_) {
        ::unlink(partPath_.c_str());
        return std::string();
    }
    // If the rename fails, the replay is still there under its .part name, so that is the path
    // returned.
    if (std::rename(partPath_.c_str(), path_.c_str()) != 0) return partPath_;
    return path_;
}

std::string ReplayRecorder::dump(const std::string& folder, const std::string& failure, std::string& error) {
    if (keep_ != Keep::Ring) {
        error = "this run's replay is being written to a file already";
        return std::string();
    }
    if (tooLong_) {
        error = "the run is longer than a replay holds (" + std::to_string(ReplayFile::kMaxFrame) + " frames)";
        return std::string();
    }
    if (overBudget_) {
        error = "the run is too long for the in-memory replay (over " + std::to_string(kRingBudgetBytes >> 20) +
                " MiB of input)";
        return std::string();
    }
    FileUtils::makeDirectories(folder);
    const std::string path = freshPath(folder, "window");
    ReplayFile end;
    end.ended = true;
    end.endFrame = static_cast<long long>(Director::instance().getTotalFrames());
    end.fingerprint = GameFingerprint::now();
    end.failure = failure;
    // The end is added to a copy; pending_ stays open, so recording goes on and a later dump holds
    // this run and what followed.
    const std::string text = pending_ + end.endText();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
        if (f) std::fclose(f);
        error = "cannot write " + printablePath(path) + ": " + std::strerror(errno);
        return std::string();
    }
    // Buffered text may only reach the file here, so a failed close means a failed dump.
    if (std::fclose(f) != 0) {
        error = "cannot write " + printablePath(path);
        return std::string();
    }
    return path;
}

void ReplayRecorder::writeCrash(int signal) noexcept {
    if (finished_) return;
    // Set first, so a second crash signal during the writing does not start it over.
    finished_ = true;
    char line[64];
    // Signal 11 in frame 1234 gives "crash 11 1234". ReplaySession reads signal 0 as a sanitizer
    // report.
    const int n = std::snprintf(line, sizeof line, "crash %d %llu\n", signal, Director::instance().getTotalFrames());
    int fd = fd_;
    // Ring mode has had no file open until now. If the path was too long and copied as "", the
    // open fails and nothing is written.
    if (keep_ == Keep::Ring) fd = ::open(crashPath_, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // The text held in memory is written unless the crash came while it was being changed.
    if (!appending_) writeAll(fd, pending_.data(), pending_.size());
    if (n > 0) writeAll(fd, line, static_cast<std::size_t>(n));
    ::close(fd);
    fd_ = -1;
    // A crash counts as a failure, so the part file gets its final name; a File recording already
    // has it.
    if (keep_ == Keep::OnFailure) ::rename(partPathCopy_, crashPath_);
    const char* say = "quorvel: the replay of this run is in ";
    // Written straight to standard error's descriptor, since the crash may have come while stdio
    // held its lock.
    writeAll(2, say, std::strlen(say));
    writeAll(2, crashPathShown_, std::strlen(crashPathShown_));
    writeAll(2, "\n", 1);
}
