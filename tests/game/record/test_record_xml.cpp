// The saved record's stored document: its exact form, stable bytes, and the lenient
// reading that keeps older and edited records playable.
#include <expat.h>
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "game/record/RecordXml.h"

namespace {

using game::DataGame;
using game::RecordXml;
using record_test::At;
using record_test::Replace;
using record_test::Tree;
using record_test::Without;

/// A record far from the defaults in every kind of field.
DataGame Played() {
    DataGame d;
    d.IsRateUs = true;
    d.IsMusic = false;
    d.ModeControl = 2;
    d.LastOnlineTime = 638'396'640'000'000'000;
    d.DailyRewardLastTime = 638'396'000'000'000'000;
    d.DailyGiftId = 3;
    d.DailyGiftValue = 250;
    auto& p = d.PlayerProfile;
    p.CurrentCountryCode = "VN";
    p.TimeEnergy = -8'584'975'396'854'775'808;
    p.Energy = 3;
    p.Coin = 123'456;
    p.Gem = 77;
    p.DefaultShip = 4;
    p.ShipParts[4] = {game::PartType::MAIN, 4, true};
    p.ShipParts[4].Level = 55;
    p.ShipParts[4].Rank = 1;
    p.ShipParts[4].Piece = 12;
    p.TinyParts[2].IsUnlock = true;
    p.ListDroneInfos[3].Level = 4;
    p.NumBoosters = {1, 0, 5, 0, 0, 9};
    p.CardsInfo[6].IsUnlock = {true, true, false};
    p.VipRank = 3;
    p.VipRewardReceiver[2] = true;
    p.NumKey = 2;
    p.NumSuperBox = 1;
    d.ReceiveDailyCombo = {true, false, true};
    d.IsFirstTimeOpen = false;
    d.OfferInfos = std::vector<game::OfferInfo>{{game::OfferType::KEY, 5, 0, 30, false},
                                                {game::OfferType::TINY_PIECES, 10, 3, 50, true},
                                                {game::OfferType::CORE_PIECES, 8, 1, 40, false}};
    d.TutorialInfo.FirstUpgrade = false;
    d.ListStages[7].IsOpen = true;
    d.ListStages[7].CurrentMode = 2;
    d.ListStages[7].MissionsStatus[8].IsComplete = true;
    d.CurrentStage = 7;
    d.QuestInfos = {{game::QuestType::WIN_GAME, 5, 2, 5000, 3, 9, 0},
                    {game::QuestType::USE_BOOSTER, 3, 3, 5000, 0, 0, 1}};
    std::swap(d.AchieveInfos[0], d.AchieveInfos[7]);
    d.AchieveInfos[0].CurrentValue = 321;
    d.AchieveInfos[0].Level = 1;
    d.StarColect = 9;
    d.BestKillEnemy = 410;
    d.EnermyKillInLevel = 17;
    return d;
}

/// Why a strict, conforming XML parser refuses `document`; empty when it accepts it. The
/// stored text is UTF-8 whatever its declaration names, as the store keeps it.
std::string WellFormed(const std::string& document) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    const bool ok = XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
    std::string why;
    if (!ok)
        why = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
              std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    return why;
}

DataGame ReadOk(const std::string& text) {
    auto result = RecordXml::Read(text);
    EXPECT_TRUE(result.Record.has_value()) << result.Error;
    EXPECT_TRUE(result.Problems.empty()) << result.Problems.front().Field << ": " << result.Problems.front().Reason;
    return result.Record ? std::move(*result.Record) : DataGame{};
}

std::vector<std::string> ChildNames(const pugi::xml_node& node) {
    std::vector<std::string> names;
    for (auto c : node.children()) names.emplace_back(c.name());
    return names;
}

// ---------------------------------------------------------------------------------
// The document's form.

