// The solving techniques: singles, locked candidates, subsets, fish and wings, with their
// explanations.
#include "techniques.h"

#include <algorithm>

namespace logic {

namespace {

// Searches a LogicBoard for deductions, records each as a Step, and can apply a step to the board
// or put it into words. A Scan indexes the board once, a Finder gathers steps up to a limit, and
// findWith sends one technique to its search function. The searches only read the board; applyStep
// and singles change it. A Scan is not updated by such changes, so a new one is needed before
// searching again. toFixedPoint repeats this cycle, running singles first and then the first
// technique that yields steps.
struct TechniqueInfo {
    Technique technique;
    unsigned int level;
    const char* name;
    const char* key;
};

// The row order carries meaning twice: infoOf uses the enum value as the index, so each row must
// sit at the value of its technique, and findSimplestStep and toFixedPoint try techniques from the
// top row down.
const TechniqueInfo kTechniques[kTechniqueCount] = {
    {Technique::NakedSingle, 1, "Naked single", "naked-single"},
    {Technique::HiddenSingle, 1, "Hidden single", "hidden-single"},
    {Technique::Pointing, 2, "Pointing", "pointing"},
    {Technique::Claiming, 2, "Claiming", "claiming"},
    {Technique::NakedPair, 3, "Naked pair", "naked-pair"},
    {Technique::HiddenPair, 3, "Hidden pair", "hidden-pair"},
    {Technique::NakedTriple, 3, "Naked triple", "naked-triple"},
    {Technique::HiddenTriple, 3, "Hidden triple", "hidden-triple"},
    {Technique::NakedQuad, 3, "Naked quad", "naked-quad"},
    {Technique::HiddenQuad, 3, "Hidden quad", "hidden-quad"},
    {Technique::XWing, 4, "X-wing", "x-wing"},
    {Technique::Swordfish, 4, "Swordfish", "swordfish"},
    {Technique::Jellyfish, 4, "Jellyfish", "jellyfish"},
    {Technique::XYWing, 4, "XY-wing", "xy-wing"},
    {Technique::XYZWing, 4, "XYZ-wing", "xyz-wing"},
};

const TechniqueInfo& infoOf(Technique t) {
    return kTechniques[static_cast<unsigned int>(t)];
}

// The shift is done in Mask, since a plain int 1 would overflow for high positions. Positions
// count from 0.
Mask positionBit(unsigned int k) {
    return Mask(1) << k;
}

// What every technique reads of a board, made once per search for steps:
// the numbers placed in each unit, and where in the unit each number may go.
class Scan {
public:
    // The initialiser of where reads n, so n has to stay declared before it in the class.
    explicit Scan(const LogicBoard& board)
        : board(board), n(board.side()), placed(board.unitCount(), 0),
          where(static_cast<std::size_t>(board.unitCount()) * n, 0) {
        for (unsigned int u = 0; u < board.unitCount(); ++u) {
            const unsigned int* cells = board.cellsOf(u);
            Mask* places = &where[static_cast<std::size_t>(u) * n];
            for (unsigned int k = 0; k < n; ++k) {
                const unsigned int v = board.value(cells[k]);
                if (v != 0) {
                    // A filled cell counts only towards placed, so the position masks describe
                    // empty cells alone.
                    placed[u] |= bitOf(v);
                    continue;
                }
                // Clearing the lowest set bit each round visits every candidate once. The bit
                // index is the number less one: candidates 2 and 5 are bits 1 and 4, and they mark
                // places[1] and places[4].
                for (Mask rest = board.candidates(cells[k]); rest != 0; rest &= rest - 1) {
                    places[__builtin_ctzll(rest)] |= positionBit(k);
                }
            }
        }
    }

    // The positions 0..n-1 in the unit where `number` may go.
    Mask at(unsigned int unit, unsigned int number) const {
        // One row of n masks per unit, with numbers counted from 1. On side 9, unit 2 and number 4
        // read index 2 * 9 + 4 - 1 = 21.
        return where[static_cast<std::size_t>(unit) * n + number - 1];
    }
    Mask missing(unsigned int unit) const { return board.full() & ~placed[unit]; }

    // Held by reference, while placed and where are fixed at construction. The board has to
    // outlive the Scan, and once it changes the masks no longer describe it.
    const LogicBoard& board;
    const unsigned int n;

private:
    std::vector<Mask> placed;
    std::vector<Mask> where;
};

// Collects steps until the limit is reached.
class Finder {
public:
    // The size of out at the start is kept, so steps already in the caller's vector do not count
    // towards the limit.
    Finder(const Scan& scan, std::vector<Step>& out, std::size_t limit)
        : scan(scan), board(scan.board), out(out), limit(limit), start(out.size()) {}

