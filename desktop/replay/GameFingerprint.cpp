/*
 * Boils the game's state down to one JSON line that two runs can compare. The balls and the stored
 * entries are hashed separately, then both results go into a final hash with the frame, level,
 * ball count, score and gold. Comparing the parts shows which of them differs when the
 * fingerprints do. The frame counts too, so equal states at different frames give different
 * fingerprints.
 */
#include "GameFingerprint.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "play/PlayScene.h"
#include "state/StoreKeys.h"
#include "state/StoredState.h"

using namespace engine;

namespace {

// FNV-1a, 64 bits.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, std::size_t n) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    // Takes the low byte first by shifting, so the hash does not depend on the machine's byte
    // order.
    void number(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            const unsigned char b = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
            bytes(&b, 1);
        }
    }
    // The length goes in first to keep neighbouring texts apart: "ab", "c" and "a", "bc" hash
    // differently.
    void text(const std::string& s) {
        number(static_cast<int64_t>(s.size()));
        bytes(s.data(), s.size());
    }
    std::string hex() const {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
        return buf;
    }
};

}  // namespace

std::string GameFingerprint::now() {
    Hash chain, store, all;
    int level = 0, balls = 0, score = 0;
    if (PlayScene* play = PlayScene::inPlay()) {
        // Counted from 1, leaving 0 to mean that no level is in play.
        level = play->view().board.levelIndex + 1;
        score = play->getScore();
        for (const auto& ball : play->getBalls()) {
            chain.number(ball->getPos());
            chain.number(ball->getBallColor());
            ++balls;
        }
    }
    const auto entries = SettingsStore::instance().entries();
    // The hash depends on order: the same entries listed in another order give another store hash.
    for (const auto& e : entries) {
        store.text(e.key);
        store.text(e.type);
        store.text(e.value);
    }
    const int gold = StoredState::get(StoreKeys::goldNum);
    const unsigned long long frame = Director::instance().getTotalFrames();
    // Adding, dropping or reordering a value here changes every fingerprint, so lines from before
    // and after no longer compare.
    for (int64_t v : {static_cast<int64_t>(frame), static_cast<int64_t>(level), static_cast<int64_t>(balls),
                      static_cast<int64_t>(score), static_cast<int64_t>(gold)})
        all.number(v);
    all.text(chain.hex());
    all.text(store.hex());
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "{\"fingerprint\":\"%s\",\"frame\":%llu,\"level\":%d,\"balls\":%d,\"chain\":\"%s\",\"score\":%d,"
                  "\"gold\":%d,\"store\":\"%s\",\"store_values\":%zu}",
                  all.hex().c_str(), frame, level, balls, chain.hex().c_str(), score, gold, store.hex().c_str(),
                  entries.size());
    return buf;
}