TEST(RecordDocument, AFreshInstallStoresTheDefaults) {
    const std::string text = RecordXml::Write(DataGame{});
    EXPECT_EQ(text.substr(0, text.find('\n')), R"(<?xml version="1.0" encoding="utf-16"?>)");
    const auto doc = Tree(text);
    const auto root = doc.document_element();
    EXPECT_STREQ(root.name(), "DataGame");
    EXPECT_STREQ(root.attribute("xmlns:xsi").value(), "http://www.w3.org/2001/XMLSchema-instance");
    EXPECT_STREQ(root.attribute("xmlns:xsd").value(), "http://www.w3.org/2001/XMLSchema");

    EXPECT_EQ(At(doc, "/DataGame/PlayerProfile/Coin"), "500");
    EXPECT_EQ(At(doc, "/DataGame/PlayerProfile/Gem"), "0");
    EXPECT_EQ(At(doc, "/DataGame/PlayerProfile/Energy"), "20");
    EXPECT_EQ(At(doc, "/DataGame/ListStages/StageInfo[1]/IsOpen"), "true");
    EXPECT_EQ(doc.select_nodes("/DataGame/ListStages/StageInfo").size(), 50u);
    EXPECT_EQ(doc.select_nodes("/DataGame/ListStages/StageInfo[IsOpen='false']").size(), 49u);
    for (const char* kind : {"ShipParts", "TinyParts", "PowerCoreParts"}) {
        const std::string base = std::string("/DataGame/PlayerProfile/") + kind + "/Part";
        EXPECT_EQ(doc.select_nodes((base + "[IsUnlock='true']/Id").c_str()).size(), 2u) << kind;
        EXPECT_EQ(At(doc, (base + "[IsUnlock='true'][1]/Id").c_str()), "0") << kind;
        EXPECT_EQ(At(doc, (base + "[IsUnlock='true'][2]/Id").c_str()), "1") << kind;
    }
    EXPECT_EQ(doc.select_nodes("/DataGame/PlayerProfile/ListDroneInfos/DroneInfo[IsUnlock='true']").size(), 1u);
    EXPECT_EQ(At(doc, "/DataGame/PlayerProfile/ListDroneInfos/DroneInfo[IsUnlock='true']/Id"), "0");
    EXPECT_NE(text.find("<CurrentCountryCode />"), std::string::npos) << "an empty string is an empty element";
    EXPECT_FALSE(doc.select_node("/DataGame/OfferInfos")) << "absent offers have no element";
    EXPECT_NE(text.find("<QuestInfos />"), std::string::npos) << "an empty list is an empty wrapper";
}

TEST(RecordDocument, FieldsAreWrittenInTheirStoredOrder) {
    const auto doc = Tree(RecordXml::Write(Played()));
    const std::vector<std::string> root = {"IsRateUs",
                                           "IsMusic",
                                           "IsSound",
                                           "IsVibrate",
                                           "IsLoginGG",
                                           "ModeControl",
                                           "LastOnlineTime",
                                           "DailyRewardLastTime",
                                           "IsDailyBonus",
                                           "IsClaimedGiftDaily",
                                           "DailyGiftId",
                                           "DailyGiftValue",
                                           "PlayerProfile",
                                           "ReceiveDailyCombo",
                                           "ReceiveLevelReward",
                                           "IsFirstTimeOpen",
                                           "OfferInfos",
                                           "TutorialInfo",
                                           "MaxStage",
                                           "ListStages",
                                           "CurrentStage",
                                           "QuestInfos",
                                           "AchieveInfos",
                                           "StarColect",
                                           "MissionLevel",
                                           "BestKillEnemy",
                                           "EnermyKillInLevel"};
    EXPECT_EQ(ChildNames(doc.document_element()), root);
    const std::vector<std::string> profile = {
        "CurrentCountryCode", "TimeEnergy",        "Energy",           "Coin",         "Gem",
        "DefaultShip",        "DefaultTinyShip",   "DefaultPowerCore", "ShipParts",    "TinyParts",
        "PowerCoreParts",     "ListDroneInfos",    "NumBoosters",      "CardsInfo",    "VipRank",
        "VipPoint",           "VipRewardReceiver", "NumKey",           "NumNormalBox", "NumSuperBox"};
    EXPECT_EQ(ChildNames(doc.child("DataGame").child("PlayerProfile")), profile);

    struct Item {
        const char* xpath;
        std::vector<std::string> children;
    };
    const Item items[] = {
        {"//ShipParts/Part", {"Type", "Id", "Level", "Rank", "IsUnlock", "Piece"}},
        {"//ListDroneInfos/DroneInfo", {"Id", "Level", "IsUnlock"}},
        {"//CardsInfo/Card", {"Id", "IsUnlock"}},
        {"//CardsInfo/Card/IsUnlock", {"boolean", "boolean", "boolean"}},
        {"//NumBoosters", {"int", "int", "int", "int", "int", "int"}},
        {"//TutorialInfo", {"FirstPowerUp", "FirstDamaged", "FirstPart", "FirstUpgrade", "FirstChangePart"}},
        {"//ListStages/StageInfo", {"Id", "MissionsStatus", "IsOpen", "CurrentMode"}},
        {"//MissionsStatus/MissionStatus", {"Id", "TaskType", "IsComplete"}},
        {"//QuestInfos/QuestInfo", {"QuestType", "Value", "CurrentValue", "Reward", "Value1", "Value2", "Status"}},
        {"//AchieveInfos/AchieveInfo", {"Level", "AchieveType", "CurrentValue", "Status"}},
        {"//OfferInfos/OfferInfo", {"OfferType", "Value", "Id", "Price", "IsPurchased"}},
    };
    for (const Item& item : items)
        EXPECT_EQ(ChildNames(doc.select_node(item.xpath).node()), item.children) << item.xpath;
}

