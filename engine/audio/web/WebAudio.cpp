#include "engine/audio/web/WebAudio.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// clang-format off
// The page's side: one AudioContext (resumed at the first touch or key, as browsers require),
// the decoded sounds by handle, the music's source and the playing effects.
EM_JS(void, webAudioOpen, (), {
    if (Module.quorvelAudio) return;
    const Ctx = window.AudioContext || window.webkitAudioContext;
    const a = {ctx: Ctx ? new Ctx() : null, sounds: [null], music: null, musicHandle: 0,
               musicPaused: false, effects: new Set()};
    Module.quorvelAudio = a;
    if (!a.ctx) return;
    const wake = function () { if (a.ctx.state === 'suspended' && !a.musicPaused) a.ctx.resume(); };
    ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
        window.addEventListener(type, wake, {capture: true});
    });
});

EM_JS(int, webAudioLoad, (const char* pathText), {
    const a = Module.quorvelAudio;
    const path = UTF8ToString(pathText);
    const sound = {path: path, buffer: null, failed: false, waiting: []};
    a.sounds.push(sound);
    const handle = a.sounds.length - 1;
    if (!a.ctx) return handle;
    var bytes;
    try { bytes = FS.readFile(path); } catch (e) { sound.failed = true; return handle; }
    const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    a.ctx.decodeAudioData(copy, function (buffer) {
        sound.buffer = buffer;
        sound.waiting.forEach(function (start) { start(); });
        sound.waiting = [];
    }, function () {
        sound.failed = true;
        console.log('WebAudio: the browser cannot decode ' + path);
    });
    return handle;
});

// Plays now if the sound is decoded, else as soon as it is.
EM_JS(void, webAudioPlay, (int handle, int loop, int music), {
    const a = Module.quorvelAudio;
    const sound = a.sounds[handle];
    if (!a.ctx || !sound || sound.failed) return;
    const start = function () {
        if (music && (a.musicHandle !== handle || a.music)) return;  // stopped or replaced meanwhile
        const source = a.ctx.createBufferSource();
        source.buffer = sound.buffer;
        source.loop = !!loop;
        source.connect(a.ctx.destination);
        source.start();
        if (music) {
            a.music = source;
        } else {
            a.effects.add(source);
            source.onended = function () { a.effects.delete(source); };
        }
    };
    if (music) {
        if (a.music) { a.music.stop(); a.music = null; }
        a.musicHandle = handle;
    }
    if (sound.buffer) start(); else sound.waiting.push(start);
});

EM_JS(void, webAudioStopMusic, (), {
    const a = Module.quorvelAudio;
    if (a.music) a.music.stop();
    a.music = null;
    a.musicHandle = 0;
});

// Pausing the music pauses the whole context (the effects are short): what a phone does when
// the app goes to the background.
EM_JS(void, webAudioPauseMusic, (int paused), {
    const a = Module.quorvelAudio;
    a.musicPaused = !!paused;
    if (!a.ctx) return;
    if (paused) a.ctx.suspend(); else a.ctx.resume();
});

EM_JS(void, webAudioStopEffects, (), {
    const a = Module.quorvelAudio;
    a.effects.forEach(function (source) { source.stop(); });
    a.effects.clear();
});
// clang-format on

}  // namespace

WebAudio::WebAudio() { webAudioOpen(); }

WebAudio::~WebAudio() {
    webAudioStopEffects();
    webAudioStopMusic();
}

int WebAudio::soundFor(const std::string& path) {
    auto it = sounds_.find(path);
    if (it != sounds_.end()) return it->second;
    const std::string full = FileUtils::instance().fullPathForFilename(path);
    int handle = 0;
    if (full.empty()) {
        log("WebAudio: sound %s not found", path.c_str());
    } else {
        handle = webAudioLoad(full.c_str());
    }
    sounds_[path] = handle;
    return handle;
}

void WebAudio::preloadBackgroundMusic(const std::string& path) { soundFor(path); }

void WebAudio::playBackgroundMusic(const std::string& path, bool loop) {
    const int handle = soundFor(path);
    if (!handle) return;
    webAudioPlay(handle, loop ? 1 : 0, 1);
    musicPlaying_ = true;
}

void WebAudio::stopBackgroundMusic() {
    webAudioStopMusic();
    musicPlaying_ = false;
}

void WebAudio::pauseBackgroundMusic() {
    if (!musicPlaying_) return;
    musicPaused_ = true;
    webAudioPauseMusic(1);
}

void WebAudio::resumeBackgroundMusic() {
    if (!musicPaused_) return;
    musicPaused_ = false;
    webAudioPauseMusic(0);
}

bool WebAudio::isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }

void WebAudio::preloadEffect(const std::string& path) { soundFor(path); }

unsigned WebAudio::playEffect(const std::string& path, bool loop) {
    const int handle = soundFor(path);
    if (!handle) return 0;
    webAudioPlay(handle, loop ? 1 : 0, 0);
    return nextEffectId_++;
}

void WebAudio::stopAllEffects() { webAudioStopEffects(); }

}  // namespace engine
