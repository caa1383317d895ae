// Undo and redo over a run of changes, as a user would go back and forth.
#include <gtest/gtest.h>

#include <string>

#include "model/undo_history.h"

namespace {

// Applies each step to `state` and checks where it ends: a letter is a change
// to that letter, 'u' an undo, 'r' a redo.
struct Case {
    const char* steps;
    const char* end;
    bool canUndo, canRedo;
};

TEST(UndoHistory, GoesBackAndForthThroughEveryChange) {
    const Case cases[] = {
        {"", "0", false, false},
        {"u", "0", false, false},     // nothing to undo
        {"r", "0", false, false},     // nothing to redo
        {"A", "A", true, false},
        {"Au", "0", false, true},
        {"Aur", "A", true, false},
        {"ABCuu", "A", true, true},
        {"ABCuuu", "0", false, true},
        {"ABCuuuu", "0", false, true},  // undoing past the start changes nothing
        {"ABCuuurrr", "C", true, false},
        {"ABCuuD", "D", true, false},  // a new change forgets what was undone
        {"ABCuuDr", "D", true, false},
        {"ABCuuDu", "A", true, true},
        {"AuBu", "0", false, true},
    };
    for (const Case& c : cases) {
        model::UndoHistory<std::string> history;
        std::string state = "0";
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'u') {
                if (auto back = history.Undo(state)) state = *back;
            } else if (*step == 'r') {
                if (auto again = history.Redo(state)) state = *again;
            } else {
                history.Record(state);
                state = std::string(1, *step);
            }
        }
        EXPECT_EQ(state, c.end) << c.steps;
        EXPECT_EQ(history.CanUndo(), c.canUndo) << c.steps;
        EXPECT_EQ(history.CanRedo(), c.canRedo) << c.steps;
    }
}

}  // namespace
