// Generation by rating and symmetry: parsing the options and drawing until the rating fits.
#include "difficulty.h"

#include "grader.h"

// A range of one level gives the bare name, the form parseLevelRange reads as low and high alike.
std::string LevelRange::text() const {
    if (low == high) {
        return logic::levelName(low);
    }
    return std::string(logic::levelName(low)) + ".." + logic::levelName(high);
}

std::optional<LevelRange> parseLevelRange(const std::string& text) {
    // Without ".." the position is npos, so substr takes the whole text and high copies low. With
    // "medium..expert" it is 6: the first name is characters 0 to 5, the second starts at 8.
    const std::size_t dots = text.find("..");
    const unsigned int low = logic::levelNamed(text.substr(0, dots));
    const unsigned int high =
        dots == std::string::npos ? low : logic::levelNamed(text.substr(dots + 2));
    // Level 0 stands for a name that is not known. Reversed ranges such as "expert..medium" are
    // refused here, not swapped.
    if (low == 0 || high == 0 || low > high) {
        return std::nullopt;
    }
    return LevelRange{low, high};
}

std::optional<Symmetry> parseSymmetry(const std::string& text) {
    if (text == "none") {
        return Symmetry::None;
    }
    if (text == "rotational") {
        return Symmetry::Rotational;
    }
    if (text == "diagonal") {
        return Symmetry::Diagonal;
    }
    if (text == "mirror") {
        return Symmetry::Mirror;
    }
    return std::nullopt;
}

std::unique_ptr<Sudoku> generateRated(PuzzleRandom& random, unsigned int side,
                                      unsigned int minGivens, unsigned int maxGivens,
                                      Symmetry symmetry, const LevelRange& levels,
                                      unsigned int attempts, unsigned int* level,
                                      const std::atomic<bool>* stop) {
    logic::RatingOptions options;
    options.stop = stop;
    options.knownUnique = true;   // the generator made it so
    options.searchEffort = false; // the level is all that is asked
    // Every attempt draws on from the same random numbers, so a rejected puzzle still moves the
    // sequence on for whatever the caller draws next. *level is written only on success.
    for (unsigned int attempt = 0; attempt < attempts; ++attempt) {
        std::unique_ptr<Sudoku> puzzle =
            generateSymmetricPuzzle(random, side, minGivens, maxGivens, symmetry, stop);
        if (!puzzle) {
            return nullptr;
        }
        const logic::Rating rating = logic::ratePuzzle(*puzzle, options);
        // A stopped rating says nothing about the puzzle, so it ends the search instead of
        // counting as a miss.
        if (rating.verdict == logic::Verdict::Stopped) {
            return nullptr;
        }
        if (rating.verdict == logic::Verdict::Rated && levels.holds(rating.level)) {
            *level = rating.level;
            return puzzle;
        }
    }
    return nullptr;
}
