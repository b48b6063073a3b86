#pragma once

#include <functional>
#include <map>

namespace krav {

struct CommandState {
    bool enabled = false;
    bool checked = false;
};

// What one command does, when it can be chosen, and when its menu entry or button shows a
// check mark.
struct CommandRoute {
    std::function<void()> run = nullptr;
    std::function<bool()> enabled = [] { return true; };
    std::function<bool()> checked = [] { return false; };
};

// The one table of commands: menus, toolbars, keys and play scripts all go through it, so a
// new command is a new row and nothing else switches on command ids.
class CommandRoutes {
public:
    // Adds or replaces the command's row.
    void Add(int id, CommandRoute route);
    bool Has(int id) const { return m_routes.count(id) != 0; }
    // Disabled and unchecked for a command without a row.
    CommandState State(int id) const;
    // Runs the command; false, with nothing run, when it has no row or is disabled.
    bool Execute(int id) const;

private:
    std::map<int, CommandRoute> m_routes;
};

} // namespace krav
