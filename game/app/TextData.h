// TextData: every player-facing text that the code itself supplies (the layout texts
// of the screens are authored with the screens). These are the game's vocabulary and
// are shown exactly as written here, spelling included.
//
// What must stay true: the arrays indexed by an enum or an Id have one entry per value
// (CARD_* by CardType, BOOSTER_DES by BoosterType, QUEST_DES by QuestType, SHIP_* and
// TINY_* by part Id 0 to 5, POWERCORE_* by Id 0 to 3, VIP_BENEFIT* by VIP tier 0 to 6).
// {0}, {1}, {2} are filled by FormatUtil::Format; <color=#RRGGBB>…</color> marks
// coloured spans of rich-text labels.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// A forward declaration is enough because this header only names Part by reference; its Type and
// Id are read in the .cpp, which includes the full definition.
struct Part;

struct TextData {
    using Text = std::string_view;

    // -- Names and descriptions ------------------------------------------------
    static constexpr std::array<Text, 3> MODE_GAME = {"NORMAL", "HARD", "HELL"};
    // Shares its index with CARD_DES: entry 2 is GOLD POWER here and the gold drop text there.
    // Reordering one array alone would give cards the wrong description.
    static constexpr std::array<Text, 7> CARD_NAME = {
        "MAGNET POWER", "LUCKY", "GOLD POWER", "SUPER TIME", "MAIN SHIP DAMAGE", "SUB SHIP DAMAGE", "HP MAXIMIZED"};
    // Gives the direction of each bonus but no amount, so changing the strength of a card needs no
    // edit here.
    static constexpr std::array<Text, 7> CARD_DES = {"INCREASE THE MAGNETIC SUCTION POWER",
                                                     "INCREASE THE POWER-UP DROP RATE",
                                                     "INCREASE GOLD DROP FROM ENEMY",
                                                     "INCREASE SUPER-POWER TIME.",
                                                     "INCREASE ALL MAIN SHIP DAMAGE",
                                                     "INCREASE ALL SUB SHIP DAMAGE",
                                                     "INCREASE ALL SHIP HP"};
    // The figures in these texts (3 boosters, 100% HP, double gold) are written out, not
    // placeholders. If the effect of a booster changes, its text has to be edited by hand.
    static constexpr std::array<Text, 6> BOOSTER_DES = {"FULL POWER OF MAGNET",
                                                        "START WITH 3 BOOSTER POWER",
                                                        "DOUBLE GOLD GAINED FROM THIS STAGE",
                                                        "INCREASE HP BY 100%",
                                                        "ACTIVE SHIELD",
                                                        "DESTROY ALL SMALL ENEMIES AND CLEAR UP"};
    /// By QuestType; {0} is the target, {1} and {2} the 1-based first and last stage of the window.
    static constexpr std::array<Text, 12> QUEST_DES = {"WATCH A SHORT VIDEO",
                                                       "KILL {0} ENEMIES",
                                                       "KILL {0} ENEMIES IN ONE GAME OF ENDLESS MODE",
                                                       "UPGRADE ANY MAIN SHIP {0} TIME",
                                                       "UPGRADE ANY SUB SHIP {0} TIME",
                                                       "UPGRADE ANY POWERCORE {0} TIME",
                                                       "WIN {0} GAME FROM LEVEL {1} TO {2}",
                                                       "USE SUPER BOOSTER {0} TIMES",
                                                       "PLAY ENDLESS MODE {0} TIMES",
                                                       "PLAY NORMAL MODE {0} TIMES",
                                                       "DESTROY {0} BOSS FROM LEVEL {1} TO {2}",
                                                       "USE BOOSTER {0} TIMES"};
    // Read by the same Id as SHIP_DES and SHIP_SKILL. Id 3, for example, is COWBOY, with the
    // tracking bullets as its description and the clones as its skill. The layout is two rows of
    // three, so Id 3 opens the second row.
    static constexpr std::array<Text, 6> SHIP_NAME = {"WHITE KNIGHT", "VIOLET WITCH", "CRIMSON",
                                                      "COWBOY",       "FAIRY TWIN",   "GIANTS LAYER"};
    // Goes with TINE_DES and TINY_SHIP_SKILL by Id: 4 is YELLOW LASER, its description is the
    // burning laser beam and its skill the energy beam that passes through small enemies.
    static constexpr std::array<Text, 6> TINY_NAME = {"WHITE SPIKE", "LADY BUG",     "BLUE BOLT",
                                                      "PLUM ARMY",   "YELLOW LASER", "GREEN LIGHT"};
    // Four entries where the ship tables have six, so an Id that is valid for a ship can lie past
    // the end here; 4 and 5 do.
    static constexpr std::array<Text, 4> POWERCORE_NAME = {"GREEN CORE", "RED CORE", "GOLDEN CORE", "AQUA CORE"};
    // Describes a ship's ordinary fire; the extra ability of the same Id is in SHIP_SKILL. The two
    // are separate texts, so a change to a ship's weapon may touch only one of them.
    static constexpr std::array<Text, 6> SHIP_DES = {
        "SHOOT A SERIES OF BULLETS IN A HORIZONTAL LINE.",
        "SHOOT A SERIES OF BULLETS IN A CONE.",
        "SHOOT A SERIES OF HAFT-MOON BULLETS, THROUGH ALL EMEMIES IN A ROW",
        "SHOOT A SERIES OF TRACKING BULLET.",
        "SHOOT A BEAM OF INTENSE ENERGY FORWARD",
        "SHOOT AN INTENSIVE SERIES OF SUPER POWER BULLET."};
    // Belongs to the sub ships despite the spelling TINE, so a search for names beginning with
    // TINY_ does not find it.
    static constexpr std::array<Text, 6> TINE_DES = {"SHOOT AUTO-TRACKING MISSLE",
                                                     "SHOOT A SERIES OF HUGE BULLETS",
                                                     "SHOOT A LIGHTING LINE AT THE ENEMY.",
                                                     "SHOOT BULLET WITH HIGH FIRE RATES",
                                                     "PROJECT A POWERFUL LASER BEAM TO CONSTANTLY BURN THE ENEMY",
                                                     "SHOOT A SERIES OF HUGE BULLET"};
    // The last source line holds two entries, Ids 2 and 3. Id 1 matches RED CORE in POWERCORE_NAME
    // and the Red Core skill in POWERCORE_SKILL.
    static constexpr std::array<Text, 4> POWERCORE_DES = {"HEALING HP ABILITY",
                                                          "RELEASE HALF-MOON LASERS TO CLEAR SMALL ENEMIES AND BULLETS",
                                                          "LIGHTNING SHIELD", "CREATE AN AQUA SHIELD (PASSIVE)"};
    // The number shown is one above the index: entry 0 reads "Drone 1".
    static constexpr std::array<Text, 5> DRONE_NAME = {"Drone 1", "Drone 2", "Drone 3", "Drone 4", "Drone 5"};
    // Neighbouring literals with no comma between them join into one text, so these eight literals
    // make five entries. The space that ends a first half keeps the joined words apart. A comma
    // put after such a half would make a sixth entry, and the array would no longer compile.
    static constexpr std::array<Text, 5> DRONE_SKILL = {
        "Move slowly, autimatically search for and pick items up to create an effective shield against firepower "
        "from enemies",
        "Move slowly, search for enemies and shoot a series of bullets in lightning ball shape to disable firepower "
        "from enemies and stun them",
        "Move fast, continously shoot a series of super power bullets with uncontrollable direction to create a "
        "protecting shield ambiently",
        "Move fast, search for enemies and shoot a beam of intense energy to burn them all",
        "Move fast, search for enemies and shoot a series of super power bullets forward to destroy them all"};
    static constexpr std::array<Text, 3> BOXS_NAME = {"Normal Box", "Super Box", "MEGA Box"};