    // A limit of 0 means no limit. With 3 steps already in out and a limit of 1, this turns true
    // when out holds 4.
    bool done() const { return limit != 0 && out.size() - start >= limit; }
    // Does not test the limit itself; the search loops ask done() before they go on.
    void add(Step&& step) { out.push_back(std::move(step)); }

    const Scan& scan;
    const LogicBoard& board;

private:
    std::vector<Step>& out;
    std::size_t limit;
    std::size_t start;
};

// The cells at the positions of a unit.
std::vector<unsigned int> cellsAt(const LogicBoard& board, unsigned int unit, Mask positions) {
    std::vector<unsigned int> cells;
    const unsigned int* all = board.cellsOf(unit);
    // __builtin_ctzll is undefined for 0, which the loop condition rules out. The cells come out
    // in ascending order of position.
    for (; positions != 0; positions &= positions - 1) {
        cells.push_back(all[__builtin_ctzll(positions)]);
    }
    return cells;
}

void nakedSingles(Finder& f) {
    const LogicBoard& b = f.board;
    for (unsigned int cell = 0; cell < b.cellCount() && !f.done(); ++cell) {
        const Mask m = b.candidates(cell);
        // The cell has to be empty as well as down to one candidate, so that no step is made for a
        // number already on the board.
        if (b.value(cell) == 0 && countOf(m) == 1) {
            Step s;
            s.technique = Technique::NakedSingle;
            s.cells = {cell};
            s.numbers = {lowestOf(m)};
            s.placements = {{cell, lowestOf(m)}};
            f.add(std::move(s));
        }
    }
}

// Units in the order a person scans them: blocks, then lines, then columns.
unsigned int scanned(unsigned int k, unsigned int n) {
    // Units are numbered lines first, then columns, then blocks. On side 9, k = 0 gives unit 18,
    // the first block; k = 9 gives line unit 0; k = 18 gives column unit 9.
    return k < n ? 2 * n + k : k - n;
}

// Looks at each number missing from a unit and takes those with a single position left. The same
// placement can turn up through a block, a line and a column, so one cell may be reported more
// than once; applyStep makes it once.
void hiddenSingles(Finder& f) {
    const LogicBoard& b = f.board;
    const unsigned int n = b.side();
    for (unsigned int k = 0; k < 3 * n && !f.done(); ++k) {
        const unsigned int u = scanned(k, n);
        for (Mask rest = f.scan.missing(u); rest != 0 && !f.done(); rest &= rest - 1) {
            const unsigned int v = lowestOf(rest);
            const Mask at = f.scan.at(u, v);
            if (countOf(at) != 1) {
                continue;
            }
            const unsigned int cell = b.cellsOf(u)[__builtin_ctzll(at)];
            // A cell with one candidate is a naked single already.
            if (countOf(b.candidates(cell)) > 1) {
                Step s;
                s.technique = Technique::HiddenSingle;
                s.cells = {cell};
                s.numbers = {v};
                s.units = {u};
                s.placements = {{cell, v}};
                f.add(std::move(s));
            }
        }
    }
}

// The positions of a block's unit that lie in its `row`-th line (or column).
Mask blockRow(unsigned int b, unsigned int row) {
    // For b = 3 and row = 1 this is 7 << 3 = 56, the positions 3, 4 and 5.
    return ((Mask(1) << b) - 1) << (row * b);
}
// Takes every b-th position starting at column: for b = 3 and column = 1, the positions 1, 4 and
// 7.
Mask blockColumn(unsigned int b, unsigned int column) {
    Mask m = 0;
    for (unsigned int r = 0; r < b; ++r) {
        m |= positionBit(r * b + column);
    }
    return m;
}

// Pointing (a block's number confined to one line or column) and claiming
// (a line's or column's number confined to one block).
void lockedCandidates(Finder& f, bool pointing) {
    const LogicBoard& b = f.board;
    const unsigned int n = b.side();
    const unsigned int bs = b.blockSide();
    // Pointing starts from the block units 2n to 3n - 1, claiming from the lines and columns 0 to
    // 2n - 1.
    const unsigned int first = pointing ? 2 * n : 0;
    const unsigned int last = pointing ? 3 * n : 2 * n;
    for (unsigned int u = first; u < last && !f.done(); ++u) {
        for (Mask rest = f.scan.missing(u); rest != 0 && !f.done(); rest &= rest - 1) {
            const unsigned int v = lowestOf(rest);
            const Mask at = f.scan.at(u, v);
            // A single position is a hidden single, and none at all is a contradiction; neither is
            // a locked candidate.
            if (countOf(at) < 2) {
                continue;
            }
            // The first position picks the only row or column that could hold all of them. In a
            // block of side 3, positions 3 and 5 start at 3, so row 3 / 3 = 1 is tested and its
            // mask covers both.
            const unsigned int firstAt = static_cast<unsigned int>(__builtin_ctzll(at));
            const unsigned int firstCell = b.cellsOf(u)[firstAt];
            unsigned int targets[2];
            unsigned int count = 0;
            if (pointing) {
                if ((at & ~blockRow(bs, firstAt / bs)) == 0) {
                    targets[count++] = b.lineUnit(firstCell);
                }
                // Cannot succeed together with the row test, because a row and a column of a block
                // share one position and at holds two or more.
                if ((at & ~blockColumn(bs, firstAt % bs)) == 0) {
                    targets[count++] = b.columnUnit(firstCell);
                }
            } else if ((at & ~blockRow(bs, firstAt / bs)) == 0) {
                // In a line or column, positions k of one block run together.
                targets[count++] = b.blockUnit(firstCell);
            }
            for (unsigned int t = 0; t < count && !f.done(); ++t) {
                // Another unit's cells that may hold v outside this unit.
                const unsigned int* targetCells = b.cellsOf(targets[t]);
                // Stops at the first cell outside the starting unit that could lose v, so the
                // vectors of a Step are built only when there is something to remove.
                bool changes = false;
                for (Mask rest = f.scan.at(targets[t], v); rest != 0 && !changes;
                     rest &= rest - 1) {
                    const unsigned int c = targetCells[__builtin_ctzll(rest)];
                    changes = pointing ? b.blockUnit(c) != u
                                       : (u < n ? b.lineUnit(c) != u : b.columnUnit(c) != u);
                }
                if (!changes) {
                    continue;
                }
                Step s;
                s.technique = pointing ? Technique::Pointing : Technique::Claiming;
                s.cells = cellsAt(b, u, at);
                s.numbers = {v};
                // The starting unit comes first and the unit that loses the number second; explain
                // reads them in that order.
                s.units = {u, targets[t]};
                // Every cell of the target that may hold v loses it, apart from those shared with
                // the starting unit.
                for (unsigned int c : cellsAt(b, targets[t], f.scan.at(targets[t], v))) {
                    if (std::find(s.cells.begin(), s.cells.end(), c) == s.cells.end()) {
                        s.eliminations.push_back({c, v});
                    }
                }
                if (!s.eliminations.empty()) {
                    f.add(std::move(s));
                }
            }
        }
    }
}

// Chooses `size` of `items` whose masks join into exactly `size` members and
// calls found(chosen, joined) for each such choice.
template <class Found>
void choose(const std::vector<Mask>& items, unsigned int size, unsigned int from, Mask joined,
            std::vector<unsigned int>& chosen, Found& found, const Finder& f) {
    if (chosen.size() == size) {
        // The join can also end up smaller than size, which happens only on a contradictory board;
        // such a choice is passed over.
        if (countOf(joined) == size) {
            found(chosen, joined);
        }
        return;
    }
    // k stops where too few items would remain. With 5 items and size 3, the first choice goes no
    // further than k = 2. Each deeper choice starts after the previous one, so a combination is
    // tried once and in one order.
    const std::size_t needed = size - chosen.size();
    for (unsigned int k = from; k + needed <= items.size() && !f.done(); ++k) {
        const Mask next = joined | items[k];
        // Joining more masks never removes a member, so a join that is already too large can be
        // dropped with everything below it. For size 2, {1,2} with {2,3} joins to three members
        // and goes no deeper.
        if (countOf(next) > size) {
            continue;
        }
        chosen.push_back(k);
        choose(items, size, k + 1, next, chosen, found, f);
        chosen.pop_back();
    }
}

// The common search behind naked subsets, hidden subsets and fish. They differ in what an item and
// a mask bit stand for: cells and numbers, numbers and positions, or base units and cover units.
template <class Found>
void subsets(const std::vector<Mask>& items, unsigned int size, Found found, const Finder& f) {
    if (items.size() < size) {
        return;
    }
    std::vector<unsigned int> chosen;
    choose(items, size, 0, 0, chosen, found, f);
}

// Sizes other than 2 and 3 fall through to the quad; findWith passes only 2, 3 and 4.
Technique nakedOf(unsigned int size) {
    return size == 2   ? Technique::NakedPair
           : size == 3 ? Technique::NakedTriple
                       : Technique::NakedQuad;
}
Technique hiddenOf(unsigned int size) {
    return size == 2   ? Technique::HiddenPair
           : size == 3 ? Technique::HiddenTriple
                       : Technique::HiddenQuad;
}

// Looks for size empty cells of a unit whose candidates join to exactly size numbers. Those cells
// use up the numbers, so the rest of the unit loses them. With two cells of {3,7}, a third cell of
// {3,5,7} is left with 5.
void nakedSubsets(Finder& f, unsigned int size) {
    const LogicBoard& b = f.board;
    const unsigned int n = b.side();
    std::vector<unsigned int> cells;
    std::vector<Mask> masks;
    for (unsigned int scan = 0; scan < 3 * n && !f.done(); ++scan) {
        const unsigned int u = scanned(scan, n);
        const unsigned int* all = b.cellsOf(u);
        cells.clear();
        masks.clear();
        unsigned int emptyCount = 0;
        for (unsigned int k = 0; k < n; ++k) {
            if (b.value(all[k]) != 0) {
                continue;
            }
            ++emptyCount;
            const Mask m = b.candidates(all[k]);
            // cells and masks grow in step, so an index chosen by subsets serves both. One
            // candidate is a naked single, and more than size candidates could never fit the join.
            if (countOf(m) >= 2 && countOf(m) <= size) {
                cells.push_back(all[k]);
                masks.push_back(m);
            }
        }
        if (emptyCount <= size) {
            continue; // the subset would be the whole of what is left
        }
        subsets(
            masks, size,
            [&](const std::vector<unsigned int>& chosen, Mask joined) {
                Mask inside = 0; // positions of the chosen cells
                for (unsigned int k : chosen) {
                    // A chosen index refers to the filtered list, so the cell's position in the
                    // unit has to be looked up again.
                    inside |= positionBit(
                        static_cast<unsigned int>(std::find(all, all + n, cells[k]) - all));
                }
                // The chosen cells do not count here, since their own candidates all lie within
                // the join. Without another cell to change, the subset teaches nothing and no step
                // is made.
                bool changes = false;
                for (unsigned int k = 0; k < n && !changes; ++k) {
                    changes = (inside & positionBit(k)) == 0 && b.value(all[k]) == 0 &&
                              (b.candidates(all[k]) & joined) != 0;
                }
                if (!changes) {
                    return;
                }
                Step s;
                s.technique = nakedOf(size);
                for (unsigned int k : chosen) {
                    s.cells.push_back(cells[k]);
                }
                s.numbers = numbersOf(joined);
                s.units = {u};
                for (unsigned int k = 0; k < n; ++k) {
                    const unsigned int c = all[k];
                    if (b.value(c) != 0 || (b.candidates(c) & joined) == 0 ||
                        std::find(s.cells.begin(), s.cells.end(), c) != s.cells.end()) {
                        continue;
                    }
                    for (unsigned int v : numbersOf(b.candidates(c) & joined)) {
                        s.eliminations.push_back({c, v});
                    }
                }
                if (!s.eliminations.empty()) {
                    f.add(std::move(s));
                }
            },
            f);
    }
}

// The mirror image of nakedSubsets: the items are missing numbers and the masks are their
// positions. When size numbers share exactly size positions, those cells have room for nothing
// else. If 4 and 8 fit only at positions 0 and 5, both masks are 33, and a cell there with {4,6,8}
// loses 6.
void hiddenSubsets(Finder& f, unsigned int size) {
    const LogicBoard& b = f.board;
    const unsigned int n = b.side();
    std::vector<unsigned int> numbers;
    std::vector<Mask> places;
    for (unsigned int scan = 0; scan < 3 * n && !f.done(); ++scan) {
        const unsigned int u = scanned(scan, n);
        const Mask missing = f.scan.missing(u);
        // With no more missing numbers than size, no other number would be left to remove from the
        // cells.
        if (countOf(missing) <= size) {
            continue;
        }
        numbers.clear();
        places.clear();
        for (Mask rest = missing; rest != 0; rest &= rest - 1) {
            const unsigned int v = lowestOf(rest);
            const Mask at = f.scan.at(u, v);
            if (countOf(at) >= 2 && countOf(at) <= size) {
                numbers.push_back(v);
                places.push_back(at);
            }
        }
        subsets(
            places, size,
            [&](const std::vector<unsigned int>& chosen, Mask joined) {
                // The chosen numbers as a candidate mask, while joined is a mask of positions; the
                // two must not be mixed.
                Mask keep = 0;
                for (unsigned int k : chosen) {
                    keep |= bitOf(numbers[k]);
                }
                const unsigned int* all = b.cellsOf(u);
                bool changes = false;
                for (Mask rest = joined; rest != 0 && !changes; rest &= rest - 1) {
                    changes = (b.candidates(all[__builtin_ctzll(rest)]) & ~keep) != 0;
                }
                if (!changes) {
                    return;
                }
                Step s;
                s.technique = hiddenOf(size);
                s.numbers = numbersOf(keep);
                s.units = {u};
                s.cells = cellsAt(b, u, joined);
                // Only the subset's own cells lose candidates here. The rest of the unit needs no
                // change, as the chosen numbers have no positions outside joined.
                for (unsigned int c : s.cells) {
                    for (unsigned int v : numbersOf(b.candidates(c) & ~keep)) {
                        s.eliminations.push_back({c, v});
                    }
                }
                f.add(std::move(s));
            },
            f);
    }
}

Technique fishOf(unsigned int size) {
    return size == 2 ? Technique::XWing : size == 3 ? Technique::Swordfish : Technique::Jellyfish;
}

// X-wing, swordfish and jellyfish: `size` lines (columns) in which a number
// lies only in the same `size` columns (lines).
void fish(Finder& f, unsigned int size) {
    const LogicBoard& b = f.board;
    const unsigned int n = b.side();
    std::vector<unsigned int> bases;
    std::vector<Mask> places;
    for (unsigned int v = 1; v <= n && !f.done(); ++v) {
        for (unsigned int across = 0; across < 2 && !f.done(); ++across) {
            // across 0: the bases are lines and the covers columns.
            const unsigned int baseOffset = across == 0 ? 0 : n;
            // Lines are units 0 to n - 1 and columns n to 2n - 1, so swapping the two offsets
            // turns the same search from lines to columns.
            const unsigned int coverOffset = across == 0 ? n : 0;
            bases.clear();
            places.clear();
            Mask everywhere = 0;
            for (unsigned int base = 0; base < n; ++base) {
                // A position within a line is the index of a column, and within a column the index
                // of a line. Bit k of this mask therefore names cover unit coverOffset + k.
                const Mask at = f.scan.at(baseOffset + base, v);
                everywhere |= at;
                if (countOf(at) >= 2 && countOf(at) <= size) {
                    bases.push_back(base);
                    places.push_back(at);
                }
            }
            if (bases.size() < size) {
                continue;
            }
            subsets(
                places, size,
                [&](const std::vector<unsigned int>& chosen, Mask joined) {
                    Mask baseSet = 0;
                    for (unsigned int k : chosen) {
                        baseSet |= positionBit(bases[k]);
                    }
                    bool changes = false;
                    for (Mask rest = joined; rest != 0 && !changes; rest &= rest - 1) {
                        const unsigned int cover = coverOffset + __builtin_ctzll(rest);
                        changes = (f.scan.at(cover, v) & ~baseSet) != 0;
                    }
                    if (!changes) {
                        return;
                    }
                    Step s;
                    s.technique = fishOf(size);
                    s.numbers = {v};
                    for (unsigned int k : chosen) {
                        // All bases go in before the first cover, and there are size of each;
                        // explain relies on this when it splits units in half.
                        s.units.push_back(baseOffset + bases[k]);
                        for (unsigned int c : cellsAt(b, baseOffset + bases[k], places[k])) {
                            s.cells.push_back(c);
                        }
                    }
                    for (Mask rest = joined; rest != 0; rest &= rest - 1) {
                        const unsigned int cover = coverOffset + __builtin_ctzll(rest);
                        s.units.push_back(cover);
                        for (unsigned int c : cellsAt(b, cover, f.scan.at(cover, v) & ~baseSet)) {
                            s.eliminations.push_back({c, v});
                        }
                    }
                    f.add(std::move(s));
                },
                f);
        }
    }
}

// XY-wing (a pivot of two numbers) and XYZ-wing (a pivot of three), each
// with two pincers of two numbers that the pivot sees: the number z that
// both pincers hold leaves every cell that sees the pincers (and, for
// XYZ-wing, the pivot).
void wings(Finder& f, bool xyz) {
    const LogicBoard& b = f.board;
    const unsigned int cells = b.cellCount();
    std::vector<unsigned int> pairs; // the cells of two candidates
    for (unsigned int c = 0; c < cells; ++c) {
        if (b.value(c) == 0 && countOf(b.candidates(c)) == 2) {
            pairs.push_back(c);
        }
    }
    std::vector<unsigned int> near; // pincers the pivot sees
    std::vector<CellNumber> gone;
    for (unsigned int pivot = 0; pivot < cells && !f.done(); ++pivot) {
        // Whichever number the pivot takes, one of the chosen cells must then hold z, and this is
        // what allows the eliminations.
        const Mask p = b.candidates(pivot);
        if (b.value(pivot) != 0 || countOf(p) != (xyz ? 3u : 2u)) {
            continue;
        }
        near.clear();
        for (unsigned int a : pairs) {
            const Mask ma = b.candidates(a);
            // For XYZ-wing a pincer's two numbers both belong to the pivot; for XY-wing exactly
            // one does. The second rule also keeps an XY pivot, itself a cell of two candidates,
            // from serving as its own pincer.
            if (b.sees(pivot, a) && (xyz ? (ma & ~p) == 0 : countOf(ma & p) == 1)) {
                near.push_back(a);
            }
        }
        for (std::size_t i = 0; i < near.size() && !f.done(); ++i) {
            const unsigned int a = near[i];
            const Mask ma = b.candidates(a);
            for (std::size_t j = i + 1; j < near.size() && !f.done(); ++j) {
                const unsigned int c = near[j];
                const Mask mc = b.candidates(c);
                Mask z = 0;
                if (xyz) {
                    // The pincers share one number and together cover the pivot: with the pivot
                    // {1,2,5}, {1,5} and {2,5} pass and give z = 5.
                    if (countOf(ma & mc) != 1 || (ma | mc) != p) {
                        continue;
                    }
                    z = ma & mc;
                } else {
                    // a = {x, z}, c = {y, z}, pivot = {x, y}.
                    z = ma & ~p;
                    // The pincers must take different numbers from the pivot and bring the same
                    // one from outside. With the pivot {1,2} and a = {1,5}, z is 5 and c has to be
                    // {2,5}; a second {1,5} fails the first test.
                    if ((mc & p) == (ma & p) || (mc & ~p) != z) {
                        continue;
                    }
                }
                const unsigned int number = lowestOf(z);
                gone.clear();
                // A cell that sees both pincers is a peer of the first.
                const unsigned int* peers = b.peersOf(a);
                for (unsigned int k = 0, count = b.peerCount(a); k < count; ++k) {
                    const unsigned int t = peers[k];
                    if ((b.candidates(t) & z) == 0 || t == pivot || t == c) {
                        continue;
                    }
                    // In an XYZ-wing the pivot may hold z itself, so a cell has to see it too
                    // before z can be ruled out there. In an XY-wing z is never in the pivot, and
                    // seeing both pincers is enough.
                    if (b.sees(t, c) && (!xyz || b.sees(t, pivot))) {
                        gone.push_back({t, number});
                    }
                }
                // Reading order, as a scan of every cell would list them.
                std::sort(gone.begin(), gone.end(),
                          [](const CellNumber& x, const CellNumber& y) { return x.cell < y.cell; });
                if (gone.empty()) {
                    continue;
                }
                Step s;
                s.technique = xyz ? Technique::XYZWing : Technique::XYWing;
                // The pivot comes first, then the pincers, and held follows the same order, since
                // explain pairs the two by index.
                s.cells = {pivot, a, c};
                s.numbers = numbersOf(p | ma | mc);
                s.held = {p, ma, mc};
                s.eliminations = gone;
                f.add(std::move(s));
            }
        }
    }
}

// Gives "1", "1 and 2" or "1, 2 and 3", and an empty text for no items.
std::string listOf(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) {
            text += k + 1 == items.size() ? " and " : ", ";
        }
        text += items[k];
    }
    return text;
}

