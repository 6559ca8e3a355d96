/*
 * Builds the lists of art files and sprite frame names, and finds the level, theme and path break
 * that belong to a map number. Helpers in the unnamed namespace assemble the longer lists from
 * fixed names and numbered runs, and each public table function builds its list on the first call
 * and returns the same constant object afterwards. The sheet list takes in the armature table and
 * the picture list takes in the particle textures, so an entry added to either shows up in both
 * places. The map queries first turn the map number into a level index, then read the level data.
 */
#include "FrameTable.h"

#include "level/LevelTables.h"

namespace artgen {

namespace {

// Both ends are included and the numbers are not padded: "ball1_" with 1 to 21 gives "ball1_1.png"
// up to "ball1_21.png". The result is empty when from is greater than to.
std::vector<std::string> numbered(const std::string& prefix, int from, int to, const std::string& suffix) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Five colours of 21 frames and three extras make 108 names.
std::vector<std::string> ballFrames() {
    std::vector<std::string> f;
    for (int colour = 1; colour <= 5; ++colour)
        append(f, numbered("ball" + std::to_string(colour) + "_", 1, 21, ".png"));
    append(f, {"balltail.png", "ball_shadow.png", "tail_shadow.png"});
    return f;
}

std::vector<std::string> changeFrames() {
    std::vector<std::string> f;
    for (int colour = 1; colour <= 5; ++colour)
        append(f, numbered("change_" + std::to_string(colour) + "_", 1, 4, ".png"));
    return f;
}

std::vector<SheetDef> makeSheets() {
    std::vector<SheetDef> s;
    s.push_back(
        {"menu",
         {"menu_logo.png", "menu_start.png", "menu_panda.png", "menu_rank.png", "menu_rate.png", "menu_more.png",
          "menu_sound.png", "sound_off.png", "menu_music.png", "music_off.png", "menu_cloud.png"}});
    s.push_back({"ball", ballFrames()});
    {
        // Put together in a local because the list mixes fixed names with numbered runs. push_back
        // copies it, so anything appended after that call would not reach the table.
        SheetDef level{"level", {"level_off.png"}};
        append(level.frames, numbered("level_", 1, 4, ".png"));
        append(level.frames,
               {"level_star1.png", "level_star2.png", "lv_back.png", "lv_reward.png", "lv_shop.png", "lv_spin.png",
                "lv_top.png", "lv_gold_bg.png", "lv_life_bg.png", "lv_add.png", "lv_timer_bg.png"});
        s.push_back(level);
    }
    {
        SheetDef pic{"pic", numbered("jewel", 1, 5, ".png")};
        append(pic.frames, numbered("", 1, 13, ".png"));
        append(pic.frames, {"combo.png", "sc_star.png", "sc_star_empty.png"});
        s.push_back(pic);
    }
    {
        SheetDef electric{"electric", numbered("electric", 1, 7, ".png")};
        append(electric.frames, numbered("light", 1, 4, ".png"));
        s.push_back(electric);
    }
    s.push_back({"changecolor", changeFrames()});
    s.push_back(
        {"fuhuo",
         {"fh_.png", "fh_4.png", "fh_6.png", "fh_xj.png", "fh_7.png", "fh_8.png", "fh_giveup.png", "fh_title.png"}});
    s.push_back({"spin",
                 {"spin_wheel.png", "spin_pointer.png", "spin_btn.png", "spin_close.png", "spin_title.png",
                  "spin_prompt_bg.png", "spin_stand.png"}});
    {
        SheetDef shop{"shop", {"shop_gold.png", "shop_title.png", "shop_buy.png"}};
        append(shop.frames, numbered("shop_pack", 1, 4, ".png"));
        s.push_back(shop);
    }
    s.push_back(
        {"lives",
         {"lv_life.png", "lv_full.png", "lives_guang.png", "lives_heart_big.png", "lives_buy.png", "lives_title.png"}});
    {
        SheetDef res{
            "resourse",
            {"dlg_panel.png",    "dlg_panel_small.png", "btn_play.png",     "btn_shop.png",     "btn_buy.png",
             "btn_spin.png",     "btn_next.png",        "btn_retry.png",    "btn_menu.png",     "btn_resume.png",
             "btn_restart.png",  "btn_quit.png",        "btn_share.png",    "btn_rate.png",     "btn_nothanks.png",
             "btn_ok.png",       "btn_collect.png",     "btn_back.png",     "btn_close.png",    "title_complete.png",
             "title_failed.png", "title_paused.png",    "title_target.png", "title_reward.png", "title_rate.png",
             "lbl_score.png",    "lbl_best.png",        "lbl_level.png",    "lbl_goal.png",     "lbl_time.png",
             "rate_stars.png",   "rw_star2.png",        "rw_panda.png",     "rw_box.png"}};
        // 34 fixed names and 27 cells make 61 frames.
        append(res.frames, numbered("rw_cell", 1, 27, ".png"));
        s.push_back(res);
    }
    s.push_back({"play",
                 {"play_pause.png",
                  "eff_changecolor.png",
                  "eff_lightning.png",
                  "eff_fireball.png",
                  "eff_changecolor2.png",
                  "eff_lightning2.png",
                  "eff_fireball2.png",
                  "laser0.png",
                  "laser.png",
                  "lizi.png",
                  "laser_flash.png",
                  "play_top.png",
                  "play_down.png",
                  "bg_target.png",
                  "bg_gold.png",
                  "price_tag.png",
                  "star_s.png",
                  "bar_progress.png",
                  "bar_progress_bg.png",
                  "bar_meter.png",
                  "bar_meter_bg.png",
                  "ts_bg.png",
                  "score_tg.png",
                  "time.png",
                  "ts_get.png",
                  "ts_collect.png",
                  "ts_survive.png"}});
    // Each armature gets a sheet whose frames follow its animations in order. For shooter2 that is
    // 8 idle and 6 aim frames, 14 in all, from "shooter2_idle_1.png" to "shooter2_aim_6.png".
    for (const auto& armature : armatureTable()) {
        SheetDef sheet{armature.sheet, {}};
        for (const auto& anim : armature.animations)
            for (int k = 1; k <= anim.frameCount; ++k) sheet.frames.push_back(armatureFrameName(armature, anim, k));
        s.push_back(sheet);
    }
    return s;
}

std::vector<std::string> makePictures() {
    std::vector<std::string> p = {"menu.jpg", "loading_text.png", "lv_panda.png", "gogogo.png",   "fireball.png",
                                  "shou.png", "box.png",          "lizi.png",     "levelmap.jpg", "levelmap_edge.jpg"};
    append(p, numbered("Map/bg", 1, 4, ".jpg"));
    append(p, numbered("Map/layer", 1, 4, ".png"));
    append(p, numbered("Map/hole", 1, 4, ".png"));
    append(p, {"Map/battery.png", "Map/shuangye.png", "Map/xiaoye.png", "Map/da.png", "Map/xiaoshitou.png",
               "Map/cao.png", "Map/yun.png"});
    // One path picture per level, so this run follows the size of the level catalogue without an
    // edit here.
    append(p, numbered("Map/way", 1, kLevelCount, ".png"));
    append(p, particleTextureTable());
    p.push_back("icon/quorvel.png");                              // the window's and the desktop entry's icon
    append(p, {"icon/quorvel-192.png", "icon/quorvel-512.png"});  // the installed web app's
    return p;
}

std::vector<std::string> makeParticles() {
    std::vector<std::string> p = numbered("zhahu", 1, 6, ".plist");
    append(p, {"bomb.plist", "pseffect.plist", "end.plist"});
    return p;
}

}  // namespace

std::string armatureFrameName(const ArmatureDef& armature, const AnimationDef& animation, int k) {
    return armature.name + "_" + animation.name + "_" + std::to_string(k) + ".png";
}

// The values after each animation name are frame count, frames per second and loop flag: "aim" has
// 6 frames at 12 per second, half a second a round. A new animation or a changed frame count also
// changes the sheet list.
const std::vector<ArmatureDef>& armatureTable() {
    static const std::vector<ArmatureDef> table = {
        {"anima/shooter2.ExportJson", "shooter2", "anima/shooter2", {{"idle", 8, 8, true}, {"aim", 6, 12, true}}},
        {"anima/PandaAnima.ExportJson",
         "PandaAnima",
         "anima/PandaAnima",
         {{"idle", 8, 8, true}, {"win", 8, 10, true}, {"loss", 8, 8, true}, {"map", 8, 8, true}}},
    };
    return table;
}

// The language runs a local static's initialiser once, even with several threads, so the reference
// stays good while the program runs. makeSheets calls armatureTable, which must not call back here
// while this table is being built.
const std::vector<SheetDef>& sheetTable() {
    static const std::vector<SheetDef> table = makeSheets();
    return table;
}

const std::vector<std::string>& pictureTable() {
    static const std::vector<std::string> table = makePictures();
    return table;
}

// writeFonts compares this list with its styles by position, so a font added or moved here needs
// the same change in fontStyles.
const std::vector<std::string>& fontTable() {
    static const std::vector<std::string> table = {"font/white_font.fnt", "font/level_font.fnt", "font/gold_font.fnt",
                                                   "font/blue_font.fnt"};
    return table;
}

const std::vector<std::string>& particleTable() {
    static const std::vector<std::string> table = makeParticles();
    return table;
}

const std::vector<std::string>& particleTextureTable() {
    static const std::vector<std::string> table = {"particle_dot.png", "particle_star.png", "particle_smoke.png"};
    return table;
}

// There is no range check: i must lie between 0 and kLevelCount - 1.
int mapOfLevel(int i) { return LevelCatalogue::kMapNumbers[i]; }

// A linear search from level 0, so if two levels shared a map the lower index would be returned.
int levelOfMap(int mapNumber) {
    for (int i = 0; i < LevelCatalogue::kLevelCount; ++i)
        if (mapOfLevel(i) == mapNumber) return i;
    return -1;
}

// The -1 for an unused map must not reach LevelTables::theme, so that case is answered here.
int themeOfMap(int mapNumber) {
    const int level = levelOfMap(mapNumber);
    return level < 0 ? 1 : LevelTables::theme(level);
}

// -1 covers two cases: a map that no level uses, and a level marked kNoPathBreak. The level test
// must come first, since a level of -1 would index before the start of kPathBreaks.
int breakSegmentOfMap(int mapNumber) {
    const int level = levelOfMap(mapNumber);
    if (level < 0 || LevelCatalogue::kPathBreaks[level] == LevelCatalogue::kNoPathBreak) return -1;
    return LevelCatalogue::kPathBreaks[level];
}

}  // namespace artgen
