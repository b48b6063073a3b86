#include "frame/CommandRoutes.h"

#include <utility>

namespace krav {

void CommandRoutes::Add(int id, CommandRoute route) {
    m_routes[id] = std::move(route);
}

CommandState CommandRoutes::State(int id) const {
    const auto found = m_routes.find(id);
    if (found == m_routes.end())
        return {};
    const CommandRoute& route = found->second;
    return {route.enabled(), route.checked()};
}

bool CommandRoutes::Execute(int id) const {
    const auto found = m_routes.find(id);
    if (found == m_routes.end() || !found->second.enabled())
        return false;
    // A copy: the command may replace rows of the table while it runs.
    const std::function<void()> run = found->second.run;
    if (run)
        run();
    return true;
}

} // namespace krav
