// The Facebook holder: the request list, its stored text "loadMsg", and the ever-logged-in flag.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/LogTexts.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "social/FaceBookUtil.h"
#include "support/GameFixture.h"
#include "support/LogLine.h"

namespace {

// A holder made now, as at a fresh start of the game: it restores from whatever is stored.
class RestartedFaceBookUtil : public FaceBookUtil {
public:
    // Feeds answers and stored text into separate holders and compares the resulting request lists
    // field by field. An answer goes through parseMsg, which adds its requests and saves the list
    // as text under loadMsg, and a later holder rebuilds the list from that text. Each saved
    // record is rid|uid|uname|action|heart followed by a semicolon. A simulated restart reopens
    // the store before making the new holder, so nothing carries over through the old one.
    RestartedFaceBookUtil() = default;
};

// One request copied out in the order of the stored text. MsgInfo::create takes the same values in
// another order: uid, uname, action, heart, rid.
struct Fields {
    std::string rid, uid, uname, action, heart;
    bool operator==(const Fields& o) const {
        return rid == o.rid && uid == o.uid && uname == o.uname && action == o.action && heart == o.heart;
    }
};
// GoogleTest picks this up to print readable fields when a list comparison fails.
std::ostream& operator<<(std::ostream& os, const Fields& f) {
    return os << "{" << f.rid << "," << f.uid << "," << f.uname << "," << f.action << "," << f.heart << "}";
}

std::vector<Fields> fieldsOf(const FaceBookUtil& holder) {
    std::vector<Fields> out;
    for (const auto& m : holder.getMsgLsit())
        out.push_back({m->getRid(), m->getUid(), m->getUname(), m->getAction(), m->getHeart()});
    return out;
}

// The list is pasted in as raw JSON, so a test can pass elements of the wrong kind, but the text
// has to stay valid JSON for the answer to parse.
std::string answerWithList(const std::string& list) {
    return R"({"to_group":"group_1","calling_method_name":"FbMsgCallBack","calling_method_params":{"list":)" + list +
           "}}";
}

class FaceBookUtilTest : public testing_support::GameFixture {
protected:
    // The default tells a key that was never written apart from one that holds an empty text.
    std::string stored() const { return engine::SettingsStore::instance().getStringForKey("loadMsg", "<unset>"); }
    // Closes and reopens the store file, then makes a fresh holder: a restart of the game.
    std::unique_ptr<RestartedFaceBookUtil> restart() {
        engine::SettingsStore::instance().close();
        engine::SettingsStore::instance().open(storePath());
        // Made last because the holder reads the store while it is being constructed.
        return std::make_unique<RestartedFaceBookUtil>();
    }
};

TEST_F(FaceBookUtilTest, StartsEmptyWithNothingStored) {
    RestartedFaceBookUtil holder;
    EXPECT_FALSE(holder.getIsFbLogin());
    EXPECT_EQ(holder.getFaceBookState(), 0);
    EXPECT_EQ(holder.getMyUserInfo(), nullptr);
    EXPECT_TRUE(holder.getMsgLsit().empty());
    EXPECT_TRUE(holder.getUserInfoGroup().empty());
    EXPECT_FALSE(holder.getFaceBookEverLogin());
}

TEST_F(FaceBookUtilTest, MessageAnswerAddsTheListedRequests) {
    RestartedFaceBookUtil holder;
    // Seven elements leave two requests. The text, number and null elements are passed over
    // without ending the loop, so r4 after them is still read.
    holder.parseMsg(answerWithList(R"([
        {"action":"ask","uid":"u1","uname":"Ann","heart":"1","rid":"r1"},
        {"action":"ask","uid":"u2","heart":"1","rid":"r2"},
        {"action":"give","uid":"u3","uname":"Cy","heart":"2","rid":"r1"},
        "not an object", 7, null,
        {"action":"give","uid":"u4","uname":"Di","heart":"3","rid":"r4"}
    ])"));
    // The element without "uname" is skipped, the repeated rid r1 is added once.
    EXPECT_EQ(fieldsOf(holder),
              (std::vector<Fields>{{"r1", "u1", "Ann", "ask", "1"}, {"r4", "u4", "Di", "give", "3"}}));
    EXPECT_EQ(stored(), "r1|u1|Ann|ask|1;r4|u4|Di|give|3;");
    EXPECT_TRUE(
        engine::Log::contains(testing_support::logLine(LogTexts::kSaveMsg, "r1|u1|Ann|ask|1;r4|u4|Di|give|3;")));
}

TEST_F(FaceBookUtilTest, MissingOrMistypedTextMembersReadAsEmpty) {
    RestartedFaceBookUtil holder;
    // A request needs its action, uid and uname members to be present, though not to be texts,
    // while heart and rid may be absent. The number 5 is not turned into "5"; it reads as empty.
    holder.parseMsg(answerWithList(R"([
        {"action":"ask","uid":"u1","uname":"Ann"},
        {"action":"ask","uid":"u2","uname":"Bo","heart":5,"rid":"r2"},
        {"action":1,"uid":["u3"],"uname":null,"heart":"h","rid":"r3"}
    ])"));
    EXPECT_EQ(
        fieldsOf(holder),
        (std::vector<Fields>{{"", "u1", "Ann", "ask", ""}, {"r2", "u2", "Bo", "ask", ""}, {"r3", "", "", "", "h"}}));
}

TEST_F(FaceBookUtilTest, AnswersWithoutAListChangeNothing) {
    RestartedFaceBookUtil holder;
    // The first text does not parse at all. The others parse but have no array at
    // calling_method_params.list: it is absent, an object, or sits at the top level.
    const char* texts[] = {
        "{",
        R"({"calling_method_params":{}})",
        R"({"calling_method_params":{"list":{"action":"a","uid":"u","uname":"n"}}})",
        R"({"calling_method_params":"list"})",
        R"({"list":[{"action":"a","uid":"u","uname":"n","rid":"r"}]})",
        R"([1,2,3])",
    };
    for (const char* text : texts) holder.parseMsg(text);
    // Empty text takes its own path and logs its own line instead of a parse error.
    holder.parseMsg("");
    EXPECT_TRUE(holder.getMsgLsit().empty());
    EXPECT_EQ(stored(), "<unset>");
    EXPECT_TRUE(engine::Log::contains("GetParseError "));
    EXPECT_TRUE(engine::Log::contains(LogTexts::kParseMsgEmpty));
}

TEST_F(FaceBookUtilTest, DuplicateRidIsIgnoredWithoutASave) {
    RestartedFaceBookUtil holder;
    holder.addLMsg(MsgInfo::create("u1", "Ann", "ask", "1", "r1"));
    // Overwrites the saved list, so a save by the next call would replace the marker and be seen.
    engine::SettingsStore::instance().setStringForKey("loadMsg", "marker");
    // The other fields all differ, which shows that the rid alone decides and that the first
    // request is kept.
    holder.addLMsg(MsgInfo::create("u9", "Zed", "give", "9", "r1"));
    EXPECT_EQ(fieldsOf(holder), (std::vector<Fields>{{"r1", "u1", "Ann", "ask", "1"}}));
    EXPECT_EQ(stored(), "marker");
}

TEST_F(FaceBookUtilTest, ListSurvivesARestartInOrder) {
    {
        RestartedFaceBookUtil holder;
        // The rids arrive as r3, r1, r2, so sorting anywhere on the way would show.
        holder.parseMsg(answerWithList(R"([
            {"action":"ask","uid":"u3","uname":"C","heart":"3","rid":"r3"},
            {"action":"ask","uid":"u1","uname":"A","heart":"1","rid":"r1"},
            {"action":"give","uid":"u2","uname":"B","heart":"","rid":"r2"}
        ])"));
    }
    auto after = restart();
    EXPECT_EQ(fieldsOf(*after),
              (std::vector<Fields>{
                  {"r3", "u3", "C", "ask", "3"}, {"r1", "u1", "A", "ask", "1"}, {"r2", "u2", "B", "give", ""}}));
    // Restoring does not write: the stored text is as it was.
    EXPECT_EQ(stored(), "r3|u3|C|ask|3;r1|u1|A|ask|1;r2|u2|B|give|;");
    EXPECT_EQ(after->getMsgCountInfoString(), stored());
}

TEST_F(FaceBookUtilTest, SeparatorsInANameComeBackSplitDifferently) {
    {
        RestartedFaceBookUtil holder;
        holder.addLMsg(MsgInfo::create("u1", "A|B", "ask", "1", "r1"));
        holder.addLMsg(MsgInfo::create("u2", "C;D", "give", "2", "r2"));
    }
    // Names are written without escaping, so the separators inside them land in the stored text as
    // they are.
    EXPECT_EQ(stored(), "r1|u1|A|B|ask|1;r2|u2|C;D|give|2;");
    auto after = restart();
    // Decoding splits at each semicolon first: the second record ends after "C", and "D|give|2"
    // becomes a third record whose rid is "D". Two saved requests thus come back as three.
    EXPECT_EQ(fieldsOf(*after), (std::vector<Fields>{
                                    {"r1", "u1", "A", "B", "ask"},  // the sixth field is dropped
                                    {"r2", "u2", "C", "", ""},
                                    {"D", "give", "2", "", ""},
                                }));
}

TEST_F(FaceBookUtilTest, DecodingStoredTextAlwaysEnds) {
    struct Case {
        const char* text;
        std::vector<Fields> messages;
    };
    // A missing final semicolon still closes the last record, and missing fields read as empty.
    // Empty text gives no record, but a lone ";" gives one with five empty fields. Fields past the
    // fifth are dropped.
    const Case cases[] = {
        {"", {}},
        {"r|u|n|a|h;", {{"r", "u", "n", "a", "h"}}},
        {"r|u|n|a|h;s|v|m|b|i;", {{"r", "u", "n", "a", "h"}, {"s", "v", "m", "b", "i"}}},
        {"r|u|n|a|h", {{"r", "u", "n", "a", "h"}}},  // last record without its ";"
        {"r|u|n|a|h;s|v", {{"r", "u", "n", "a", "h"}, {"s", "v", "", "", ""}}},
        {"r|u;", {{"r", "u", "", "", ""}}},  // fewer than five fields
        {"r;", {{"r", "", "", "", ""}}},
        {";", {{"", "", "", "", ""}}},
        {"||||;", {{"", "", "", "", ""}}},
        {"a|b|c|d|e|f|g;", {{"a", "b", "c", "d", "e"}}},
        {"|", {{"", "", "", "", ""}}},
    };
    for (const Case& c : cases) {
        // Decoding adds to the list, so each case needs a holder of its own.
        RestartedFaceBookUtil holder;
        holder.parseMsgCountInfoString(c.text);
        EXPECT_EQ(fieldsOf(holder), c.messages) << "\"" << c.text << "\"";
    }
}

TEST_F(FaceBookUtilTest, DecodingAppends) {
    RestartedFaceBookUtil holder;
    holder.parseMsgCountInfoString("r1|u|n|a|h;");
    holder.parseMsgCountInfoString("r1|u|n|a|h;");  // no duplicate check here
    // Unlike addLMsg, decoding takes the same rid twice, and encoding then writes both records.
    EXPECT_EQ(holder.getMsgLsit().size(), 2u);
    EXPECT_EQ(holder.getMsgCountInfoString(), "r1|u|n|a|h;r1|u|n|a|h;");
}

TEST_F(FaceBookUtilTest, EverLoggedInIsStored) {
    {
        RestartedFaceBookUtil holder;
        holder.setFaceBookEverLogin(true);
        EXPECT_TRUE(holder.getFaceBookEverLogin());
    }
    // The holder that set the flag is already gone, so the value can only come from the store.
    EXPECT_TRUE(restart()->getFaceBookEverLogin());
}

}  // namespace
