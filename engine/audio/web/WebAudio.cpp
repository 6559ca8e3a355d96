#include "engine/audio/web/WebAudio.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// clang-format off
// The page's side: the decoded sounds by handle, the music and the playing effects, and one
// AudioContext made at the player's first touch or key. Browsers start no audio before one, and
// making the context (some 50 ms) and decoding the sounds would only slow the page's start.
EM_JS(void, webAudioOpen, (), {
    if (Module.quorvelAudio) return;
    const Ctx = window.AudioContext || window.webkitAudioContext;
    const a = {ctx: null, sounds: [null], music: null, musicHandle: 0, musicLoop: true, musicPaused: false,
               effects: new Set()};
    Module.quorvelAudio = a;
    if (!Ctx) return;
    a.decode = function (sound) {
        if (sound.asked || sound.failed) return;
        sound.asked = true;
        var bytes;
        try { bytes = FS.readFile(sound.path); } catch (e) { sound.failed = true; return; }
        const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        a.ctx.decodeAudioData(copy, function (buffer) {
            sound.buffer = buffer;
            sound.waiting.forEach(function (start) { start(); });
            sound.waiting = [];
        }, function () {
            sound.failed = true;
            console.log('WebAudio: the browser cannot decode ' + sound.path);
        });
    };
    const wake = function () {
        if (!a.ctx) {
            a.ctx = new Ctx();
            a.sounds.forEach(function (sound) { if (sound) a.decode(sound); });
            if (a.musicHandle) a.startMusic(a.musicHandle, a.musicLoop);
        }
        if (a.ctx.state === 'suspended' && !a.musicPaused) a.ctx.resume();
    };
    ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
        window.addEventListener(type, wake, {capture: true});
    });
    a.source = function (sound, loop) {
        const source = a.ctx.createBufferSource();
        source.buffer = sound.buffer;
        source.loop = !!loop;
        source.connect(a.ctx.destination);
        source.start();
        return source;
    };
    // The music starts when its sound is decoded, unless it was stopped or replaced meanwhile.
    a.startMusic = function (handle, loop) {
        const sound = a.sounds[handle];
        if (!sound || sound.failed) return;
        const start = function () {
            if (a.musicHandle !== handle || a.music) return;
            a.music = a.source(sound, loop);
        };
        if (sound.buffer) start(); else sound.waiting.push(start);
    };
});

EM_JS(int, webAudioLoad, (const char* pathText), {
    const a = Module.quorvelAudio;
    const sound = {path: UTF8ToString(pathText), buffer: null, asked: false, failed: false, waiting: []};
    a.sounds.push(sound);
    if (a.ctx) a.decode(sound);
    return a.sounds.length - 1;
});

// Music is remembered until the context can play it; an effect with no context yet is silent,
// as it would be in a suspended one.
EM_JS(void, webAudioPlay, (int handle, int loop, int music), {
    const a = Module.quorvelAudio;
    if (music) {
        if (a.music) { a.music.stop(); a.music = null; }
        a.musicHandle = handle;
        a.musicLoop = !!loop;
        if (a.ctx) a.startMusic(handle, loop);
        return;
    }
    const sound = a.sounds[handle];
    if (!a.ctx || !sound || !sound.buffer) return;
    const source = a.source(sound, loop);
    a.effects.add(source);
    source.onended = function () { a.effects.delete(source); };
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
