// The states a user's changes went through, for undo and redo: each change
// records the state before it; undoing returns to that state and keeps the
// state undone for a redo, which a new change forgets.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace model {

template <class State>
class UndoHistory {
public:
    // Called before a change, with the state it changes.
    void Record(State before) {
        undo_.push_back(std::move(before));
        redo_.clear();
    }

    // The state before the last change not undone, if any; `now` is kept for
    // a redo.
    std::optional<State> Undo(State now) { return Step(undo_, redo_, std::move(now)); }

    // The state the last undo left, if nothing changed since; `now` is kept
    // for another undo.
    std::optional<State> Redo(State now) { return Step(redo_, undo_, std::move(now)); }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

private:
    static std::optional<State> Step(std::vector<State>& from, std::vector<State>& to, State now) {
        if (from.empty()) return std::nullopt;
        State back = std::move(from.back());
        from.pop_back();
        to.push_back(std::move(now));
        return back;
    }

    std::vector<State> undo_, redo_;
};

}  // namespace model
