/*
 * Checks that a damaged save file is reported by a notice on the map, once in a run, and that an
 * ordinary start shows none. The save must be written before ShowMap, because that call sets up
 * the progress that reads it.
 */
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
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement.
        std::ofstream(SaveFilePath(game->config.dataDir), std::ios::binary) << bytes;
    }
    bool NoticeOpen() { return Open("NoticePopup(Clone)"); }
};

TEST_F(MapNoticeTest, ADamagedSaveIsToldOnTheMapOnceAndOkClosesTheNotice) {
    // The JSON stops before its closing brace and so cannot be parsed.
    WriteSave("{\"player_coin\": 12");
    ShowMap();
    ASSERT_TRUE(NoticeOpen());
    EXPECT_EQ(Text("NoticePopup(Clone)/Title"), "Saved progress");
    std::string message = Text("NoticePopup(Clone)/Message");
    // The label's text may be broken into lines anywhere; spaces in place of the breaks let a
    // phrase be found across them.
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

} // namespace
} // namespace sprinkles
