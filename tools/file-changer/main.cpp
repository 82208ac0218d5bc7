// file-changer: checks a source file for the remote-configuration generator's marker lines.
//
//   file-changer [FILE]          every missing marker ("Line does not exist in " FILE), then the line count
//   file-changer --count FILE    the number of lines of FILE
//
// FILE defaults to source.txt. Exit 0 when every marker is there, 1 when one is missing, 2 on a usage error
// or an unreadable file.
#include <iostream>
#include <string>

#include "core/editor/FileChanger.h"

using Loomkit::Assistants::Helper::FileChanger;

int main(int argc, char** argv) {
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << "usage: file-changer [FILE]        report the generator's markers missing from FILE\n"
                     "       file-changer --count FILE  print the number of lines of FILE\n"
                     "FILE defaults to source.txt.\n";
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--count") {
        if (argc != 3) {
            std::cerr << "file-changer: --count needs one file\n";
            return 2;
        }
        const long lines = FileChanger::CountLinesInFile(argv[2]);
        if (lines < 0) {
            std::cerr << "file-changer: cannot read " << argv[2] << "\n";
            return 2;
        }
        std::cout << lines << "\n";
        return 0;
    }
    if (argc > 2) {
        std::cerr << "file-changer: one file at most (see --help)\n";
        return 2;
    }
    return FileChanger::Main(argc > 1 ? argv[1] : "source.txt");
}
