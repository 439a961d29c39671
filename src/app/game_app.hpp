#pragma once

#include "app/command_line.hpp"
#include "platform/backend.hpp"
#include "platform/data_lock.hpp"
#include "platform/input_script.hpp"

#include <memory>
#include <optional>
#include <string>

namespace sprinkles {

// A start that has been checked before any window opens.
struct StartPlan {
    AppOptions options;
    // The parsed --script.
    std::optional<InputScript> script;
    // The seed of this run (the given one, or one drawn now).
    std::uint64_t seed = 1;
    // The data folder's lock, held for as long as the plan (and the game run from it) lives.
    std::shared_ptr<DataFolderLock> dataLock;
};

// What a refused start shows a player who may have no terminal (the desktop menu started the game).
struct PlayerNotice {
    // The message box's title.
    std::string title;
    // A few plain sentences: what is wrong and what to do.
    std::string text;
};

// Checks everything the options name on disk: the data folder (made when missing), the script,
// the screenshot's folder and the chosen level, which must load; then takes the data folder's lock,
// which another running game may hold. On a problem returns nothing and sets error to one line
// naming the option or file and what is wrong; a problem with the data folder, which a player
// meets without any option given, also fills notice when one is passed.
std::optional<StartPlan> PrepareStart(const AppOptions& options, std::string& error,
                                      PlayerNotice* notice = nullptr);

// Runs the game on a back end until it quits (the frame count reached, a script's quit, the
// window closed) and returns the exit status: 0, or 1 when a screenshot could not be written.
int RunGame(const StartPlan& plan, std::unique_ptr<Backend> backend);

} // namespace sprinkles
