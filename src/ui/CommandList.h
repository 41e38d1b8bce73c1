// One command menu: its lines in file order, the selected line, and the
// mouse requests gathered in the frame.
#pragma once

#include <vector>

#include "data/マウス.h"
#include "ui/Command.h"

class CommandList {
public:
    CommandList() = default;
    // An empty menu with room for capacity lines.
    CommandList(const CommandLook& look, int capacity);

    // Appends a line; fails when the menu is full.
    bool Add(int id, const char* text);
    // Selects the first line, every other line unselected.
    void SelectFirst();
    // Widens the menu to its widest text when look.iCharWidth asks for it.
    void FitWidth();
    // One frame of input and drawing; result becomes the chosen identifier,
    // -1 when the player backs out, or is left as it was.
    bool Run(int& result);

    int Count() const { return static_cast<int>(aCommands.size()); }

    std::vector<Command> aCommands;
    int iCommandCount = 0;  // room, as counted in the command file
    int iSelected = 0;
    CommandLook look;
    ListMouse mouse;

private:
    ListMouse::Area MouseArea() const;
    void MoveSelection(int step);
    bool Draw() const;
};
