#!/usr/bin/env python3
"""Writes the game's editor layouts (Resources/*.csb) in the engine's JSON layout format.

The layouts are kept as code so that names, sizes and timelines stay consistent from screen to
screen. Run it after a change and commit its output:  python3 tools/layoutgen/layoutgen.py
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "mapgen"))
import levels  # noqa: E402  (the one level count)

W, H = 800, 1280
LEVELS_PER_BLOCK = 20      # level places on one stretch of the map (LevelScene::kLevelsPerBlock)
MAP_BLOCK_HEIGHT = 3840    # design units of one stretch (LevelScene::kBlockHeight)
CX, CY = W / 2, H / 2
WHITE_FONT = "font/white_font.fnt"
GOLD_FONT = "font/gold_font.fnt"
LEVEL_FONT = "font/level_font.fnt"
BLUE_FONT = "font/blue_font.fnt"


# ---- node helpers ------------------------------------------------------------------------------

def node(kind, name="", pos=None, children=None, **props):
    n = {"type": kind}
    if name:
        n["name"] = name
    if pos is not None:
        n["position"] = [round(pos[0], 2), round(pos[1], 2)]
    n.update(props)
    if children:
        n["children"] = children
    return n


def sprite(name, frame, pos, **props):
    return node("sprite", name, pos, frame=frame, **props)


def picture(name, image, pos, **props):
    """A sprite from a plain picture file."""
    return node("sprite", name, pos, image=image, **props)


def image(name, frame, pos, **props):
    return node("image", name, pos, frame=frame, **props)


def button(name, frame, pos, **props):
    return node("button", name, pos, normal={"frame": frame}, **props)


def label(name, text, pos, font=WHITE_FONT, **props):
    return node("bmfont", name, pos, font=font, text=text, **props)


def dialog_panel(children, size=(W, H)):
    """The "Panel_1" container the dialogs keep their widgets in, centred so it pops from the middle."""
    return node("panel", "Panel_1", (CX, CY), anchor=[0.5, 0.5], size=list(size), children=children)


def root(children, size=(W, H)):
    return node("node", "root", None, size=list(size), children=children)


# ---- timeline helpers --------------------------------------------------------------------------

def track(target, prop, keys):
    return {"target": target, "property": prop,
            "keys": [dict({"frame": f, "value": v}, **({"ease": e} if e else {})) for f, v, e in keys]}


def pop_in(target="Panel_1", length=18):
    """A dialog grows from the middle, overshoots a little and settles."""
    return [track(target, "scale", [(0, 0.3, "out"), (12, 1.08, "inOut"), (length, 1.0, None)]),
            track(target, "opacity", [(0, 0, None), (8, 255, None)])]


def pulse(target, first, last, amount=1.06):
    mid = (first + last) // 2
    return [track(target, "scale", [(first, 1.0, "inOut"), (mid, amount, "inOut"), (last, 1.0, None)])]


def bob(target, x, y, first, last, dy=12):
    mid = (first + last) // 2
    return [track(target, "position", [(first, [x, y], "inOut"), (mid, [x, y + dy], "inOut"), (last, [x, y], None)])]


def layout(rootnode, duration=0, tracks=None):
    doc = {"format": "quorvel-layout", "version": 1, "root": rootnode}
    if duration or tracks:
        doc["timeline"] = {"duration": duration, "speed": 1.0, "tracks": tracks or []}
    return doc


# ---- screens -----------------------------------------------------------------------------------

def menu_scene():
    kids = [
        picture("bg", "menu.jpg", (CX, CY), size=[W, H], z=-1),
        sprite("cloud", "menu_cloud.png", (180, 1060)),
        sprite("logo", "menu_logo.png", (CX, 1010)),
        # The row keeps within x 146..654, which the tallest phones (9:19.5) still show of the
        # design width, with the buttons scaled to the screen.
        button("Button_2", "menu_rank.png", (160, 110)),
        button("Button_2_Copy_0", "menu_rate.png", (280, 110)),
        button("Button_6", "menu_more.png", (400, 110)),
        button("Button_2_Copy_1", "menu_sound.png", (520, 110)),
        button("Button_2_Copy", "menu_music.png", (640, 110)),
    ]
    tracks = (bob("logo", CX, 1010, 0, 120, 14)
              + [track("cloud", "position", [(0, [180, 1060], "inOut"), (60, [620, 1080], "inOut"),
                                             (120, [180, 1060], None)])])
    return layout(root(kids), 120, tracks)


def panda_btn():
    panel = node("panel", "Panel_1", (0, 0), size=[W, H], children=[
        sprite("panda", "menu_panda.png", (CX, 560)),
        button("Button_1", "menu_start.png", (CX, 360)),
    ])
    return layout(root([panel]), 60, pulse("Panel_1/Button_1", 0, 60) + bob("Panel_1/panda", CX, 560, 0, 60, 10))


def level_scene():
    # One block of twenty level places, winding up the first 3840 units of the map; the map
    # repeats the block as often as the levels need.
    # The places stand on the road of the backdrop picture (tools/artgen, levelMapBackdrop): the
    # road's x is CX + 180 sin(4 pi y / 1920) at height y, the picture repeating every 1920.
    blocks = -(-levels.LEVEL_COUNT // LEVELS_PER_BLOCK)
    places = []
    for k in range(1, LEVELS_PER_BLOCK + 1):
        y = 220 + (k - 1) * 180
        x = CX + 180 * math.sin(4 * math.pi * y / 1920)
        places.append(node("node", "level_%d" % k, (round(x, 1), y)))
    backdrops = [node("image", "map_%d" % i, (0, i * 1920), image="levelmap.jpg", anchor=[0, 0],
                      size=[W, 1920], z=-1) for i in range(2 * blocks)]
    view = node("scrollview", "ScrollView_1", (0, 0), anchor=[0, 0], size=[W, H],
                innerSize=[W, blocks * MAP_BLOCK_HEIGHT],
                children=backdrops + places)
    # Grass above the map's top edge: the map is scaled to the screen's width, so a screen
    # narrower than the board shows more than its height.
    edge = node("image", "map_edge", (0, H), image="levelmap_edge.jpg", anchor=[0, 0], size=[W, 480], z=-1)
    kids = [
        edge,
        view,
        button("Button_1", "lv_back.png", (90, 90), z=5),
        button("Button_2", "lv_reward.png", (710, 460), z=5),
        button("Button_3", "lv_shop.png", (710, 320), z=5),
        button("Button_4", "lv_spin.png", (710, 180), z=5),
    ]
    return layout(root(kids))


def level_top():
    # The bar is not scaled: everything on it keeps within x 105..695, the part of the design
    # width that the tallest phones (9:19.5) show.
    kids = [
        sprite("top_bg", "lv_top.png", (CX, 1225)),
        sprite("gold_bg", "lv_gold_bg.png", (215, 1225)),
        sprite("gold_icon", "shop_gold.png", (140, 1225)),
        label("BitmapFontLabel_1", "0", (230, 1225), font=GOLD_FONT),
        button("Button_2", "lv_add.png", (318, 1225)),
        sprite("life_bg", "lv_life_bg.png", (465, 1225)),
        sprite("life_icon", "lv_life.png", (400, 1225)),
        label("BitmapFontLabel_2", "5", (445, 1225)),
        sprite("timer_bg", "lv_timer_bg.png", (555, 1225)),
        label("BitmapFontLabel_3", "00:00", (555, 1225)),
        sprite("lv_full", "lv_full.png", (555, 1225), visible=False),
        button("Button_1", "lv_add.png", (652, 1225)),
    ]
    return layout(root(kids))


def target():
    stars = []
    for i, tag in enumerate((37, 38, 39)):
        x = 300 + i * 100
        stars.append(sprite("star_empty_%d" % (i + 1), "sc_star_empty.png", (x, 800)))
        stars.append(sprite("star_%d" % (i + 1), "sc_star.png", (x, 800), tag=tag))
    panel = dialog_panel([
        sprite("panel_bg", "dlg_panel.png", (CX, CY)),
        sprite("title", "title_target.png", (CX, 1000)),
        sprite("lv_label", "lbl_level.png", (330, 900)),
        label("BitmapFontLabel_1", "1", (460, 900), font=LEVEL_FONT),
    ] + stars + [
        sprite("goal_label", "lbl_goal.png", (CX, 710)),
        sprite("star_s", "star_s.png", (300, 640)),
        label("BitmapFontLabel_2", "0", (440, 640)),
        sprite("time", "time.png", (300, 560)),
        label("BitmapFontLabel_3", "00:00", (440, 560)),
        sprite("life_cost", "lv_life.png", (CX, 470), scale=0.6),
        button("Button_1", "btn_play.png", (CX, 370)),
        button("Button_2", "btn_close.png", (670, 990)),
    ])
    return layout(root([panel]), 18, pop_in())


def target_show():
    kids = [
        sprite("ts_bg", "ts_bg.png", (CX, 640)),
        sprite("jewel1", "score_tg.png", (190, 640)),
        label("BitmapFontLabel_2", "0", (320, 640), font=GOLD_FONT),
        sprite("ts_collect", "ts_get.png", (570, 640)),
    ]
    return layout(root(kids))


def play_top():
    # The play scene's pause button takes the top-right corner (x 690..780, y 1190..1280): the
    # clock stands beside it, the row's other texts to its left.
    kids = [
        sprite("top_bg", "play_top.png", (CX, 1210)),
        label("BitmapFontLabel_2", "1", (70, 1225), font=LEVEL_FONT),
        label("BitmapFontLabel_1", "0", (190, 1225), font=GOLD_FONT),
        sprite("star_s", "star_s.png", (285, 1225)),
        label("BitmapFontLabel_3", "0", (375, 1225)),
        sprite("bar_bg", "bar_progress_bg.png", (CX, 1160)),
        node("loadingbar", "LoadingBar_1", (CX, 1160), frame="bar_progress.png", percent=0),
        sprite("bg_target", "bg_target.png", (570, 1225), children=[
            label("BitmapFontLabel_4", "00:00", (120, 32)),
        ]),
        sprite("bg_gold", "bg_gold.png", (680, 1160)),
        label("BitmapFontLabel_18", "0", (700, 1160), font=GOLD_FONT),
    ]
    return layout(root(kids), 60, pulse("star_s", 0, 60, 1.15))


def play_down():
    kids = [
        sprite("down_bg", "play_down.png", (CX, 75)),
        sprite("meter_bg", "bar_meter_bg.png", (CX, 150)),
        node("loadingbar", "LoadingBar_2", (CX, 150), frame="bar_meter.png", percent=0),
        label("BitmapFontLabel_22", "0", (610, 150)),
    ]
    for i, (kind, count) in enumerate((("changecolor", "colorfont"), ("lightning", "lightfont"),
                                       ("fireball", "firefont"))):
        x = 230 + i * 170
        kids.append(sprite("eff_%s2" % kind, "eff_%s2.png" % kind, (x, 70)))
        kids.append(label(count, "*0", (x + 40, 30)))
        # A blank tag: the game draws the power-up's price over it.
        kids.append(sprite("bg_gold_%d" % (i + 1), "price_tag.png", (x, 20)))
    return layout(root(kids))


# A goal row of the revive offer and the fail dialog (the 420-wide picture "fh_6.png" at CX): the
# icon at its left end, the mark at its right end, and between them the progress text, made
# small enough that the longest ("21000/22250", 328 wide in the white font) keeps clear of both.
ROW_ICON_X, ROW_TEXT_X, ROW_MARK_X, ROW_TEXT_SCALE = 232, 410, 585, 0.8


def fuhuo():
    panel = dialog_panel([
        sprite("panel_bg", "dlg_panel.png", (CX, CY)),
        sprite("title", "fh_title.png", (CX, 960)),
        sprite("fh_6", "fh_6.png", (CX, 780)),
        sprite("point", "score_tg.png", (ROW_ICON_X, 780)),
        label("BitmapFontLabel_1", "0/0", (ROW_TEXT_X, 780), scale=ROW_TEXT_SCALE),
        sprite("fh_", "fh_4.png", (ROW_MARK_X, 780)),
        sprite("fh_6_Copy", "fh_6.png", (CX, 690)),
        sprite("time", "time.png", (ROW_ICON_X, 690)),
        label("BitmapFontLabel_2", "0/0", (ROW_TEXT_X, 690), scale=ROW_TEXT_SCALE),
        sprite("fh__Copy", "fh_4.png", (ROW_MARK_X, 690)),
        button("Button_8", "fh_8.png", (CX, 520)),
        button("Button_7", "fh_giveup.png", (CX, 390)),
    ])
    return layout(root([panel]), 18, pop_in())


def leaf():
    kids = [picture("leaf_1", "Map/xiaoye.png", (120, 1100)),
            picture("leaf_2", "Map/shuangye.png", (700, 980)),
            picture("leaf_3", "Map/xiaoye.png", (650, 260), rotation=40)]
    tracks = []
    for i, (name, base) in enumerate((("leaf_1", 0), ("leaf_2", 0), ("leaf_3", 40))):
        tracks.append(track(name, "rotation", [(0, base - 8, "inOut"), (60 + i * 10, base + 8, "inOut"),
                                               (120 + i * 20, base - 8, None)]))
    return layout(root(kids), 160, tracks)


def shan():
    # The root stands at the screen's centre; the flash covers the screen and blinks.
    kids = [sprite("flash", "laser_flash.png", (0, 0), scale=[4.4, 6.8], opacity=0)]
    return layout(root(kids, size=(0, 0)), 20,
                  [track("flash", "opacity", [(0, 0, None), (6, 170, None), (20, 0, None)])])


def lives():
    panel = dialog_panel([
        sprite("panel_bg", "dlg_panel_small.png", (CX, CY)),
        sprite("title", "lives_title.png", (CX, 820)),
        sprite("lives_guang", "lives_guang.png", (CX, 650)),
        sprite("heart", "lives_heart_big.png", (CX, 650)),
        # The game draws the refill price on the button, right of its coin.
        button("Button_1", "lives_buy.png", (CX, 490)),
        # Unscaled: the close button keeps within x 105..695, what a 9:19.5 phone shows.
        button("Button_2", "btn_close.png", (630, 825)),
    ])
    return layout(root([panel]), 18, pop_in())


def shop():
    packs = ["Button_3", "Button_3_Copy", "Button_3_Copy_0", "Button_3_Copy_1"]
    # Pack k's row is where the bought coins start their flight: y = 859 - 114 k.
    rows = [button(name, "shop_pack%d.png" % k, (CX, 859 - 114 * k)) for k, name in enumerate(packs, 1)]
    panel = dialog_panel([
        sprite("panel_bg", "dlg_panel.png", (CX, CY)),
        sprite("shop_title", "shop_title.png", (CX, 950)),
        sprite("shop_coin", "shop_gold.png", (CX, 850)),
    ] + rows + [
        # Unscaled: the close button keeps within x 105..695, what a 9:19.5 phone shows.
        button("Button_2", "btn_close.png", (645, 985))])
    # Frames 0 to 20 bring the shop in; 30 to 150 are its idle loop.
    tracks = pop_in(length=20)
    tracks += pulse("Panel_1/shop_title", 30, 150, 1.05)
    tracks += [track("Panel_1/shop_coin", "rotation", [(30, -10, "inOut"), (90, 10, "inOut"), (150, -10, None)])]
    return layout(root([panel]), 150, tracks)


def pan():
    # The root stands at the visible centre. The wheel turns clockwise once over frames 0 to 40;
    # the pointer at the top then reads prize (frame / 5) + 1.
    kids = [
        # The wheel is a scene of its own: without a backdrop it would spin over black.
        picture("bg", "menu.jpg", (0, 0), size=[W, H], z=-2),
        sprite("spin_stand", "spin_stand.png", (0, -200), z=-1),
        sprite("wheel", "spin_wheel.png", (0, 60)),
        sprite("spin_pointer", "spin_pointer.png", (0, 350)),
        # Everything keeps within x -295..295 and y -533..533 of the centre: what the screens of
        # 9:19.5 and of 3:4 show of the design area around its middle.
        sprite("spin_title", "spin_title.png", (0, 470)),
        sprite("prompt_bg", "spin_prompt_bg.png", (0, -420)),
        node("text", "txt_prompt", (0, -420), text="Free to spin", font=WHITE_FONT, fontSize=30),
        button("btn_spin", "spin_btn.png", (0, -300)),
        button("btn_close", "spin_close.png", (250, 375)),
    ]
    tracks = [track("wheel", "rotation", [(0, 0, None), (40, 360, None)])]
    return layout(root(kids, size=(0, 0)), 40, tracks)


def reward():
    cells = []
    for d in range(1, 28):
        col, row = (d - 1) % 7, (d - 1) // 7
        cells.append(sprite("rw%d" % d, "rw_cell%d.png" % d, (80 + col * 100, 600 - row * 135)))
    board = node("panel", "bg_qiandao", (CX, CY), anchor=[0.5, 0.5], size=[760, 900], frame="dlg_panel.png",
                 children=[sprite("title", "title_reward.png", (380, 840))] + cells + [
                     sprite("rw_panda", "rw_panda.png", (80, 655), z=5),
                     button("Button_2", "btn_close.png", (710, 850), z=6),
                 ])
    return layout(root([board]), 18, pop_in("bg_qiandao"))


def box_show():
    kids = [sprite("box", "rw_box.png", (90, 90)), sprite("goods", "1.png", (90, 96))]
    return layout(root(kids, size=(180, 180)))


def rate():
    kids = [
        sprite("panel_bg", "dlg_panel_small.png", (CX, CY)),
        sprite("title", "title_rate.png", (CX, 800)),
        sprite("stars", "rate_stars.png", (CX, 680)),
        button("Button_1", "btn_rate.png", (280, 520)),
        button("Button_2", "btn_nothanks.png", (520, 520)),
    ]
    return layout(root(kids), 18, pop_in("panel_bg"))


def pause():
    panel = dialog_panel([
        sprite("panel_bg", "dlg_panel.png", (CX, CY)),
        sprite("title", "title_paused.png", (CX, 960)),
        button("resume", "btn_resume.png", (CX, 810)),
        button("retry", "btn_retry.png", (CX, 680)),
        button("quit", "btn_quit.png", (CX, 550)),
        button("sound", "menu_sound.png", (320, 400)),
        button("music", "menu_music.png", (480, 400)),
    ])
    return layout(root([panel]), 18, pop_in())


def end_rows(prefix_target, first_mark):
    return [
        sprite("fh_6", "fh_6.png", (CX, 640)),
        sprite("fh_xj", "score_tg.png", (ROW_ICON_X, 640)),
        label(prefix_target, "0/0", (ROW_TEXT_X, 640), scale=ROW_TEXT_SCALE),
        sprite("fh_4", first_mark, (ROW_MARK_X, 640)),
        sprite("fh_6_Copy", "fh_6.png", (CX, 560)),
        sprite("fh_xj_Copy", "time.png", (ROW_ICON_X, 560)),
        label("timefont", "0/0", (ROW_TEXT_X, 560), scale=ROW_TEXT_SCALE),
        sprite("fh_4_Copy", first_mark, (ROW_MARK_X, 560)),
    ]


def failed():
    panel = dialog_panel([
        sprite("panel_bg", "dlg_panel.png", (CX, CY)),
        sprite("title", "title_failed.png", (CX, 980)),
        sprite("lbl_level", "lbl_level.png", (300, 880)),
        label("levelfont", "1", (470, 880), font=LEVEL_FONT),
        sprite("lbl_score", "lbl_score.png", (300, 800)),
        label("scorefont", "0", (470, 800), font=GOLD_FONT),
        sprite("lbl_best", "lbl_best.png", (300, 730)),
        label("bestfont", "0", (470, 730), font=BLUE_FONT),
    ] + end_rows("targetfont", "fh_4.png") + [
        button("retry", "btn_retry.png", (CX, 420)),
        button("close", "btn_close.png", (670, 990)),
    ])
    return layout(root([panel]), 18, pop_in())


def success():
    jewels, nums = [], []
    for i in range(1, 6):
        # Five columns that keep clear of the panel's border.
        x = CX + (i - 3) * 105
        jewels.append(image("jewel%d" % i, "jewel%d.png" % i, (x, 610)))
        nums.append(label("num%d" % i, "*0", (x, 555)))
    stars = [image("star%d" % i, "sc_star.png", (300 + (i - 1) * 100, 960), visible=False) for i in range(1, 4)]
    empty = [sprite("star_empty_%d" % i, "sc_star_empty.png", (300 + (i - 1) * 100, 960)) for i in range(1, 4)]
    panel = dialog_panel([
        sprite("panel_bg", "dlg_panel.png", (CX, CY)),
        sprite("title", "title_complete.png", (CX, 1060)),
    ] + empty + stars + [
        sprite("lbl_level", "lbl_level.png", (300, 870)),
        label("levelfont", "1", (470, 870), font=LEVEL_FONT),
        sprite("lbl_score", "lbl_score.png", (300, 800)),
        label("scorefont", "0", (470, 800), font=GOLD_FONT),
        sprite("lbl_best", "lbl_best.png", (300, 735)),
        label("bestfont", "0", (470, 735), font=BLUE_FONT),
        sprite("gold_icon", "shop_gold.png", (230, 680)),
        label("goldfont", "0", (330, 680), font=GOLD_FONT),
    ] + jewels + nums + [
        # Two rows of two, all on the panel (below it the play display shows through).
        button("Button_7", "btn_next.png", (260, 465)),
        button("share", "btn_share.png", (540, 465)),
        button("Button_7_Copy", "btn_restart.png", (260, 360)),
        button("Button_7_Copy_0", "btn_menu.png", (540, 360)),
    ])
    return layout(root([panel]), 18, pop_in())


def show_goods():
    kids = [sprite("shine", "lives_guang.png", (0, 0), opacity=200), sprite("goods", "1.png", (0, 0))]
    tracks = [track("goods", "scale", [(0, 0.2, "out"), (15, 1.3, "inOut"), (24, 1.0, None)]),
              track("shine", "rotation", [(0, 0, None), (60, 90, None)]),
              track("shine", "opacity", [(0, 0, None), (12, 200, None)])]
    return layout(root(kids, size=(0, 0)), 60, tracks)


LAYOUTS = {
    "MenuScene.csb": menu_scene, "PandaBtn.csb": panda_btn, "LevelScene.csb": level_scene,
    "LevelTop.csb": level_top, "Target.csb": target, "TargetShow.csb": target_show,
    "PlayTop.csb": play_top, "PlayDown.csb": play_down, "Fuhuo.csb": fuhuo, "Leaf.csb": leaf,
    "Shan.csb": shan, "Lives.csb": lives, "Shop.csb": shop, "pan.csb": pan, "Reward.csb": reward,
    "BoxShow.csb": box_show, "Rate.csb": rate, "Pause.csb": pause, "Failed.csb": failed,
    "Success.csb": success, "showgoods.csb": show_goods,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "Resources")
    for name, build in sorted(LAYOUTS.items()):
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            json.dump(build(), f, indent=1, ensure_ascii=False)
            f.write("\n")
    print("wrote %d layouts to %s" % (len(LAYOUTS), os.path.normpath(out)))


if __name__ == "__main__":
    main()
