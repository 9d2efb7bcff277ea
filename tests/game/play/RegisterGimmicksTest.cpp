/*
 * Loads a map from inline JSON, copies it with Instantiate and runs the same checks on the
 * original and the copy. Components are created from their type names and fields are set by name,
 * with references given as object ids. The expected targets are looked up by path under the root
 * being checked, so a copy that still pointed into the original would fail.
 */
#include "GimmickFixture.h"

#include "game/play/BrokenWall.h"
#include "game/play/ButtonEvent.h"
#include "game/play/ClimbOnWalls.h"
#include "game/play/EventWall.h"
#include "game/play/Level25ButtonEvent.h"
#include "game/play/Map27.h"
#include "game/play/Map28ButtonEvent.h"
#include "game/play/Portal.h"
#include "game/play/Spring.h"
#include "game/play/Test.h"
#include "game/play/WallWalkerAndJumper.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneManager.h"

using namespace platform;

namespace {

using RegisterGimmicksTest = gimmicktest::GimmickTest;

// Level data places every gimmick and sets its fields by name, and a copy of
// the map (as each level start makes) points its references at its own objects.
TEST_F(RegisterGimmicksTest, LevelDataPlacesAndSetsEveryGimmick) {
    // The Map27 record refers to ids that appear only later in the text, so references have to be
    // resolved after the objects exist. The animator references name an object, while the field
    // holds that object's Animator component.
    auto op = SceneManager::LoadSceneAsync("Inline", nlohmann::json::parse(R"({"objects": [
      {"name": "Map", "id": "map", "components": [
         {"type": "Map27", "Nm": 1, "Clearance": {"ref": "gate"}, "AllTrans": [{"ref": "a"}, {"ref": "b"}]}],
       "children": [
         {"name": "Gate", "id": "gate"}, {"name": "A", "id": "a"}, {"name": "B", "id": "b"},
         {"name": "Button", "components": [{"type": "Animator", "enabled": false},
            {"type": "ButtonEvent", "Target": {"ref": "part"}, "animator": {"ref": "button"}, "special": true}],
          "id": "button", "children": [{"name": "Part", "id": "part"}]},
         {"name": "Grower", "components": [{"type": "Map28ButtonEvent", "Target": {"ref": "part"}, "Target2": {"ref": "a"}}]},
         {"name": "Wall", "components": [{"type": "Animator"}, {"type": "BrokenWall", "animator": {"ref": "button"}}]},
         {"name": "Event", "components": [{"type": "EventWall", "ani": {"ref": "button"}}]},
         {"name": "Flip", "components": [{"type": "Test"}, {"type": "Portal"}, {"type": "Level25ButtonEvent"}]},
         {"name": "Climber", "components": [{"type": "ClimbOnWalls", "rayOrigin": {"ref": "gate"}, "rayLength": 2.5}]},
         {"name": "Walker", "components": [{"type": "WallWalkerAndJumper", "walkSpeed": 3, "jumpForce": 7}]},
         {"name": "Pad", "components": [{"type": "Spring", "Forece": 650}]}]}]})"));
    Frames(1);
    // Stops here with the loader's message, since everything below needs the loaded map.
    ASSERT_TRUE(op->isDone() && !op->failed()) << op->error();
    GameObject* map = GameObject::Find("Map");
    ASSERT_NE(map, nullptr);

    // Copied after loading, when the references are already set, so the copy has to redirect them
    // to its own children.
    GameObject* copy = Instantiate(map);
    for (GameObject* root : {map, copy}) {
        Transform* t = root->transform();
        auto* record = root->GetComponent<game::Map27>();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Nm, 1);
        EXPECT_EQ(record->Clearance.get(), t->Find("Gate"));
        ASSERT_EQ(record->AllTrans.size(), 2u);
        // The second entry is checked, which shows that the list keeps the order of the data; the
        // size assertion before it makes the index valid.
        EXPECT_EQ(record->AllTrans[1].get(), t->Find("B"));
        auto* button = t->Find("Button")->GetComponent<game::ButtonEvent>();
        EXPECT_EQ(button->Target.get(), t->Find("Button/Part"));
        // The data gives the button object's id, and the field must end up with the Animator on
        // that object, even though it is disabled.
        EXPECT_EQ(button->animator.get(), t->Find("Button")->GetComponent<Animator>());
        EXPECT_TRUE(button->special);
        auto* grower = t->Find("Grower")->GetComponent<game::Map28ButtonEvent>();
        EXPECT_EQ(grower->Target2.get(), t->Find("A"));
        // The line above for the button has tied its animator to this root, so comparing with it
        // proves the same for the wall and the event.
        EXPECT_EQ(t->Find("Wall")->GetComponent<game::BrokenWall>()->animator.get(), button->animator.get());
        EXPECT_EQ(t->Find("Event")->GetComponent<game::EventWall>()->ani.get(), button->animator.get());
        // The three components on this object have no fields in the data, so being present is all
        // there is to check.
        EXPECT_NE(t->Find("Flip")->GetComponent<game::Test>(), nullptr);
        EXPECT_NE(t->Find("Flip")->GetComponent<game::Portal>(), nullptr);
        EXPECT_NE(t->Find("Flip")->GetComponent<game::Level25ButtonEvent>(), nullptr);
        EXPECT_NE(t->Find("Climber")->GetComponent<game::ClimbOnWalls>(), nullptr);
        auto* walker = t->Find("Walker")->GetComponent<game::WallWalkerAndJumper>();
        EXPECT_FLOAT_EQ(walker->walkSpeed, 3);
        EXPECT_FLOAT_EQ(walker->jumpForce, 7);
        // The key in the data must match the registered field name letter for letter, spelled as
        // it is here.
        EXPECT_FLOAT_EQ(t->Find("Pad")->GetComponent<game::Spring>()->Forece, 650);
    }
}

}  // namespace