TEST(RecordDocument, ValuesAreWrittenAsTheirStoredText) {
    const auto doc = Tree(RecordXml::Write(Played()));
    const std::pair<const char*, const char*> cases[] = {
        {"/DataGame/IsMusic", "false"},
        {"/DataGame/IsSound", "true"},
        {"/DataGame/LastOnlineTime", "638396640000000000"},
        {"/DataGame/PlayerProfile/TimeEnergy", "-8584975396854775808"},
        {"/DataGame/PlayerProfile/CurrentCountryCode", "VN"},
        {"/DataGame/PlayerProfile/NumBoosters/int[6]", "9"},
        {"/DataGame/PlayerProfile/CardsInfo/Card[7]/IsUnlock/boolean[2]", "true"},
        {"/DataGame/ListStages/StageInfo[1]/MissionsStatus/MissionStatus[1]/TaskType", "LEVEL_COMPLETE"},
        {"/DataGame/ListStages/StageInfo[1]/MissionsStatus/MissionStatus[5]/TaskType", "KILL_ALL_ENEMY"},
        {"/DataGame/ListStages/StageInfo[1]/MissionsStatus/MissionStatus[9]/TaskType", "UNDAMAGED"},
        {"/DataGame/QuestInfos/QuestInfo[1]/QuestType", "WIN_GAME"},
        {"/DataGame/QuestInfos/QuestInfo[2]/QuestType", "USE_BOOSTER"},
        {"/DataGame/AchieveInfos/AchieveInfo[1]/AchieveType", "PLAY"},
        {"/DataGame/AchieveInfos/AchieveInfo[8]/AchieveType", "KILL_ENEMY"},
        {"/DataGame/OfferInfos/OfferInfo[2]/OfferType", "TINY_PIECES"},
        {"/DataGame/OfferInfos/OfferInfo[2]/IsPurchased", "true"},
    };
    for (auto [xpath, text] : cases) EXPECT_EQ(At(doc, xpath), text) << xpath;
}