    // -- Skills: a part's own skill (rank 0) and the two gained at ranks S and SS ---
    static constexpr std::array<Text, 6> SHIP_SKILL = {
        "Shoot a super blade once every few seconds", "Shoot bullets in the huge cone every few seconds",
        "Shoot semicircular bullets in 4 directions", "Release multiple clones of the ship",
        "Shoot a series of bullets to the sides",     "Shoot 2 super self-aiming rockets"};
    // One text for all six ships. GetSkillDescription returns it without looking at partId, so it
    // appears even for an Id that has no entry in SHIP_SKILL.
    static constexpr Text SHIP_SKILLS = "Attack power increases by +100% in the follow-up upgrade version";
    // Mirrors TINY_SHIP_SKILLSS: this one strengthens the sub ship, that one the main ship. The
    // 30% is part of both texts and has to follow the rule by hand.
    static constexpr Text SHIP_SKILLSS = "Increase the power of accompanying Sub Ship by 30%";
    static constexpr std::array<Text, 6> TINY_SHIP_SKILL = {
        "Missile explode and cause damage to nearby enemies",
        "Bullet will be split in 4 when hitting the enemy",
        "Lightning will spread out over nearby enemies",
        "Increase attack speed and rotate speed",
        "Energy beam will strike through small enemies",
        "Activate a beam of energy after a certain amount of time to shoot through and burn up enemies on the way"};
    // Worded like SHIP_SKILLS but kept as its own constant, so the sub ships' text can change
    // without touching the main ships'.
    static constexpr Text TINY_SHIP_SKILLS = "Attack power increases by +100% in the follow-up upgrade version";
    static constexpr Text TINY_SHIP_SKILLSS = "Increase the power of accompanying Main Ship by 30%";
    // Indexed by power core Id 0 to 3. At returns the empty text for a higher Id, which matters
    // because ship Ids run up to 5.
    static constexpr std::array<Text, 4> POWERCORE_SKILL = {
        "Regenerate % HP every second", "Chance to block incoming damage from the enemy and realease power of Red Core",
        "Chance tp active Golden Core power for a short time whenever attacked",
        "Safe from fatal damage and active shield, This effect is activated only once in 1 match"};
    // Speaks of HP where the texts for main and sub ships at this rank speak of attack power, so
    // the three are not interchangeable.
    static constexpr Text POWERCORE_SKILLS = "HP increases by +100% in the follow-up upgrade version";
    // Covers both kinds of ship at 20%, whereas the SS texts of the ships name only the other
    // kind, at 30%.
    static constexpr Text POWERCORE_SKILLSS = "Increase the power of accompanying Main anb Sub Ship by 20%";
    // The condition is written into the text, here level 10 and in the next two the ranks S and
    // SS. Nothing is filled in, so a change to an unlock rule needs the matching text changed too.
    static constexpr Text UNLOCK_SKILL = "<color=#D20800>(upgrade part to 10 to unlock)</color>";
    static constexpr Text UNLOCK_SKILL2 = "<color=#D20800>(upgrade part to rank S to unlock)</color>";
    static constexpr Text UNLOCK_SKILL3 = "<color=#D20800>(upgrade part to rank SS to unlock)</color>";