std::string numberList(const std::vector<unsigned int>& numbers) {
    std::vector<std::string> items;
    for (unsigned int v : numbers) {
        items.push_back(std::to_string(v));
    }
    return listOf(items);
}

std::string cellList(const std::vector<unsigned int>& cells, unsigned int side) {
    std::vector<std::string> items;
    for (unsigned int c : cells) {
        items.push_back(cellName(c, side));
    }
    return listOf(items);
}

// "lines 2 and 6" from the unit indices of one kind.
std::string unitList(const std::vector<unsigned int>& units, unsigned int side) {
    static const char* const kinds[] = {"lines ", "columns ", "blocks "};
    std::vector<std::string> items;
    for (unsigned int u : units) {
        items.push_back(std::to_string(u % side + 1));
    }
    // The first unit decides the word for all of them, so the list must not mix kinds. On side 9,
    // units 10 and 14 give kind 10 / 9 = 1 and numbers 2 and 6: "columns 2 and 6". The test for an
    // empty list keeps units[0] from being read when there is none.
    return (units.empty() ? "" : kinds[units[0] / side]) + listOf(items);
}

// Joins with "or" where listOf uses "and", because these are the alternatives of one cell.
std::string options(Mask mask) {
    std::vector<std::string> items;
    for (unsigned int v : numbersOf(mask)) {
        items.push_back(std::to_string(v));
    }
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) {
            text += k + 1 == items.size() ? " or " : ", ";
        }
        text += items[k];
    }
    return text;
}

} // namespace

