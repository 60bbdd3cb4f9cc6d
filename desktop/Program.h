#pragma once
// The desktop program from command line to exit: options, script, backend, asset and store
// folders, the game's entry point, the loop, and the outputs at exit.
//
// Everything that can be wrong with the command line or its files is found before the store is
// touched: such a run writes nothing to the store, prints one line and exits with status 2.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace desktop {

// How the program reaches the game: the same entry point as the phone's.
struct GameEntry {
    // Passes the launch options, then calls the native entry point (which creates the
    // application object). language: the --lang code, empty for the system's choice.
    std::function<void(int startMode, unsigned seed, const std::string& language)> start;
    // Destroys the application object.
    std::function<void()> shutdown;
    // The "globals" object of the state JSON.
    std::function<nlohmann::json()> globals;
};

// args without the program name. Returns the exit status: 0, 1 if the game could not run or an
// output could not be written, 2 for a bad command line or script.
int runProgram(const std::vector<std::string>& args, const GameEntry& game);

} // namespace desktop