TEST(RecordDocument, EveryEnumeratorIsStoredByNameAndReadBack) {
    DataGame d;
    d.QuestInfos.clear();
    for (int i = 0; i < 12; ++i) d.QuestInfos.push_back({static_cast<game::QuestType>(i)});
    d.OfferInfos.emplace();
    for (int i = 0; i < 5; ++i) d.OfferInfos->push_back({static_cast<game::OfferType>(i)});
    const std::string text = RecordXml::Write(d);
    for (const char* name :
         {"WATCH_ADS", "KILL_ENEMY", "KILL_ENEMY_ENDLESS", "UPGRADE_SHIP", "UPGRADE_TINY", "UPGRADE_POWER_CORE",
          "WIN_GAME", "USER_SUPER_BOOSTER", "PLAY_ENDLESS_MODE", "PLAY_NORMAL", "DESTROY_BOSS", "USE_BOOSTER"})
        EXPECT_NE(text.find(std::string("<QuestType>") + name + "</QuestType>"), std::string::npos) << name;
    for (const char* name : {"KILL_ENEMY", "DESTROY_BOSS", "COLLECT_STARS", "UNLOCK_CARD", "UPGRADE_MAIN",
                             "UPGRADE_TINY", "UPGRADE_POWER_CORE", "PLAY"})
        EXPECT_NE(text.find(std::string("<AchieveType>") + name + "</AchieveType>"), std::string::npos) << name;
    for (const char* name : {"SUPER_BOX", "KEY", "SHIP_PIECES", "TINY_PIECES", "CORE_PIECES"})
        EXPECT_NE(text.find(std::string("<OfferType>") + name + "</OfferType>"), std::string::npos) << name;
    EXPECT_EQ(ReadOk(text), d);
}

TEST(RecordDocument, TheSameRecordAlwaysWritesTheSameBytes) {
    for (const DataGame& d : {DataGame{}, Played()}) {
        const std::string first = RecordXml::Write(d);
        std::string reused = "left over from an earlier save";
        RecordXml::Write(d, reused);
        EXPECT_EQ(reused, first);
        EXPECT_EQ(RecordXml::Write(ReadOk(first)), first) << "reading and writing again changes nothing";
        EXPECT_EQ(ReadOk(first), d);
    }
}

TEST(RecordDocument, TextIsEscapedAndComesBackExactly) {
    const std::string texts[] = {"<&>\"'", "a]]>b", "ünïcødé ✓ 🚀", "tab\there", "line\nbreak", "cr\rlf"};
    for (const std::string& s : texts) {
        DataGame d;
        d.PlayerProfile.CurrentCountryCode = s;
        const std::string document = RecordXml::Write(d);
        EXPECT_EQ(WellFormed(document), "") << s;
        EXPECT_EQ(ReadOk(document).PlayerProfile.CurrentCountryCode, s);
    }
}

TEST(RecordDocument, EveryDocumentIsWellFormedForAStrictReader) {
    EXPECT_EQ(WellFormed(RecordXml::Write(DataGame{})), "");
    EXPECT_EQ(WellFormed(RecordXml::Write(Played())), "");
}

// Text that is not valid XML character data: each byte that starts no well-formed UTF-8
// sequence, and each character XML forbids, is written as U+FFFD; the rest is kept.
struct BadText {
    const char* name;
    std::string stored;
    std::string written;
};
void PrintTo(const BadText& b, std::ostream* os) { *os << b.name; }

class InvalidText : public ::testing::TestWithParam<BadText> {};