namespace {

// Made when the program starts, so that no search pays for it.
const std::vector<Technique> kAll = [] {
    // Copies the techniques in table order, which is the order in which the callers try them.
    std::vector<Technique> list;
    for (const TechniqueInfo& info : kTechniques) {
        list.push_back(info.technique);
    }
    return list;
}();

} // namespace

const std::vector<Technique>& allTechniques() {
    return kAll;
}

unsigned int levelOf(Technique technique) {
    return infoOf(technique).level;
}

const char* nameOf(Technique technique) {
    return infoOf(technique).name;
}

const char* keyOf(Technique technique) {
    return infoOf(technique).key;
}

namespace {

// Appends to out without clearing it, so callers that test for new steps pass an empty vector. The
// limit covers this one technique and goes to the Finder unchanged.
void findWith(const Scan& scan, Technique technique, std::vector<Step>& out, std::size_t limit) {
    Finder f(scan, out, limit);
    switch (technique) {
    case Technique::NakedSingle:
        nakedSingles(f);
        break;
    case Technique::HiddenSingle:
        hiddenSingles(f);
        break;
    case Technique::Pointing:
        lockedCandidates(f, true);
        break;
    case Technique::Claiming:
        lockedCandidates(f, false);
        break;
    case Technique::NakedPair:
        nakedSubsets(f, 2);
        break;
    case Technique::HiddenPair:
        hiddenSubsets(f, 2);
        break;
    case Technique::NakedTriple:
        nakedSubsets(f, 3);
        break;
    case Technique::HiddenTriple:
        hiddenSubsets(f, 3);
        break;
    case Technique::NakedQuad:
        nakedSubsets(f, 4);
        break;
    case Technique::HiddenQuad:
        hiddenSubsets(f, 4);
        break;
    case Technique::XWing:
        fish(f, 2);
        break;
    case Technique::Swordfish:
        fish(f, 3);
        break;
    case Technique::Jellyfish:
        fish(f, 4);
        break;
    case Technique::XYWing:
        wings(f, false);
        break;
    case Technique::XYZWing:
        wings(f, true);
        break;
    }
}

} // namespace

