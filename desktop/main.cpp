// The desktop program: the game in a window, or headless as its test and demo driver.

#include "app/NativeEntry.h"
#include "app/StateSource.h"
#include "desktop/Program.h"

int main(int argc, char** argv) {
    const desktop::GameEntry game{
        [](int startMode, unsigned seed, const std::string& language) {
            quarvos::setLaunchOptions({startMode, seed, language});
            quarvos::nativeInit();
        },
        quarvos::nativeShutdown,
        globalsState,
    };
    return desktop::runProgram({argv + 1, argv + argc}, game);
}
