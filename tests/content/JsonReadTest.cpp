#include "content/JsonRead.hpp"

#include <gtest/gtest.h>
#include <string>

TEST(JsonRead, ParseKeepsKeyOrderAndTheRulesOfRepeatedKeys)
{
    Json d = JsonRead::parse(R"({"b": 1, "a": {"z": [1, 2.5, "x", null, true], "y": {}}, "b": 3, "c": []})");
    ASSERT_TRUE(d.is_object());
    // A repeated key keeps its first place and takes the last value, as the library's own parser does.
    EXPECT_EQ(d.dump(), R"({"b":3,"a":{"z":[1,2.5,"x",null,true],"y":{}},"c":[]})");
    EXPECT_EQ(
        d.dump(),
        Json::parse(R"({"b": 1, "a": {"z": [1, 2.5, "x", null, true], "y": {}}, "b": 3, "c": []})").dump());
    // The same in objects short and long (a long one has its repeated keys found at its end).
    for (int keys : {3, 16, 17, 40, 5000})
    {
        std::string text = "{";
        for (int i = 0; i < keys; ++i)
            text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
        text += "\"k1\": \"again\", \"k" + std::to_string(keys - 1) + "\": [], \"k1\": \"last\", \"end\": 0}";
        EXPECT_EQ(JsonRead::parse(text).dump(), Json::parse(text).dump()) << keys << " keys";
    }
    EXPECT_EQ(JsonRead::parse("18446744073709551615").get<std::uint64_t>(), 18446744073709551615ull);
    EXPECT_EQ(JsonRead::parse("-7").get<std::int64_t>(), -7);
}

TEST(JsonRead, TextsThatAreNotOneJsonValueAreDiscarded)
{
    for (const std::string& text :
         {std::string(""), std::string("{\"a\": 1"), std::string("{} {}"), std::string("[1,]"),
          std::string("1e999"), std::string(257, '['), std::string("{\"a\": \"\xff\"}")})
        EXPECT_TRUE(JsonRead::parse(text).is_discarded()) << text.substr(0, 20);
    EXPECT_FALSE(JsonRead::parse(std::string(256, '[') + std::string(256, ']')).is_discarded());
}

TEST(JsonRead, ManyKeysReadAndWriteInOrder)
{
    // 100,000 keys: the reader and append_new_key are linear, so this is quick even under the sanitizers.
    std::string text = "{";
    Json built = Json::object();
    for (int i = 0; i < 100000; ++i)
    {
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
        JsonRead::append_new_key(built, "k" + std::to_string(i), i);
    }
    text += "}";
    Json d = JsonRead::parse(text);
    ASSERT_EQ(d.size(), 100000u);
    EXPECT_EQ(d.begin().key(), "k0");
    EXPECT_EQ(JsonRead::opt_int(d, "k99999"), 99999);
    EXPECT_EQ(d, built);
    EXPECT_EQ(d.dump(), text);
}