// The temporary Scan lives until findWith returns, which is as long as the Finder inside refers to
// it.
void findSteps(const LogicBoard& board, Technique technique, std::vector<Step>& out,
               std::size_t limit) {
    findWith(Scan(board), technique, out, limit);
}

// One Scan serves all the techniques, as nothing here changes the board. out is written only when
// a step is found; on false it keeps its old content.
bool findSimplestStep(const LogicBoard& board, Step& out, unsigned int maxLevel) {
    const Scan scan(board);
    std::vector<Step> found;
    for (Technique t : allTechniques()) {
        if (levelOf(t) > maxLevel) {
            continue;
        }
        // A limit of 1 ends each search at its first step. found is still empty at every call,
        // because the loop returns once it is not.
        findWith(scan, t, found, 1);
        if (!found.empty()) {
            out = std::move(found.front());
            return true;
        }
    }
    return false;
}

void applyStep(LogicBoard& board, const Step& step) {
    for (const CellNumber& p : step.placements) {
        // The same placement found twice in one scan is made once.
        if (board.value(p.cell) != p.number) {
            board.place(p.cell, p.number);
        }
    }
    for (const CellNumber& e : step.eliminations) {
        board.eliminate(e.cell, e.number);
    }
}

// Needs only the step and the side, not the board, so a step can still be explained after it has
// been applied.
std::string explain(const Step& step, unsigned int side) {
    const std::string name = nameOf(step.technique);
    const std::string numbers = numberList(step.numbers);
    // Reads step.units only when called. Naked singles and wings record no units, so their cases
    // must not use it.
    auto unit = [&](std::size_t k) { return unitName(step.units[k], side); };
    switch (step.technique) {
    case Technique::NakedSingle:
        return name + ": " + cellName(step.cells[0], side) + " can hold only " + numbers;
    case Technique::HiddenSingle:
        return name + ": in " + unit(0) + ", " + numbers + " fits only at " +
               cellName(step.cells[0], side);
    case Technique::Pointing:
    case Technique::Claiming:
        return name + ": in " + unit(0) + ", " + numbers + " lies only in " + unit(1) + ", so " +
               numbers + " leaves the other cells of " + unit(1);
    case Technique::NakedPair:
    case Technique::NakedTriple:
    case Technique::NakedQuad:
        return name + ": in " + unit(0) + ", the cells at " + cellList(step.cells, side) +
               " hold only " + numbers + ", so " + numbers + " leave the other cells of " + unit(0);
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
    case Technique::HiddenQuad:
        return name + ": in " + unit(0) + ", " + numbers + " fit only at " +
               cellList(step.cells, side) + ", so these cells lose every other number";
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish: {
        // A fish of size k stores k bases followed by k covers: for an X-wing, units 0 and 1 are
        // the bases and 2 and 3 the covers.
        const std::size_t half = step.units.size() / 2;
        const std::vector<unsigned int> bases(step.units.begin(), step.units.begin() + half);
        const std::vector<unsigned int> covers(step.units.begin() + half, step.units.end());
        const std::string coverText = unitList(covers, side);
        return name + ": in " + unitList(bases, side) + ", " + numbers + " lies only in " +
               coverText + ", so " + numbers + " leaves the other cells of " + coverText;
    }
    case Technique::XYWing:
    case Technique::XYZWing: {
        // All eliminations of a wing carry the same number, so the first one tells it. The
        // fallbacks to 0 and "?" serve a step without eliminations or masks, which wings() does
        // not produce.
        const unsigned int z = step.eliminations.empty() ? 0 : step.eliminations[0].number;
        auto holds = [&](std::size_t k) {
            return k < step.held.size() ? options(step.held[k]) : std::string("?");
        };
        std::string text = name + ": " + cellName(step.cells[0], side) + " holds " + holds(0) +
                           ", " + cellName(step.cells[1], side) + " holds " + holds(1) + " and " +
                           cellName(step.cells[2], side) + " holds " + holds(2) + ", so " +
                           std::to_string(z) + " leaves every cell that sees ";
        text += step.technique == Technique::XYWing ? "the last two" : "all three";
        return text;
    }
    }
    return name;
}

