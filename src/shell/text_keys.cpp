#include "shell/text_keys.h"

#include <array>

namespace glorp {
namespace {

constexpr std::array kKeys = std::to_array<TextKey>({
    // Splash and title.
    {"warning", 0},
    {"seizurewarn", 1},  // {a}: a line break
    {"titlemenu_play", 0},
    {"titlemenu_tutorial", 0},
    {"titlemenu_settings", 0},
    {"titlemenu_quit", 0},
    {"btn_credits", 0},
    {"new_feature", 0},
    {"credit_main", 1},  // the credits take a line break for {a}
    {"credit_steampageart", 1},
    {"credit_demotranslation", 1},
    {"credit_other", 1},

    // Settings pages.
    {"setting_sfx", 0},
    {"setting_music", 0},
    {"pausebtn_advanced", 0},
    {"pausebtn_keybinds", 0},
    {"btn_goback", 0},
    {"btn_deletesave", 0},
    {"btn_deletesavedirection", 0},
    {"advsettings_bganim", 0},
    {"advsettings_itemsfx", 0},
    {"advsettings_particles", 1},  // {a}: the level's name
    {"partlvl_minimal", 0},
    {"partlvl_few", 0},
    {"partlvl_reduced", 0},
    {"partlvl_most", 0},
    {"partlvl_all", 0},
    {"gameversion", 1},  // {a}: the version text

    // Key bindings.
    {"keybind_aim", 0},
    {"keybind_launch", 0},
    {"keybind_pause", 0},
    {"keybind_fullscreen", 0},
    {"keybind_sellitem", 0},
    {"keybind_pressbutton", 0},
    {"keybind_quickrestart", 0},
    {"keybind_set", 0},

    // Run.
    {"abortround_btn", 0},
    {"zone_info", 1},  // {a}: the zone number
    {"zone_info_endless", 0},
    {"zone_name1", 0},
    {"zone_name2", 0},
    {"zone_name3", 0},
    {"zone_name4", 0},
    {"zone_name5", 0},
    {"zone_promptdirection", 0},
    {"last_shot", 0},

    // Items: what the records of the last purchase and perk show before there is one.
    {"tribagel_no_item", 0},
    {"donut_no_perk", 0},
    // The description panel's notes ({a} a line break) and the shop's direction.
    {"altdesc_corrupted", 1},
    {"altdesc_evil", 1},
    {"shopdirection1", 0},
    // {a} a line break, then the run's numbers in the order the screen gives them.
    {"showstats_win", 7},
    {"showstats_lose", 8},
    // The reaction banner's words, from one restock to thousands.
    {"react_1", 0},
    {"react_2", 0},
    {"react_3", 0},
    {"react_4", 0},
    {"react_5", 0},
    {"react_6", 0},
    {"react_7", 0},
    {"react_8", 0},
    {"react_9", 0},
    {"react_10", 0},
    {"react_restocks", 0},

    // The HUD.
    {"roundinfo", 1},       // {a}: the round number
    {"gmbtn_seed", 0},
    {"startdirection", 2},  // {a}: how to aim, {b}: how to launch
    {"touchAndDrag", 0},
    {"releaseTouch", 0},

    // Venues.
    {"lootdirections", 0},
    {"tapAndHoldToTakePerk", 0},
    {"perkwarning", 0},
    {"btn_skiploot_part1", 0},
    {"btn_skiploot_part2", 1},  // {a}: the coins a skip gives
    // The claw machine and its prizes.
    {"capsule_name0", 0},
    {"capsule_name1", 0},
    {"capsule_name2", 0},
    {"capsule_name3", 0},
    {"capsule_desc0", 1},
    {"capsule_desc1", 1},
    {"capsule_desc2", 5},
    {"capsule_desc3", 2},
    {"play_clawmachine_toopoor", 1},
    {"play_clawmachine_enabled", 1},
    {"clawGameInstruction_mobile", 1},
    {"clawmachine_exit", 0},
    {"clawmachine_play2win", 1},
    {"capsule_desc_part", 0},
    {"capsule_reward_part", 2},
    {"capsule_reward_Cap0", 0},
    {"capsule_reward_Cap1", 0},
    {"capsule_reward_Cap2_Option1", 1},
    {"capsule_reward_Cap2_Option2", 1},
    {"capsule_reward_Cap2_Option3", 1},
    {"capsule_reward_Cap2_Option4", 1},
    {"capsule_reward_Cap2_Option5", 1},
    {"capsule_reward_Cap2_Option6", 1},
    {"capsule_reward_Cap3", 1},
    {"capsule_open_directions", 0},
    {"capsule_item_directions", 0},
    {"capsule_itemselltip", 1},
    {"capsule_other_directions", 0},
    {"reward_skipbutton", 0},
    {"btn_done", 0},
    // Selling an owned item.
    {"btn_sell", 0},
    // The shop's screen.
    {"free", 0},
    {"rareitemodds", 1},  // {a}: the rare odds as a whole percent
    {"shop_label_items", 0},
    {"shop_label_slots", 0},
    {"shop_label_cafe", 0},
    {"btn_reroll", 0},
    {"btn_reroll_ext", 1},  // {a}: the rerolls left
    {"btn_gainslot", 0},
    {"soldout", 0},
    // The black-market door and the market.
    {"bmdoorprompt", 0},
    {"bmdoor_usekey", 0},
    {"bmdoor_skip", 0},
    {"pickone", 1},  // {a}: a line break

    // Floating notes over the board.
    {"maximum_peg", 0},
    {"peg_copied", 0},
    {"peg_smacked", 0},
    {"peg_popped", 0},
    {"pass_goal", 0},
    {"clayball_hitwall", 0},
    {"minds_eye_on", 0},
    {"minds_eye_off", 0},
    {"counter_pegpop", 0},
    {"counter_pegdouble", 0},
    {"counter_peghalve", 0},
    {"counter_pegfullpops", 0},
    {"counter_glorpdeaths", 0},
    {"counter_wallhit", 0},
    {"counter_bounces", 0},
    {"counter_summons", 0},
    {"target_bullseye", 0},
    {"foodupgrade", 0},
    {"permanentfoodupgrade", 0},


    // Title buttons, refusals and the menu rooms still to come.
    {"titlemenu_continue", 0},
    {"titlemenu_warehouse", 0},

    // The refusal popup's messages ({a} a line break).
    {"shoperror1", 2},  // {b}: the sell key's name
    {"shoperror4", 0},
    {"shoperror6", 1},
    {"shoperror7", 1},
    {"shoperror8", 1},
    {"shoperror9", 1},
    {"shoperror10", 1},
    {"shoperror11", 1},
    {"shoperror12", 1},
    {"saveExistsWhenPressingTutorialError", 1},

    {"notice_save_failed", 0},
    {"notice_save_restored", 0},
    {"notice_save_damaged", 0},
    {"notice_backup_failed", 0},
    {"menuroom_gamemode", 0},
    {"menuroom_warehouse", 0},
    {"menuroom_back", 1},  // {a}: the back key's name
    // The first-run lesson.
    {"tut1", 0},
    {"tut2", 0},
    {"tut3", 0},
    {"tut4", 0},
    {"tut5", 0},
    {"tut6", 0},
    {"tut7", 0},
    {"tut8", 2},  // {a}: the aim binding, {b}: the launch binding
    {"tut9", 0},
    {"tut10", 0},
    {"tut11", 0},
    {"tut12", 0},
    {"tut13", 0},
    {"tut14", 0},
    {"tut15", 0},
    {"tut16", 0},
    {"tut17", 0},
    {"tut18", 0},
    {"tut19", 3},  // {a}: a line break, {b}: aim, {c}: launch
    {"tut20", 0},
    {"tut21", 0},
    {"tut22", 0},
    {"tut23", 0},
    {"tut24", 2},  // {a}: aim, {b}: launch
    {"tut25", 0},
    {"tut26", 0},
    {"tut27", 0},
    {"tut28", 0},
    {"tut29", 0},
    {"tut30", 0},
    {"tut31", 0},
    {"tut32", 1},  // {a}: a double quote
    {"tut33", 1},  // {a}: a double quote
    {"tutdir", 0},
    {"skiptut", 0},
    {"menuroom_challenges", 0},
    {"menuroom_challenges_standin", 0},
    // The mode screen.
    {"gmbtn_modeclassic", 1},  // {a}: a line break
    {"gmbtn_modecustom", 1},
    {"gmbtn_challenges", 0},
    {"gmbtn_next", 0},
    {"gmbtn_locked", 0},
    {"classicmode_description", 1},
    {"titlemenu_tagline", 0},

    // The batch banner's score words and the pause menu's own buttons.
    {"exceptional_1", 0},
    {"exceptional_2", 0},
    {"exceptional_3", 0},
    {"pausebtn_btg", 0},
    {"pausemenu_seed", 0},
    {"pausemenu_challenge", 0},
    {"pausemenu_seedcustom", 0},
    {"pmbtn_restart", 0},
    {"pausebtn_savequit", 0},
    {"pausemenuerror1", 1},
    {"gameend_skip", 1},
    {"highscore", 2},
    {"nohighscore", 3},
    {"highscore_challenge", 2},
    {"nohighscore_challenge", 3},
    {"newgame", 1},
    {"mainmenu", 1},
    {"endlessmode", 1},  // {a}: a line break
    {"prestigemode", 0},
    {"prestige_indicator", 2},  // {a}: a line break, {b}: the level
    {"endgame_btn", 0},
    {"gameover_title", 0},
    {"victory_title", 0},
    {"pmbtn_settings", 0},

    // Perks: names, descriptions ({a}: a line break, then the row's fills) and the note
    // under a perk that switches an item off.
    {"perk_name0", 0},
    {"perk_name1", 0},
    {"perk_name2", 0},
    {"perk_name3", 0},
    {"perk_name4", 0},
    {"perk_name5", 0},
    {"perk_name6", 0},
    {"perk_name7", 0},
    {"perk_name8", 0},
    {"perk_name9", 0},
    {"perk_name10", 0},
    {"perk_name11", 0},
    {"perk_name12", 0},
    {"perk_name13", 0},
    {"perk_name14", 0},
    {"perk_name15", 0},
    {"perk_name16", 0},
    {"perk_name17", 0},
    {"perk_name18", 0},
    {"perk_name19", 0},
    {"perk_name20", 0},
    {"perk_name21", 0},
    {"perk_name22", 0},
    {"perk_name23", 0},
    {"perk_name24", 0},
    {"perk_name25", 0},
    {"perk_name26", 0},
    {"perk_name27", 0},
    {"perk_name28", 0},
    {"perk_name29", 0},
    {"perk_name30", 0},
    {"perk_name31", 0},
    {"perk_name32", 0},
    {"perk_desc0", 0},
    {"perk_desc1", 2},
    {"perk_desc2", 2},
    {"perk_desc3", 3},
    {"perk_desc4", 2},
    {"perk_desc5", 2},
    {"perk_desc6", 1},
    {"perk_desc7", 1},
    {"perk_desc8", 1},
    {"perk_desc9", 2},
    {"perk_desc10", 2},
    {"perk_desc11", 1},
    {"perk_desc12", 3},
    {"perk_desc13", 3},
    {"perk_desc14", 3},
    {"perk_desc15", 2},
    {"perk_desc16", 3},
    {"perk_desc17", 3},
    {"perk_desc18", 2},
    {"perk_desc19", 2},
    {"perk_desc20", 2},
    {"perk_desc21", 2},
    {"perk_desc22", 1},
    {"perk_desc23", 2},
    {"perk_desc24", 2},
    {"perk_desc25", 2},
    {"perk_desc26", 1},
    {"perk_desc27", 2},
    {"perk_desc28", 4},
    {"perk_desc29", 4},
    {"perk_desc30", 3},
    {"perk_desc31", 3},
    {"perk_desc32", 2},
    {"altdesc_disable", 1},
    // Special and boss events.
    {"specialevent_name1", 0},
    {"specialevent_name2", 0},
    {"specialevent_name3", 0},
    {"specialevent_name4", 0},
    {"specialevent_name5", 0},
    {"specialevent_name6", 0},
    {"specialevent_name7", 0},
    {"specialevent_name8", 0},
    {"specialevent_name9", 0},
    {"specialevent_name10", 0},
    {"specialevent_name11", 0},
    {"specialevent_name12", 0},
    {"bossevent_name1", 0},
    {"bossevent_name2", 0},
    {"bossevent_name3", 0},
    {"bossevent_name4", 0},
    {"bossevent_name5", 0},
    {"bossevent_name6", 0},
    {"bossevent_name7", 0},
    {"bossevent_name8", 0},
    {"finalbossevent_name1", 0},
    {"finalbossevent_name2", 0},
    {"finalbossevent_name3", 0},
    {"finalboss_desc1", 0},
    {"finalboss_desc2", 1},  // {a}: the share taken
    {"finalboss_desc3", 0},
    {"btn_click", 0},
    {"hoverdirection", 1},  // {a}: a line break
    {"hoverdirection_finalboss", 0},
    {"console_event_started", 1},  // {a}: the event's id
    {"console_event_notnumber", 0},
    {"console_event_unknown", 1},  // {a}: the id typed
    // The cafe.
    {"noodle_invalid", 0},
    {"cafe_door", 0},
    {"cafe_directions", 0},
    {"food_eat_confirm1_outcome1", 0},
    {"food_eat_confirm1_outcome2", 0},
    {"food_eat_confirm2_single", 0},
    {"food_eat_confirm2_plural", 1},  // {a}: the coins
    {"food_eat_confirm3", 0},
    {"food_eat_confirm3_invalid", 0},
    {"food_eat_confirm3_invalid2", 0},
    {"food_eat_confirm3_invalid2_plural", 0},
    {"food_eat_confirm3_upgraded_single", 0},
    {"food_eat_confirm3_upgraded_plural", 0},
    {"food_eat_confirm4", 0},
    {"food_eat_confirm4_upgraded", 0},
    {"food_eat_confirm5", 0},
    {"food_eat_confirm6", 1},  // {a}: a double quote
    {"food_eat_confirm6_upgraded", 1},  // {a}: a double quote
    {"food_eat_confirm7", 0},
    {"food_eat_confirm7_upgraded", 1},  // {a}: the rerolls
    {"food_eat_confirm8", 2},  // {a}: the perk's name, {b}: a double quote
    {"food_eat_confirm8_invalid", 0},
    {"food_eat_confirm8_upgraded", 2},  // {a}: the perk's name, {b}: a double quote
    {"food_eat_confirm9_single", 0},
    {"food_eat_confirm9_plural", 1},  // {a}: the coins
    {"food_eat_confirm9_bonus", 2},  // {a}: the coins, {b}: the bonus coins
    {"food_eat_confirm10", 0},
    {"food_eat_confirm10_invalid", 0},
    {"food_eat_confirm11", 0},
    {"food_eat_confirm11_upgraded", 0},
    {"food_eat_confirm12_valid", 0},
    {"food_eat_confirm12_invalid", 0},
    {"food_eat_confirm13", 0},
    {"food_eat_confirm14", 1},  // {a}: a double quote
    {"food_eat_confirm14_upgraded", 1},  // {a}: a double quote
    {"food_eat_confirm15", 1},  // {a}: a double quote
    {"food_eat_confirm16", 0},
    {"food_eat_confirm16_upgraded", 0},
    {"food_eat_confirm16_upgraded_invalid", 0},
    {"food_eat_confirm17", 0},
    {"food_eat_confirm18", 0},
    {"food_eat_confirm18_invalid", 0},
    {"food_eat_confirm18_upgraded", 0},
    {"food_eat_confirm19", 0},

    // The supervisor screen.
    {"txt_supervisor", 0},
    {"txt_nametag", 0},
    {"supervisor_highscore", 1},  // {a}: the best score
    {"supervisor_wins", 0},
    {"unlock_supervisor_button", 0},
    {"svbtn_go", 0},
    {"supervisorname_zaru", 0},
    {"supervisorname_octopus", 0},
    {"supervisorname_tonyjr", 0},
    {"supervisorname_goblin", 0},
    {"supervisorname_mutant", 0},
    {"supervisorname_glass", 0},
    {"supervisorname_hunter", 0},
    {"supervisorname_balogna", 0},
    {"supervisorname_criminal", 0},
    {"supervisorname_ceo", 0},
    {"supervisorname_immortal", 0},
    {"supervisorname_dwarf", 0},
    // {a}: a line break; {b}: the number or the quote the description takes.
    {"supervisordesc_zaru", 1},
    {"supervisordesc_octopus", 1},
    {"supervisordesc_tonyjr", 2},
    {"supervisordesc_goblin", 2},
    {"supervisordesc_mutant", 2},
    {"supervisordesc_glass", 2},
    {"supervisordesc_hunter", 2},
    {"supervisordesc_balogna", 1},
    {"supervisordesc_criminal", 1},
    {"supervisordesc_ceo", 2},
    {"supervisordesc_immortal", 1},
    {"supervisordesc_dwarf", 2},
});

}  // namespace

std::span<const TextKey> TextKeys() { return kKeys; }

}  // namespace glorp
