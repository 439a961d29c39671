#include "map_fixture.hpp"

#include "platform/engine.hpp"
#include "progress/save_file.hpp"
#include "ui/notice_popup.hpp"

#include <algorithm>
#include <fstream>

namespace sprinkles {
namespace {

using testing::MapFixture;

class MapNoticeTest : public MapFixture {
protected:
    void WriteSave(const std::string& bytes) {
        std::ofstream(SaveFilePath(game->config.dataDir), std::ios::binary) << bytes;
    }
    bool NoticeOpen() { return Open("NoticePopup(Clone)"); }
};

TEST_F(MapNoticeTest, ADamagedSaveIsToldOnTheMapOnceAndOkClosesTheNotice) {
    WriteSave("{\"player_coin\": 12");
    ShowMap();
    ASSERT_TRUE(NoticeOpen());
    EXPECT_EQ(Text("NoticePopup(Clone)/Title"), "Saved progress");
    std::string message = Text("NoticePopup(Clone)/Message");
    std::replace(message.begin(), message.end(), '\n', ' ');
    EXPECT_NE(message.find("could not be read"), std::string::npos) << message;
    EXPECT_NE(message.find("donut.dat.damaged-"), std::string::npos) << "names the kept file: " << message;
    game.Run(0.7);
    TapName("NoticePopup(Clone)/OK Button");
    game.Run(1.0);
    EXPECT_FALSE(NoticeOpen());

    // Back on the map later in the same run: the player was told already.
    ASSERT_TRUE(game->scene.LoadScreen(MAP_SCREEN));
    game.Frame();
    EXPECT_FALSE(NoticeOpen());
}

TEST_F(MapNoticeTest, AGoodSaveOrNoSaveOpensNoNotice) {
    ShowMap();
    EXPECT_FALSE(NoticeOpen());
}

TEST(WrapText, BreaksBetweenWordsAndKeepsALongWordWhole) {
    const struct {
        std::string text;
        std::size_t length;
        std::string wrapped;
    } cases[] = {
        {"", 10, ""},
        {"short", 10, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"a donut.dat.damaged-20260101-120000 b", 12, "a\ndonut.dat.damaged-20260101-120000\nb"},
        {"  spaced   out  ", 20, "spaced out"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapText(c.text, c.length), c.wrapped) << c.text;
}

} // namespace
} // namespace sprinkles
