#pragma once

// Builds a play board from an ASCII picture and drives it through the same paths a player uses.
//
// Cells are separated by spaces, rows by separate strings. A cell is a piece code, optionally
// followed by "/" and layer letters:
//   b g o p r y   plain donut of colour 1..6 (blue green orange purple red yellow)
//   b| b- b* bx   column, row, bomb and X breaker of that colour
//   @             rainbow          m   marshmallow          ?   random donut
//   c1 .. c6      chocolate with 1..6 layers
//   kb .. ky      rock candy of a colour        k?  random rock candy
//   gb .. gy      gingerbread man of a colour   g?  random gingerbread
//   t1 .. t20     collectible 1..20
//   .             a tile without a piece
//   #             no tile (a hole)              ~   a pass-through gap
// Layer letters after "/": 1 2 3 waffle layers, c cage, d dark tile (default light).
// Example: {"b b r/c", "r g. b", "# ~ y/2"}.

#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <concepts>
#include <sstream>
#include <string>
#include <vector>

namespace sprinkles::testing {

// Points of a destroyed piece in the shipped game (scoreItem), and during the pre-win autoplay
// (finishedScoreItem); tests about the shipped game state them rather than read the settings back.
inline constexpr int POINTS_PER_PIECE = 50;
inline constexpr int POINTS_PER_PIECE_AT_THE_END = 5;

// One cell of an ASCII board.
struct AsciiCell {
    TILE_TYPE tile = TILE_TYPE::LIGHT_TILE;
    ITEM_TYPE item = ITEM_TYPE::NONE;
    WAFFLE_TYPE waffle = WAFFLE_TYPE::NONE;
    CAGE_TYPE cage = CAGE_TYPE::NONE;
};

inline int ColorLetterToColor(char c) {
    const std::string letters = "bgopry";
    const auto at = letters.find(c);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

inline char ColorToLetter(int color) {
    return color >= 1 && color <= 6 ? "bgopry"[color - 1] : '?';
}

// The piece type a code names; throws on an unknown code so a typo fails the test loudly.
inline ITEM_TYPE PieceFromCode(const std::string& code) {
    using T = ITEM_TYPE;
    if (code == "@")
        return T::DONUT_RAINBOW;
    if (code == "m")
        return T::MARSHMALLOW;
    if (code == "?")
        return T::DONUT_RAMDOM;
    if (code == "k?")
        return T::ROCK_CANDY_RANDOM;
    if (code == "g?")
        return T::GINGERBREAD_RANDOM;
    if (code.size() == 2 && code[0] == 'c' && code[1] >= '1' && code[1] <= '6')
        return static_cast<T>(T::CHOCOLATE_1_LAYER + (code[1] - '1'));
    if (code.size() == 2 && code[0] == 'k' && ColorLetterToColor(code[1]))
        return ItemKind::RockCandyOfColor(ColorLetterToColor(code[1]));
    if (code.size() == 2 && code[0] == 'g' && ColorLetterToColor(code[1]))
        return ItemKind::GingerbreadOfColor(ColorLetterToColor(code[1]));
    if (code.size() >= 2 && code[0] == 't') {
        const int number = std::stoi(code.substr(1));
        if (number >= 1 && number <= 20)
            return static_cast<T>(T::COLLECTIBLE_1 + number - 1);
    }
    const int color = code.empty() ? 0 : ColorLetterToColor(code[0]);
    if (color && code.size() == 1)
        return ItemKind::DonutOfColor(color);
    if (color && code.size() == 2) {
        switch (code[1]) {
        case '|':
            return ItemKind::GetColumnBreaker(ItemKind::DonutOfColor(color));
        case '-':
            return ItemKind::GetRowBreaker(ItemKind::DonutOfColor(color));
        case '*':
            return ItemKind::GetBombBreaker(ItemKind::DonutOfColor(color));
        case 'x':
            return ItemKind::GetXBreaker(ItemKind::DonutOfColor(color));
        }
    }
    throw std::invalid_argument("unknown piece code \"" + code + "\"");
}

// The code of a piece type (the inverse of PieceFromCode for concrete pieces).
inline std::string CodeFromPiece(int type) {
    using T = ITEM_TYPE;
    if (type == T::DONUT_RAINBOW)
        return "@";
    if (type == T::MARSHMALLOW)
        return "m";
    if (ItemKind::IsChocolate(type))
        return "c" + std::to_string(type - T::CHOCOLATE_1_LAYER + 1);
    if (ItemKind::IsRockCandy(type))
        return std::string("k") + ColorToLetter(ItemKind::ColorOf(type));
    if (ItemKind::IsGingerbread(type))
        return std::string("g") + ColorToLetter(ItemKind::ColorOf(type));
    if (ItemKind::IsCollectible(type))
        return "t" + std::to_string(type - T::COLLECTIBLE_1 + 1);
    const int color = ItemKind::DonutFamilyColor(type);
    if (!color)
        return "?" + std::to_string(type);
    std::string code(1, ColorToLetter(color));
    if (ItemKind::IsColumnBreaker(type))
        code += '|';
    else if (ItemKind::IsRowBreaker(type))
        code += '-';
    else if (ItemKind::IsBombBreaker(type))
        code += '*';
    else if (ItemKind::IsXBreaker(type))
        code += 'x';
    return code;
}

inline AsciiCell ParseCell(const std::string& token) {
    AsciiCell cell;
    const auto slash = token.find('/');
    const std::string code = token.substr(0, slash);
    if (slash != std::string::npos)
        for (char layer : token.substr(slash + 1)) {
            if (layer >= '1' && layer <= '3')
                cell.waffle = static_cast<WAFFLE_TYPE>(WAFFLE_TYPE::WAFFLE_1 + (layer - '1'));
            else if (layer == 'c')
                cell.cage = CAGE_TYPE::CAGE_1;
            else if (layer == 'd')
                cell.tile = TILE_TYPE::DARD_TILE;
            else
                throw std::invalid_argument("unknown layer letter in \"" + token + "\"");
        }
    if (code == "#")
        cell.tile = TILE_TYPE::NONE;
    else if (code == "~")
        cell.tile = TILE_TYPE::PASS_THROUGH;
    else if (code != ".")
        cell.item = PieceFromCode(code);
    return cell;
}

inline std::vector<std::string> SplitCells(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> cells;
    for (std::string token; in >> token;)
        cells.push_back(token);
    return cells;
}

// Fills the loader's fields for an ASCII board: size, layers, all six colours at weight 1 unless
// `colors` names fewer (letters of the colours in play), and a generous move budget.
inline void LoadAsciiLevel(LevelLoader& loader, const std::vector<std::string>& rows,
                           const std::string& colors = "bgopry", int moves = 20) {
    loader.Clear();
    loader.level = 1;
    loader.row = static_cast<int>(rows.size());
    loader.column = 0;
    for (const auto& row : rows) {
        const auto cells = SplitCells(row);
        if (loader.column == 0)
            loader.column = static_cast<int>(cells.size());
        if (static_cast<int>(cells.size()) != loader.column)
            throw std::invalid_argument("ragged ASCII board at row \"" + row + "\"");
        for (const auto& token : cells) {
            const AsciiCell cell = ParseCell(token);
            loader.tileLayerData.push_back(cell.tile);
            loader.itemLayerData.push_back(cell.item);
            loader.waffleLayerData.push_back(cell.waffle);
            loader.cageLayerData.push_back(cell.cage);
        }
    }
    for (char c : colors) {
        const int color = ColorLetterToColor(c);
        loader.usingDonuts.push_back(ItemKind::DonutOfColor(color));
        loader.usingColors.push_back(color);
        loader.donutWeight.push_back(1);
    }
    loader.moves = moves;
    loader.score1Star = 1000;
    loader.score2Star = 2000;
    loader.score3Star = 3000;
}

// A headless play board built from ASCII rows. The level start (popups, the no-match pass) is
// skipped and hints are off: tests set the pieces they want and drive the rules themselves.
class BoardFixture : public ::testing::Test {
protected:
    HeadlessEngine engine{FreshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    Ref<Board> board;

    // Creates the singletons, the camera and the board; `setup` may change the loader before the
    // board is generated (targets, markers, moves).
    template <class Setup>
    requires std::invocable<Setup&, LevelLoader&>
    void Build(const std::vector<std::string>& rows, Setup setup, const std::string& colors = "bgopry") {
        SceneService& scene = engine->scene;
        if (!Configure::instance)
            scene.Create("Configure")->AddComponent<Configure>();
        // The idle hint loop (and its reshuffle) would change the pieces under a test; hint tests turn it on.
        Configure::instance->showHint = false;
        if (!LevelLoader::instance)
            scene.Create("LevelLoader")->AddComponent<LevelLoader>();
        if (!scene.MainCamera()) {
            Camera* camera = scene.Create("Main Camera")->AddComponent<Camera>();
            camera->orthographicSize = 6.4f;
        }
        LoadAsciiLevel(*LevelLoader::instance, rows, colors);
        setup(*LevelLoader::instance);
        SceneObject* object = scene.Create("Board");
        Board* created = object->AddComponent<Board>();
        created->runStartSequence = false;
        board = created;
        const LevelLoader& l = *LevelLoader::instance;
        created->moveLeft = l.moves;
        created->target1Left = l.target1Amount;
        created->target2Left = l.target2Amount;
        created->target3Left = l.target3Amount;
        created->target4Left = l.target4Amount;
        created->GenerateBoard();
        created->state = GAME_STATE::WAITING_USER_SWAP;
        engine.Frame();
    }
    void Build(const std::vector<std::string>& rows, const std::string& colors = "bgopry") {
        Build(
            rows, [](LevelLoader&) {}, colors);
    }

    Node* NodeAt(int i, int j) const { return board->GetNode(i, j); }
    Item* ItemAt(int i, int j) const {
        Node* node = NodeAt(i, j);
        return node ? node->item.Get() : nullptr;
    }

    // The pieces as rows of codes ("." for an empty cell, "#" and "~" for holes and gaps).
    std::vector<std::string> Pieces() const {
        std::vector<std::string> rows;
        const LevelLoader& l = *LevelLoader::instance;
        for (int i = 0; i < l.row; ++i) {
            std::string line;
            for (int j = 0; j < l.column; ++j) {
                Node* node = NodeAt(i, j);
                std::string code = ".";
                if (node && node->tile && node->tile->type == TILE_TYPE::NONE)
                    code = "#";
                else if (node && node->tile && node->tile->type == TILE_TYPE::PASS_THROUGH)
                    code = "~";
                else if (Item* item = node ? node->item.Get() : nullptr)
                    code = CodeFromPiece(item->type);
                line += (j ? " " : "") + code;
            }
            rows.push_back(line);
        }
        return rows;
    }

    // The world point of a cell's centre in design pixels, origin top-left (as input events take).
    Vec2 CellOnScreen(int i, int j) const {
        const Vec3 world = board->NodeLocalPosition(i, j);
        const Vec3 screen = engine.engine->scene.MainCamera()->WorldToScreenPoint(world);
        return {screen.x, 1280.f - screen.y};
    }

    // Swipes from cell (i, j) one cell toward (di, dj) through pointer events, one frame each.
    void Swipe(int i, int j, int di, int dj) {
        const Vec2 from = CellOnScreen(i, j);
        const Vec2 to = CellOnScreen(i + di, j + dj);
        using Kind = InputState::EventKind;
        engine->input.Queue({Kind::DOWN, from});
        engine.Frame();
        engine->input.Queue({Kind::MOVE, {from.x + (to.x - from.x) * 0.5f, from.y + (to.y - from.y) * 0.5f}});
        engine.Frame();
        engine->input.Queue({Kind::MOVE, to});
        engine.Frame();
        engine->input.Queue({Kind::UP, to});
        engine.Frame();
    }

    // Runs frames until the board waits for a swap again with nothing in flight (at most `seconds`).
    bool Settle(double seconds = 30) {
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            engine.Frame();
            if (board && board->Idle() && board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap)
                return true;
        }
        return false;
    }
};

} // namespace sprinkles::testing
