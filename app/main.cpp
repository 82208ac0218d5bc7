// The `orchard` executable: the command line, then the game in a window or headless.
#include <iostream>
#include <string>
#include <vector>

#include "app/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return RunMain(args, std::cout, std::cerr);
}
