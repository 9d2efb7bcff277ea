#pragma once

namespace game {

/// The level index rules shared by the goal, the level skip and the level start.
class LevelProgress {
public:
    /// The index after `index` in a list of `count` levels; after the last comes
    /// the first. count 5: 0 -> 1, 3 -> 4, 4 -> 0, 9 -> 0. No levels: 0.
    static int Next(int index, int count);
    /// `index` brought into 0..count-1 by wrapping around the list.
    /// count 5: 2 -> 2, 5 -> 0, 7 -> 2, -1 -> 4. No levels: 0.
    static int Wrap(int index, int count);
    /// Advances the record's level index by Next over the configured level list
    /// and loads the game scene; the game state saves the record.
    static void AdvanceAndReload();
};

}  // namespace game