    // -- VIP benefits, two lines per tier (tier 0 has none) ---------------------
    static constexpr std::array<Text, 7> VIP_BENEFIT1 = {"",
                                                         "Max life energy up to 25",
                                                         "Add 1 more special daily quest",
                                                         "Max life energy up to 30",
                                                         "Double free daily gift item",
                                                         "Max life energy up to 35",
                                                         "Free choose ship part to start a match"};
    // The second line for the same tier as in VIP_BENEFIT1: tier 5 shows "Max life energy up to
    // 35" and "Double daily task reward". The figures are resulting values, not steps; the stars
    // needed for a chest read 9, 8 and 7 at tiers 1, 3 and 6.
    static constexpr std::array<Text, 7> VIP_BENEFIT2 = {"",
                                                         "Decrease stars require to open chest to 9",
                                                         "Increase chance to revive to 2",
                                                         "Decrease stars require to open chest to 8",
                                                         "Increase chance to revive to 3",
                                                         "Double daily task reward",
                                                         "Decrease stars require to open chest to 7"};

    // -- Messages and labels ------------------------------------------------------
    static constexpr Text RESET_QUEST = "RESET IN <color=#FF8700>{0}</color>";
    static constexpr Text RESET_QUEST2 = "RESET IN {0}";
    static constexpr Text COMEBACK_TOMORROW = "COME BACK TOMORROW FOR ANOTHER PRIZE!";
    static constexpr Text CHOOSE_CARD = "PICK A CARD TO GET YOUR PRIZE!";
    static constexpr Text FULL = "FULL";
    static constexpr Text UNLOCK_ORDER = "You must unlock level in order!";
    static constexpr Text STAR_REQUIRE = "You must collect over <color=#FF8700>{0}</color> star to unlock this level";
    static constexpr Text STAGE_REQUIRE = "You must unlock level <color=#FF8700>{0}</color>";
    static constexpr Text REWARD_REQUIRE = "You must pass level <color=#FF8700>{0}</color> to receive this box!";
    static constexpr Text MISSION_LEVEL = "MISSION {0}";
    static constexpr Text BEST_SCORE = "THE BEST: {0}";
    static constexpr Text UNLOCK_REQUIRE = "<color=#D20800>You must unlock this device first!</color>";
    static constexpr Text UPGRADE_PART = "Upgrade (+1 Lvl):";
    static constexpr Text UNLOCK_PART = "Unlock:";
    static constexpr Text MAX_LEVEL = "Max Level";
    static constexpr Text NOT_ENOUGH_KEY = "You haven't collected enough keys yet!";
    static constexpr Text REQUIRE_DRONE = "Complete <color=#FF8700>level 25</color> to unlock Drone system!";
    /// A match refused because its level cannot be loaded; {0} is the 1-based stage.
    static constexpr Text LEVEL_NOT_AVAILABLE = "Level <color=#FF8700>{0}</color> is not available yet!";
    // The hub's own notes (a reward the box-opening dialog would show, a feature that comes later).
    static constexpr Text REWARD_KEYS_RECEIVED = "You received <color=#FF8700>{0} keys</color>!";
    static constexpr Text REWARD_SUPER_BOX_RECEIVED = "You received a <color=#FF8700>super box</color>!";
    /// The star chest pressed before it is full ({0}: the stars it needs).
    static constexpr Text STAR_CHEST_REQUIRE = "Collect {0} stars to open chest";
    static constexpr Text STAR_CHEST_PROGRESS =
        "Star chest: <color=#FF8700>{0}/{1}</color> stars.\nChests open in a later update.";
    static constexpr Text COMING_SOON = "COMING SOON";
    /// {0}: what is not there yet ("The shop").
    static constexpr Text FEATURE_COMING = "{0} comes in a later update!";
    static constexpr Text BUY_BOOSTER =
        "Buy <color=#FF8700>3</color> of this booster for <color=#FF8700>{0}</color> coins?";

