// Reading the project's sample files for tests.
#include "datafiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "puzzletext.h"

namespace support {

std::vector<std::string> puzzleFileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.path().extension() == ".txt") {
            names.push_back(item.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::unique_ptr<Sudoku>> readPuzzleFile(const std::string& path,
                                                    std::vector<std::string>* faults) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot open " + path);
    }
    const std::string name = std::filesystem::path(path).filename().string();
    PuzzleReader reader(in, name);
    std::vector<std::unique_ptr<Sudoku>> puzzles;
    PuzzleEntry entry;
    while (reader.next(entry)) {
        if (entry.ok()) {
            puzzles.push_back(std::move(entry.board));
        } else if (faults != nullptr) {
            faults->push_back(entry.message());
        } else {
            throw std::runtime_error(entry.message());
        }
    }
    return puzzles;
}

std::vector<std::unique_ptr<Sudoku>> everyPuzzleIn(const std::string& folder) {
    std::vector<std::unique_ptr<Sudoku>> all;
    for (const std::string& name : puzzleFileNames(folder)) {
        for (std::unique_ptr<Sudoku>& puzzle : readPuzzleFile(folder + "/" + name)) {
            all.push_back(std::move(puzzle));
        }
    }
    return all;
}

} // namespace support