namespace {

// Naked and hidden singles until neither applies; false on a contradiction.
bool singles(LogicBoard& b) {
    const unsigned int n = b.side();
    bool changed = true;
    // A placement can create singles in cells and units already passed, so passes repeat until one
    // places nothing.
    while (changed) {
        changed = false;
        for (unsigned int cell = 0; cell < b.cellCount(); ++cell) {
            if (b.value(cell) != 0) {
                continue;
            }
            const Mask m = b.candidates(cell);
            // An empty cell without candidates is a contradiction. Testing it here also means that
            // the power-of-two test below stands for exactly one candidate, as that test would
            // accept 0 too.
            if (m == 0) {
                return false;
            }
            if ((m & (m - 1)) == 0) {
                b.place(cell, lowestOf(m));
                changed = true;
            }
        }
        for (unsigned int u = 0; u < 3 * n; ++u) {
            const unsigned int* all = b.cellsOf(u);
            Mask once = 0, twice = 0, placed = 0;
            for (unsigned int k = 0; k < n; ++k) {
                const unsigned int v = b.value(all[k]);
                if (v != 0) {
                    placed |= bitOf(v);
                } else {
                    const Mask m = b.candidates(all[k]);
                    // twice must be updated before once, or each cell would meet its own
                    // candidates and every number would count as repeated. The cells {1,2}, {2,3}
                    // and {3} give once {1,2,3} and twice {2,3}, which leaves 1 as a hidden
                    // single.
                    twice |= once & m;
                    once |= m;
                }
            }
            // Each number must be on the unit already or still have a cell to go to; otherwise the
            // board has no solution.
            if ((placed | once) != b.full()) {
                return false;
            }
            // The set is worked out before any placement in this unit, so an earlier placement may
            // have taken the last cell of a later number. The inner loop then finds no cell, and
            // as changed is already set, another pass tests the unit again.
            for (Mask hidden = once & ~twice & ~placed; hidden != 0; hidden &= hidden - 1) {
                const unsigned int v = lowestOf(hidden);
                for (unsigned int k = 0; k < n; ++k) {
                    if (b.candidates(all[k]) & bitOf(v)) {
                        b.place(all[k], v);
                        changed = true;
                        break;
                    }
                }
            }
        }
        // The pass checked every cell and unit; only a placement that was
        // not possible is left to tell.
        if (b.failed()) {
            return false;
        }
    }
    return true;
}

} // namespace