    // -- Dialogue, tutorial and tips ------------------------------------------------
    static constexpr Text GUIDE1 = "Welcome on board!\nMove your finger on the screen\n to control the ship";
    // Each \n is a hard line break, whatever wrapping the label does itself. This text makes two
    // lines and GUIDE1 three; rewording a text means placing its breaks again.
    static constexpr Text GUIDE2 = "Captain, we detected danger\nnearby! Let's GET OUT of here!";
    // The space after the first \n is part of the text, so the second line starts one space in.
    static constexpr Text GUIDE3 =
        "You don't look too bad for\n someone who's just got blown up\nJust joking, let's get to work!";
    // The limit of 6 is written out here and has to follow the real maximum of power-ups.
    static constexpr Text FIRST_POWERUP = "POWER UP!\nCollect more power-ups to\nincrease your strength (up to 6)";
    static constexpr Text FIRST_DAMAGED = "Ouch, it hurts!\nEvery time you get hit,\nyour power will decrease";
    static constexpr Text FIRS_PART = "Hello!\nYou've changed main ship\nI'm at your service";
    // The text ends in "HERE:", so it makes sense only beside the thing it points to.
    static constexpr Text UPGRADE_TUT = "You are no match for\nthe enemies?\nNo problem! Just upgrade\nyour ship HERE:";
    // No enum or Id sets the number of tips. Adding a sixth means raising the 5 as well, since an
    // extra entry alone does not compile.
    static constexpr std::array<Text, 5> TIPS = {
        "Dont get hit if you want to keep power up", "Upgrade ship to increase power",
        "Collect stars to open chest and get awesome prizes", "Collect daily free gift from the shop",
        "Play on hard and hell mode to get more stars and coins"};

    /// Entry `index` of `texts`, or the empty text when the index is out of range
    /// (an Id from a damaged record must not read past an array).
    template <size_t N>
    static constexpr Text At(const std::array<Text, N>& texts, int index) {
        // The sign is tested before the cast, because a negative int becomes a huge size_t. With
        // six texts, index 5 gives the last one, while 6 and -1 give the empty text. N comes from
        // the array's type, so the limit follows when a table is resized.
        return index >= 0 && static_cast<size_t>(index) < N ? texts[static_cast<size_t>(index)] : Text();
    }

    /// Description of skill `skillId` of a part of kind `partType` (a PartType value) and
    /// Id `partId`: 0 its own skill, 1 the rank-S skill, 2 the rank-SS skill; empty otherwise.
    static std::string GetSkillDescription(int partType, int partId, int skillId);
    /// The same for a part of the saved record (its Type and Id).
    static std::string GetSkillDescription(const Part& part, int skillId);
};

}  // namespace game
