// The scene-field check: a component's declared fields are looked at once, when its scene goes
// live; each required one not set is one line, and the component is then withheld.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_fields.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"

using namespace engine;

namespace {

// Needs `target`, the two `marks` and a clip; `extra` only where the scene has one.
class Needy : public Behaviour<Needy> {
public:
    static constexpr std::string_view kClassName = "Needy";
    GameObject* target = nullptr;
    GameObject* extra = nullptr;
    std::vector<GameObject*> marks;
    std::shared_ptr<const AudioClip> clip;
    // Not declared in listSceneFields, so the check never reports it. The callbacks write through
    // it unchecked, which is why the scene builder sets it before anything else on the component.
    std::vector<std::string>* journal = nullptr;

    // The order here is the order of the reported lines: with both missing, "marks[1]" comes
    // before "clip". The 2 is how many elements the list must have, so a list of one is reported
    // by the index it lacks, not as a short list.
    void listSceneFields(SceneFields& fields) const override {
        fields.add("target", target);
        fields.add("extra", extra, Need::Optional);
        fields.addEach("marks", marks, 2);
        fields.add("clip", clip);
    }
    void onCreate() override { journal->push_back("create"); }
    void onStart() override { journal->push_back("start"); }
    void onUpdate() override { journal->push_back("update"); }
    // Reads the target without a null check. With the target left out, only the withholding keeps
    // a button press from reaching this line.
    void poke() { journal->push_back("poke " + target->name); }
    void listOperations(Operations& ops) override { ops.add("Poke", &Needy::poke); }
};

struct Case {
    std::string name;
    std::function<void(Scene&, Needy&)> unset;  // what the scene leaves out of a full set
    // The exact error lines in order; an empty list also means the component is expected to run.
    std::vector<std::string> lines;
};

}  // namespace

TEST(SceneFields, EachRequiredFieldNotSetIsOneLineAndTheComponentIsWithheld) {
    const std::vector<Case> cases = {
        {"everything set", [](Scene&, Needy&) {}, {}},
        {"an optional field left out", [](Scene&, Needy& n) { n.extra = nullptr; }, {}},
        {"a field left out",
         [](Scene&, Needy& n) { n.target = nullptr; },
         {R"(scene "Arena": object "holder" field "target" is not set)"}},
        {"an element left empty",
         [](Scene&, Needy& n) { n.marks[0] = nullptr; },
         {R"(scene "Arena": object "holder" field "marks[0]" is not set)"}},
        {"a list one short, and the clip",
         [](Scene&, Needy& n) {
             n.marks.pop_back();
             n.clip.reset();
         },
         {R"(scene "Arena": object "holder" field "marks[1]" is not set)",
          R"(scene "Arena": object "holder" field "clip" is not set)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        std::vector<std::string> errors;
        std::vector<std::string> journal;
        // Set before the load, because the lines are expected as soon as loadSceneNow returns,
        // before a frame has run.
        world.errorSink = [&errors](const std::string& line) { errors.push_back(line); };
        Needy* needy = nullptr;
        Button* button = nullptr;
        world.registerScene("Arena", 0, [&](Scene& s) {
            auto& holder = s.create("holder");
            needy = &holder.addComponent<Needy>();
            needy->journal = &journal;
            needy->target = &s.create("target");
            needy->extra = &s.create("extra");
            needy->marks = {&s.create("marks[0]"), &s.create("marks[1]")};
            needy->clip = std::make_shared<AudioClip>(AudioClip{"click", 0.2f});
            button = &s.createUi("button").addComponent<Button>();
            button->bind(*needy, "Poke");
            // Comes last, so that it takes away from a full set; any earlier and the assignments
            // above would fill the gap again.
            c.unset(s, *needy);
        });
        ASSERT_TRUE(world.loadSceneNow("Arena"));
        EXPECT_EQ(errors, c.lines);
        world.runFrame(1.0 / 60);
        button->click();
        // For a withheld component this must not bring it back. For a complete one, already
        // enabled, it adds nothing to the journal.
        needy->setEnabled(true);
        world.runFrame(1.0 / 60);

        const bool broken = !c.lines.empty();
        EXPECT_EQ(needy->withheld(), broken);
        if (broken) {
            EXPECT_EQ(journal, std::vector<std::string>{});  // no call of any kind reached it
        } else {
            // The first frame brings the journal to "update", the click adds "poke" with the name
            // of the target object, and the second frame adds the last "update" without another
            // create or start.
            EXPECT_EQ(journal, (std::vector<std::string>{"create", "start", "update", "poke target", "update"}));
        }
        EXPECT_EQ(errors, c.lines);  // the click said nothing more
    }
}