TEST_P(InvalidText, IsReplacedSoTheDocumentStaysWellFormed) {
    DataGame d;
    d.PlayerProfile.CurrentCountryCode = GetParam().stored;
    d.PlayerProfile.Coin = 12'345;
    const std::string document = RecordXml::Write(d);
    EXPECT_EQ(WellFormed(document), "");
    const DataGame read = ReadOk(document);
    EXPECT_EQ(read.PlayerProfile.CurrentCountryCode, GetParam().written);
    EXPECT_EQ(read.PlayerProfile.Coin, 12'345) << "one bad string never costs the record";
    EXPECT_EQ(RecordXml::Write(read), document) << "the replaced text is stable";
}

#define FFFD "\xEF\xBF\xBD"
INSTANTIATE_TEST_SUITE_P(Texts, InvalidText,
                         ::testing::Values(BadText{"ControlCharacters",
                                                   "\x01G\x1f"
                                                   "B\x7f",
                                                   FFFD "G" FFFD "B\x7f"},
                                           BadText{"Nul", std::string("G\0B", 3), "G" FFFD "B"},
                                           BadText{"LoneHighSurrogate",
                                                   "G\xED\xA0\x80"
                                                   "B",
                                                   "G" FFFD FFFD FFFD "B"},
                                           BadText{"LoneLowSurrogate", "\xED\xBF\xBF", FFFD FFFD FFFD},
                                           BadText{"TruncatedSequence", "G\xE2\x82", "G" FFFD FFFD},
                                           BadText{"StrayContinuationBytes", "\x80\xBFok", FFFD FFFD "ok"},
                                           BadText{"OverlongForm", "\xC0\xAF\xE0\x80\xAF", FFFD FFFD FFFD FFFD FFFD},
                                           BadText{"BeyondUnicode", "\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},
                                           BadText{"Latin1Bytes", "caf\xE9 ol\xE9", "caf" FFFD " ol" FFFD},
                                           BadText{"Noncharacters",
                                                   "a\xEF\xBF\xBE"
                                                   "b\xEF\xBF\xBF",
                                                   "a" FFFD "b" FFFD},
                                           BadText{"ValidNeighboursKept", "\xC3\xBC\x02\xF0\x9F\x9A\x80",
                                                   "\xC3\xBC" FFFD "\xF0\x9F\x9A\x80"}),
                         [](const auto& info) { return std::string(info.param.name); });
#undef FFFD

// ---------------------------------------------------------------------------------
// Lenient reading.

TEST(RecordReading, ChildrenMayComeInAnyOrder) {
    auto doc = Tree(RecordXml::Write(Played()));
    auto reverse = [](pugi::xml_node node) {
        std::vector<pugi::xml_node> kids(node.children().begin(), node.children().end());
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) node.append_move(*it);
    };
    reverse(doc.document_element());
    reverse(doc.document_element().child("PlayerProfile"));
    for (auto stage : doc.select_nodes("//StageInfo")) reverse(stage.node());
    std::ostringstream out;
    doc.save(out);
    ASSERT_NE(out.str().find("<EnermyKillInLevel>"), std::string::npos);
    EXPECT_LT(out.str().find("<EnermyKillInLevel>"), out.str().find("<IsRateUs>"));
    EXPECT_EQ(ReadOk(out.str()), Played());
}

TEST(RecordReading, UnknownElementsAreSkipped) {
    std::string text = RecordXml::Write(Played());
    text = Replace(text, "<IsRateUs>", "<RetiredFlag>true</RetiredFlag><!-- a note --><?tool x?><IsRateUs>");
    text = Replace(text, "<Coin>", "<Diamonds><Count>5</Count></Diamonds><Coin>");
    text = Replace(text, "<Part>", "<Widget><Id>9</Id></Widget><Part><Colour>red</Colour>");
    text = Replace(text, "<MissionStatus>", "<MissionStatus><Reward>10</Reward>");
    text = Replace(text, "<int>", "<long>4</long><int>");
    EXPECT_EQ(ReadOk(text), Played());
}

TEST(RecordReading, MissingElementsKeepTheirDefaults) {
    const DataGame played = Played();
    const DataGame fresh;
    struct Case {
        const char* xpath;
        bool (*check)(const DataGame& read, const DataGame& fresh);
    };
    const Case cases[] = {
        {"/DataGame/IsMusic", [](const DataGame& r, const DataGame&) { return r.IsMusic; }},
        {"/DataGame/PlayerProfile/Coin",
         [](const DataGame& r, const DataGame&) { return r.PlayerProfile.Coin == 500; }},
        {"/DataGame/PlayerProfile/CurrentCountryCode",
         [](const DataGame& r, const DataGame&) { return r.PlayerProfile.CurrentCountryCode.empty(); }},
        {"/DataGame/PlayerProfile/NumBoosters",
         [](const DataGame& r, const DataGame& f) {
             return r.PlayerProfile.NumBoosters == f.PlayerProfile.NumBoosters;
         }},
        {"/DataGame/PlayerProfile",
         [](const DataGame& r, const DataGame& f) { return r.PlayerProfile == f.PlayerProfile; }},
        {"/DataGame/OfferInfos", [](const DataGame& r, const DataGame&) { return !r.OfferInfos.has_value(); }},
        {"/DataGame/TutorialInfo",
         [](const DataGame& r, const DataGame& f) { return r.TutorialInfo == f.TutorialInfo; }},
        {"/DataGame/ListStages", [](const DataGame& r, const DataGame& f) { return r.ListStages == f.ListStages; }},
        {"/DataGame/AchieveInfos",
         [](const DataGame& r, const DataGame& f) { return r.AchieveInfos == f.AchieveInfos; }},
        {"//ShipParts/Part[5]/Level",
         [](const DataGame& r, const DataGame&) {
             return r.PlayerProfile.ShipParts[4].Level == 0 && r.PlayerProfile.ShipParts[4].Rank == 1;
         }},
        {"//ListStages/StageInfo[8]/MissionsStatus",
         [](const DataGame& r, const DataGame&) {
             return !r.ListStages[7].MissionsStatus[8].IsComplete && r.ListStages[7].IsOpen;
         }},
    };
    for (const Case& c : cases) {
        const DataGame read = ReadOk(Without(played, c.xpath));
        EXPECT_TRUE(c.check(read, fresh)) << c.xpath;
        EXPECT_EQ(read.PlayerProfile.Gem == played.PlayerProfile.Gem, std::string(c.xpath) != "/DataGame/PlayerProfile")
            << "only " << c.xpath << " went back to its default";
    }
}

TEST(RecordReading, APresentArrayReplacesTheDefaultWhole) {
    const std::string base = RecordXml::Write(DataGame{});
    auto boosters = [&](const std::string& items) {
        const auto from = base.find("<NumBoosters>");
        const auto to = base.find("</NumBoosters>") + std::string("</NumBoosters>").size();
        std::string text = base;
        text.replace(from, to - from, items);
        return ReadOk(text).PlayerProfile.NumBoosters;
    };
    EXPECT_EQ(boosters("<NumBoosters><int>4</int><int>2</int></NumBoosters>"), (std::vector<int32_t>{4, 2}));
    EXPECT_EQ(boosters("<NumBoosters />"), std::vector<int32_t>{}) << "an empty wrapper is an empty array";
    EXPECT_EQ(boosters("<NumBoosters><int>1</int><int>2</int><int>3</int><int>4</int><int>5</int><int>6</int>"
                       "<int>7</int><int>8</int></NumBoosters>"),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(boosters("<NumBoosters><int>1</int></NumBoosters><NumBoosters><int>2</int><int>3</int></NumBoosters>"),
              (std::vector<int32_t>{2, 3}))
        << "a repeated array element replaces the earlier one";

    // Items are fresh records filled by what they name; the rest is the type's default.
    std::string text =
        Replace(base, "<ListStages>", "<ListStages><StageInfo><Id>30</Id><IsOpen>true</IsOpen></StageInfo>");
    text = Replace(text, "</ListStages>", "</ListStages><ListStagesOld />");
    const DataGame d = ReadOk(text);
    ASSERT_EQ(d.ListStages.size(), 51u);
    EXPECT_EQ(d.ListStages[0].Id, 30);
    EXPECT_TRUE(d.ListStages[0].IsOpen);
    EXPECT_EQ(d.ListStages[0].MissionsStatus, game::StageInfo::FreshMissions());

    const DataGame withEmptyOffers = ReadOk(Replace(base, "<TutorialInfo>", "<OfferInfos /><TutorialInfo>"));
    ASSERT_TRUE(withEmptyOffers.OfferInfos.has_value()) << "an empty wrapper is present, not absent";
    EXPECT_TRUE(withEmptyOffers.OfferInfos->empty());
}

TEST(RecordReading, ListItemsAreAppended) {
    const std::string base = RecordXml::Write(DataGame{});
    const std::string text = Replace(base, "<QuestInfos />",
                                     "<QuestInfos><QuestInfo><QuestType>KILL_ENEMY</QuestType><Value>250</Value>"
                                     "</QuestInfo></QuestInfos><QuestInfos><QuestInfo><QuestType>WIN_GAME</QuestType>"
                                     "</QuestInfo><QuestInfo><Status>2</Status></QuestInfo></QuestInfos>");
    const DataGame d = ReadOk(text);
    ASSERT_EQ(d.QuestInfos.size(), 3u) << "both wrappers' items, in order";
    EXPECT_EQ(d.QuestInfos[0].QuestType, game::QuestType::KILL_ENEMY);
    EXPECT_EQ(d.QuestInfos[0].Value, 250);
    EXPECT_EQ(d.QuestInfos[1].QuestType, game::QuestType::WIN_GAME);
    EXPECT_EQ(d.QuestInfos[2].QuestType, game::QuestType::WATCH_ADS);
    EXPECT_EQ(d.QuestInfos[2].Status, 2);
}

TEST(RecordReading, NullValuesKeepTheirDefaults) {
    std::string text = RecordXml::Write(Played());
    text = Replace(text, "<CurrentCountryCode>VN</CurrentCountryCode>", "<CurrentCountryCode xsi:nil=\"true\" />");
    const auto from = text.find("<OfferInfos>");
    const auto to = text.find("</OfferInfos>") + std::string("</OfferInfos>").size();
    text.replace(from, to - from, "<OfferInfos xsi:nil=\"true\" />");
    const DataGame d = ReadOk(text);
    EXPECT_EQ(d.PlayerProfile.CurrentCountryCode, "");
    EXPECT_FALSE(d.OfferInfos.has_value());
}

TEST(RecordReading, LenientNumberAndFlagForms) {
    const std::string base = RecordXml::Write(DataGame{});
    struct Case {
        const char *from, *to;
        bool (*check)(const DataGame&);
    };
    const Case cases[] = {
        {"<Coin>500</Coin>", "<Coin>  42\n </Coin>", [](const DataGame& d) { return d.PlayerProfile.Coin == 42; }},
        {"<Coin>500</Coin>", "<Coin>+7</Coin>", [](const DataGame& d) { return d.PlayerProfile.Coin == 7; }},
        {"<Coin>500</Coin>", "<Coin>-2147483648</Coin>",
         [](const DataGame& d) { return d.PlayerProfile.Coin == INT32_MIN; }},
        {"<TimeEnergy>0</TimeEnergy>", "<TimeEnergy>-9223372036854775808</TimeEnergy>",
         [](const DataGame& d) { return d.PlayerProfile.TimeEnergy == INT64_MIN; }},
        {"<IsMusic>true</IsMusic>", "<IsMusic>0</IsMusic>", [](const DataGame& d) { return !d.IsMusic; }},
        {"<IsRateUs>false</IsRateUs>", "<IsRateUs> 1 </IsRateUs>", [](const DataGame& d) { return d.IsRateUs; }},
        {"<TaskType>LEVEL_COMPLETE</TaskType>", "<TaskType>2</TaskType>",
         [](const DataGame& d) { return d.ListStages[0].MissionsStatus[0].TaskType == game::TaskType::UNDAMAGED; }},
        {"<CurrentCountryCode />", "<CurrentCountryCode><![CDATA[a<b]]></CurrentCountryCode>",
         [](const DataGame& d) { return d.PlayerProfile.CurrentCountryCode == "a<b"; }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.check(ReadOk(Replace(base, c.from, c.to)))) << c.to;
}

TEST(RecordReading, AnUnreadableValueKeepsItsDefaultAndIsReported) {
    const std::string base = RecordXml::Write(Played());
    struct Case {
        const char *from, *to, *field, *reason;
        bool (*kept)(const DataGame&);
    };
    const Case cases[] = {
        {"<Coin>123456</Coin>", "<Coin>lots</Coin>", "DataGame.PlayerProfile.Coin",
         "expected a whole number, got \"lots\"", [](const DataGame& d) { return d.PlayerProfile.Coin == 500; }},
        {"<Coin>123456</Coin>", "<Coin>12.5</Coin>", "DataGame.PlayerProfile.Coin", "expected a whole number",
         [](const DataGame& d) { return d.PlayerProfile.Coin == 500; }},
        {"<Gem>77</Gem>", "<Gem>99999999999</Gem>", "DataGame.PlayerProfile.Gem", "out of range for a 32-bit",
         [](const DataGame& d) { return d.PlayerProfile.Gem == 0; }},
        {"<TimeEnergy>-8584975396854775808</TimeEnergy>", "<TimeEnergy>-9223372036854775809</TimeEnergy>",
         "DataGame.PlayerProfile.TimeEnergy", "out of range for a 64-bit",
         [](const DataGame& d) { return d.PlayerProfile.TimeEnergy == 0; }},
        {"<IsMusic>false</IsMusic>", "<IsMusic>yes</IsMusic>", "DataGame.IsMusic", "expected true or false",
         [](const DataGame& d) { return d.IsMusic; }},
        {"<Level>55</Level>", "<Level></Level>", "DataGame.PlayerProfile.ShipParts[4].Level", "got \"\"",
         [](const DataGame& d) {
             return d.PlayerProfile.ShipParts[4].Level == 0 && d.PlayerProfile.ShipParts[4].Rank == 1;
         }},
        {"<int>9</int>", "<int>nine</int>", "DataGame.PlayerProfile.NumBoosters[5]", "expected a whole number",
         [](const DataGame& d) { return d.PlayerProfile.NumBoosters == std::vector<int32_t>{1, 0, 5, 0, 0, 0}; }},
        {"<QuestType>WIN_GAME</QuestType>", "<QuestType>WIN_GAMES</QuestType>", "DataGame.QuestInfos[0].QuestType",
         "expected a QuestType name, got \"WIN_GAMES\"",
         [](const DataGame& d) {
             return d.QuestInfos[0].QuestType == game::QuestType::WATCH_ADS && d.QuestInfos[0].Value == 5;
         }},
    };
    for (const Case& c : cases) {
        const auto result = RecordXml::Read(Replace(base, c.from, c.to));
        ASSERT_TRUE(result.Record.has_value()) << c.to;
        ASSERT_EQ(result.Problems.size(), 1u) << c.to;
        EXPECT_EQ(result.Problems[0].Field, c.field);
        EXPECT_NE(result.Problems[0].Reason.find(c.reason), std::string::npos) << result.Problems[0].Reason;
        EXPECT_TRUE(c.kept(*result.Record)) << c.to;
        EXPECT_EQ(result.Record->BestKillEnemy, 410) << "everything else is read";
        EXPECT_EQ(result.Record->ListStages[7].CurrentMode, 2);
    }
}

TEST(RecordReading, TextThatIsNoRecordFailsWithAReason) {
    const std::string good = RecordXml::Write(Played());
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "no element"},
        {"   \n ", "no element"},
        {"garbage that is not XML", "no element"},
        {"<DataGame><Coin>5</Coin>", "not an XML document"},
        {good.substr(0, good.size() / 2), "not an XML document"},
        {"<?xml version=\"1.0\"?>\n<Profile><Coin>5</Coin></Profile>", "the root element is <Profile>"},
        {"<DataGame><Coin>1</Coin></DataGame><DataGame />", "more than one root element"},
    };
    for (const Case& c : cases) {
        const auto result = RecordXml::Read(c.text);
        EXPECT_FALSE(result.Record.has_value()) << c.text.substr(0, 60);
        EXPECT_NE(result.Error.find(c.reason), std::string::npos) << result.Error;
    }
    EXPECT_NE(RecordXml::Read("<DataGame>\n<IsMusic>true</IsMusc>\n</DataGame>").Error.find("line 2"),
              std::string::npos)
        << "parse errors say where";
}

}  // namespace
