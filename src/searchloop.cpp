// The framework's own run of the search loop: Solver::justSolve.
#include "searchloop.h"

#include <typeinfo>

Sudoku* Solver::justSolve() {
    // A subclass of an engine strategy may expand otherwise: it gets the
    // virtual hooks and a Tree per cycle, as ever.
    if (directSearch != nullptr && typeid(*this) == *directClass) {
        return directSearch(*this);
    }
    return SolverAccess::search<HookExpansion>(*this);
}