// True means that the board is solved or that no allowed technique makes progress without a
// contradiction showing; false means a contradiction. A maxLevel below 2 leaves only the singles.
bool toFixedPoint(LogicBoard& board, unsigned int maxLevel) {
    std::vector<Step> steps;
    for (;;) {
        if (!singles(board)) {
            return false;
        }
        if (board.solved()) {
            return true;
        }
        bool progressed = false;
        // Made after singles() has finished, so that it describes the board with all those
        // placements on it.
        const Scan scan(board);
        for (Technique t : allTechniques()) {
            // Level 1 holds the naked and hidden singles, which singles() has already used up
            // without building steps.
            if (levelOf(t) < 2 || levelOf(t) > maxLevel) {
                continue;
            }
            steps.clear();
            // A limit of 0 collects every step of this technique, so one scan is used for as much
            // progress as it can give.
            findWith(scan, t, steps, 0);
            if (!steps.empty()) {
                // All these steps were deduced from the same earlier state. They remain valid
                // while being applied one after another, because removing a candidate never undoes
                // the grounds for removing another.
                for (const Step& s : steps) {
                    applyStep(board, s);
                }
                progressed = true;
                // The scan is out of date once steps are applied. Starting over also lets the
                // singles and the earlier techniques go first on the new board. The searches
                // record only candidates still present, so each round removes some and the loop
                // comes to an end.
                break;
            }
        }
        if (!progressed) {
            return !board.contradiction();
        }
    }
}

} // namespace logic
