// Formatting of counters and timers, composite formatting of the texts, and the
// skill-description lookup.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/app/FormatUtil.h"
#include "game/app/TextData.h"
#include "game/record/Part.h"

using game::FormatUtil;
using game::TextData;

namespace {

// One duration and the exact text expected for it.
struct TimeCase {
    long seconds;
    const char* shown;
};
// GoogleTest finds this overload through the namespace of TimeCase and uses it to name the value
// in its output; without it the struct would be shown as raw bytes.
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class FormatTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FormatTimeTest, ShowsTheDurationInItsRange) {
    EXPECT_EQ(FormatUtil::FormatTime(GetParam().seconds), GetParam().shown);
}

// The values sit on both sides of each change of form: minutes and seconds below 3600, padded
// hours and minutes below 86400, then unpadded days and hours. Smaller units are dropped, not
// rounded: 90061 is 1 day, 1 hour, 1 minute and 1 second and shows as "1D 1H".
INSTANTIATE_TEST_SUITE_P(Boundaries, FormatTimeTest,
                         ::testing::Values(TimeCase{0, "00:00"}, TimeCase{7, "00:07"}, TimeCase{59, "00:59"},
                                           TimeCase{60, "01:00"}, TimeCase{330, "05:30"}, TimeCase{3599, "59:59"},
                                           TimeCase{3600, "01H 00M"}, TimeCase{7500, "02H 05M"},
                                           TimeCase{86399, "23H 59M"}, TimeCase{86400, "1D 0H"},
                                           TimeCase{90061, "1D 1H"}, TimeCase{864000 + 3 * 3600, "10D 3H"},
                                           // A countdown that overshoots midnight never shows a minus sign.
                                           TimeCase{-5, "00:00"}));

// One amount with both of its forms, so the grouped and the short text are checked against the
// same number.
struct MoneyCase {
    long money;
    const char* detail;
    const char* shortForm;
};
void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.money; }

class FormatMoneyTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(FormatMoneyTest, GroupsDigitsAndShortensWithASuffix) {
    EXPECT_EQ(FormatUtil::FormatMoneyDetail(GetParam().money), GetParam().detail);
    EXPECT_EQ(FormatUtil::FormatMoney(GetParam().money), GetParam().shortForm);
}

// The short form cuts to one decimal and never rounds up: 12345 gives 12.3K, and 999999 stays
// 999.9K instead of becoming 1M. A zero decimal is left out, as in 15K. Negative amounts show as
// 0. The last two amounts need a 64-bit long.
INSTANTIATE_TEST_SUITE_P(Amounts, FormatMoneyTest,
                         ::testing::Values(MoneyCase{0, "0", "0"}, MoneyCase{-5, "0", "0"},
                                           MoneyCase{999, "999", "999"}, MoneyCase{1000, "1,000", "1K"},
                                           MoneyCase{1700, "1,700", "1.7K"}, MoneyCase{12345, "12,345", "12.3K"},
                                           MoneyCase{15000, "15,000", "15K"}, MoneyCase{999999, "999,999", "999.9K"},
                                           MoneyCase{1234567, "1,234,567", "1.2M"},
                                           MoneyCase{1999999, "1,999,999", "1.9M"},
                                           MoneyCase{2500000000L, "2,500,000,000", "2.5B"},
                                           MoneyCase{7000000000000L, "7,000,000,000,000", "7T"}));

// The limit is higher than for money, where 1000 already becomes 1K: a score keeps all its digits
// up to 9999. Above that it is cut in the same way, so 123456 gives 123.4K.
TEST(FormatHighScore, SwitchesToTheShortFormAbove9999) {
    EXPECT_EQ(FormatUtil::FormatHighScore(9999), "9,999");
    EXPECT_EQ(FormatUtil::FormatHighScore(10000), "10K");
    EXPECT_EQ(FormatUtil::FormatHighScore(123456), "123.4K");
}

TEST(Floor2, RoundsDownToOneDecimal) {
    EXPECT_FLOAT_EQ(FormatUtil::Floor2(12.345f), 12.3f);
    EXPECT_FLOAT_EQ(FormatUtil::Floor2(1.99f), 1.9f);
    EXPECT_FLOAT_EQ(FormatUtil::Floor2(3.0f), 3.0f);
    // Rounding goes towards minus infinity, not towards zero: -0.05 times 10 is -0.5, whose floor
    // is -1, hence -0.1. Cutting off the decimals would give 0.
    EXPECT_FLOAT_EQ(FormatUtil::Floor2(-0.05f), -0.1f);
}

