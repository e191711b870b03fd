// device_commands.cpp: the phone the game believes it runs on.
#include "platform/engine/device.h"
#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {
namespace {

// Defines the commands that change the device the game sees, its reachability and its platform
// kind. The accepted words come from the engine's own toString, so the usage line and the argument
// check share one spelling. bindOne refuses other words before an action runs, and the action
// hands the word to the engine's parser along with the device field.
std::vector<std::string> reachabilityWords() {
    std::vector<std::string> out;
    for (auto r : {engine::Reachability::None, engine::Reachability::Carrier, engine::Reachability::Wifi})
        out.emplace_back(engine::toString(r));
    return out;
}

std::vector<std::string> platformWords() {
    std::vector<std::string> out;
    // The kinds are listed by hand, so a new enumerator is not accepted by the command until it is
    // added here.
    for (auto p : {engine::PlatformKind::Android, engine::PlatformKind::Ios, engine::PlatformKind::EditorWindows,
                   engine::PlatformKind::Desktop})
        out.emplace_back(engine::toString(p));
    return out;
}

}  // namespace

void registerDeviceCommands(CommandTable& table) {
    table.add(command("net")
                  .withArgs({choiceArg("REACHABILITY", reachabilityWords())})
                  .withHelp("internet reachability from now on (default wifi)")
                  .executing([](RunContext& ctx, const Args& a) {
                      // No error is reported here, because the choice check has already limited
                      // the word to the list.
                      engine::parseReachability(a.text(0), ctx.world().device().reachability);
                  }));
    table.add(command("platform")
                  .withArgs({choiceArg("KIND", platformWords())})
                  .withHelp("the platform kind from now on (default android)")
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::parsePlatformKind(a.text(0), ctx.world().device().platform);
                  }));
}

}  // namespace runner