// Arguments of different types can be mixed, and the result of one formatter can be fed into
// another: 330 seconds becomes "05:30" inside the RESET_QUEST markup.
TEST(Format, FillsNumberedPlaceholdersOfTheTexts) {
    EXPECT_EQ(FormatUtil::Format(TextData::QUEST_DES[6], 5, 46, 50), "WIN 5 GAME FROM LEVEL 46 TO 50");
    EXPECT_EQ(FormatUtil::Format(TextData::RESET_QUEST, FormatUtil::FormatTime(330)),
              "RESET IN <color=#FF8700>05:30</color>");
    EXPECT_EQ(FormatUtil::Format(TextData::MISSION_LEVEL, 3), "MISSION 3");
    // The number in the braces picks the argument, not its position in the text, and one argument
    // may be used more than once.
    EXPECT_EQ(FormatUtil::Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(FormatUtil::Format("{0}s", 2.5f), "2.5s");
    // Compose takes arguments that are already strings.
    EXPECT_EQ(FormatUtil::Compose("KILL {0} ENEMIES", {"250"}), "KILL 250 ENEMIES");
}

// Whatever can't be filled stays in the text as written, with no error: {2} has no third argument,
// and {x}, {} and a lone brace are no placeholders.
TEST(Format, KeepsPlaceholdersWithoutArgumentsAndStrayBraces) {
    EXPECT_EQ(FormatUtil::Format(TextData::QUEST_DES[1]), "KILL {0} ENEMIES");
    EXPECT_EQ(FormatUtil::Format("{2} {x} {} {", 1), "{2} {x} {} {");
    EXPECT_EQ(FormatUtil::Format("{0}{0}", "ab"), "abab");
}

TEST(FormatDecimal, PrintsTheShortestReadableForm) {
    EXPECT_EQ(FormatUtil::FormatDecimal(15.0f), "15");
    EXPECT_EQ(FormatUtil::FormatDecimal(0.5f), "0.5");
    // The nearest float to 12.3 is not exactly 12.3, and those extra digits must not appear.
    EXPECT_EQ(FormatUtil::FormatDecimal(12.3f), "12.3");
    // Negative zero loses its sign.
    EXPECT_EQ(FormatUtil::FormatDecimal(-0.0f), "0");
}

// PartType values: 0 main ship, 1 sub ship, 2 power core, 3 none.
struct SkillCase {
    // Kind and id are plain numbers so that a case can also hold values with no matching part.
    int partType, partId, skillId;
    std::string_view text;
};
void PrintTo(const SkillCase& c, std::ostream* os) {
    *os << "kind " << c.partType << " id " << c.partId << " skill " << c.skillId;
}

class SkillDescriptionTest : public ::testing::TestWithParam<SkillCase> {};

TEST_P(SkillDescriptionTest, PicksTheSkillOfTheKindAndRank) {
    const SkillCase& c = GetParam();
    // The comparison is exact, so a change of wording or spelling in the tables has to be made in
    // the cases below too.
    EXPECT_EQ(TextData::GetSkillDescription(c.partType, c.partId, c.skillId), c.text);
}

// The cases include both sides of the id limits: ship 5 has a text and 6 has none, power core 3
// has one and 4 has none.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SkillDescriptionTest,
    ::testing::Values(SkillCase{0, 0, 0, "Shoot a super blade once every few seconds"},
                      SkillCase{0, 5, 0, "Shoot 2 super self-aiming rockets"},
                      SkillCase{0, 3, 1, "Attack power increases by +100% in the follow-up upgrade version"},
                      SkillCase{0, 3, 2, "Increase the power of accompanying Sub Ship by 30%"},
                      SkillCase{1, 2, 0, "Lightning will spread out over nearby enemies"},
                      SkillCase{1, 0, 2, "Increase the power of accompanying Main Ship by 30%"},
                      SkillCase{2, 1, 0,
                                "Chance to block incoming damage from the enemy and realease power of Red Core"},
                      SkillCase{2, 0, 1, "HP increases by +100% in the follow-up upgrade version"},
                      SkillCase{2, 3, 2, "Increase the power of accompanying Main anb Sub Ship by 20%"},
                      // Anything else is empty: a skill beyond SS, a kind without skills, a bad Id.
                      SkillCase{2, 0, 3, ""}, SkillCase{0, 0, -1, ""}, SkillCase{3, 0, 0, ""}, SkillCase{0, 6, 0, ""},
                      SkillCase{2, 4, 0, ""}));

// Covers the overload that takes a Part, which must pass on the kind and id and give an empty text
// for an unknown skill as well.
TEST(SkillDescription, ReadsTheKindAndIdOfARecordPart) {
    EXPECT_EQ(TextData::GetSkillDescription(game::Part(game::PartType::SUB, 3, true), 0),
              "Increase attack speed and rotate speed");
    EXPECT_EQ(TextData::GetSkillDescription(game::Part(game::PartType::COREPOWER, 2, true), 3), "");
}

TEST(TextData, TablesHaveOneEntryPerValueAndKeepTheirSpelling) {
    EXPECT_EQ(TextData::QUEST_DES.size(), 12u);
    EXPECT_EQ(TextData::QUEST_DES.front(), "WATCH A SHORT VIDEO");
    EXPECT_EQ(TextData::QUEST_DES.back(), "USE BOOSTER {0} TIMES");
    EXPECT_EQ(TextData::VIP_BENEFIT1[0], "");
    EXPECT_EQ(TextData::VIP_BENEFIT2[6], "Decrease stars require to open chest to 7");
    EXPECT_EQ(TextData::SHIP_DES[2], "SHOOT A SERIES OF HAFT-MOON BULLETS, THROUGH ALL EMEMIES IN A ROW");
    EXPECT_EQ(TextData::GUIDE1, "Welcome on board!\nMove your finger on the screen\n to control the ship");
    // At checks the index: 5 is the last ship name, while 6 and -1 give an empty text instead of
    // reading outside the table.
    EXPECT_EQ(TextData::At(TextData::SHIP_NAME, 5), "GIANTS LAYER");
    EXPECT_EQ(TextData::At(TextData::SHIP_NAME, 6), "");
    EXPECT_EQ(TextData::At(TextData::MODE_GAME, -1), "");
}

}  // namespace
