/*
 * Checks scene changes and the ways to look up objects. The scene tests register two small scenes,
 * start in one, ask for the other and run frames, since a requested load takes effect at the end
 * of a frame and not in the call. They then check what was destroyed, what persisted, and that
 * routines of destroyed objects neither resume nor poll again. The lookup tests build small
 * hierarchies and switch parts of them off, to show which searches skip inactive objects and in
 * what order they go.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core_test_fixture.h"

namespace engine::testing_core {
namespace {

using Journal = std::vector<std::string>;

class Marker : public Component {
 public:
  // The list is borrowed and may be null, in which case destruction is not recorded. Otherwise it
  // has to outlive the component.
  explicit Marker(std::vector<std::string>* destroyed = nullptr) : destroyed_(destroyed) {}

 protected:
  void OnDestroy() override {
    if (destroyed_) destroyed_->push_back(gameObject().name);
  }

 private:
  std::vector<std::string>* destroyed_;
};

// Starts each test in the Forest scene with one frame behind it. Forest's loader captures this
// fixture in order to hand out its list, so that scene may be loaded only while the fixture lives.
class CoreScenes : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    SceneManager::Register("CoreScenes.Forest", [this] {
      GameObject::Create("Tree")->AddComponent<Marker>(&destroyed_);
      auto* camp = GameObject::Create("Camp");
      GameObject::Create("Fire", &camp->transform());
    });
    SceneManager::Register("CoreScenes.Lake", [] { GameObject::Create("Boat")->AddComponent<Marker>(); });
    SceneManager::LoadSceneNow("CoreScenes.Forest");
    Frame();
  }
  std::vector<std::string> destroyed_;
};

TEST_F(CoreScenes, LoadSceneReplacesNonPersistentObjectsAtTheEndOfTheFrame) {
  auto* keeper = GameObject::Create("Keeper");
  auto* keeper_child = GameObject::Create("Pocket", &keeper->transform());
  DontDestroyOnLoad(keeper_child);  // marks the root
  Ref<GameObject> tree(GameObject::Find("Tree"));
  ASSERT_TRUE(tree);

  SceneManager::LoadScene("CoreScenes.Lake");
  // The request alone changes nothing: until the frame has run, the old scene is active and its
  // objects are alive.
  EXPECT_EQ(SceneManager::activeSceneName(), "CoreScenes.Forest");
  EXPECT_TRUE(tree);
  EXPECT_EQ(GameObject::Find("Boat"), nullptr);
  Frame();

  EXPECT_FALSE(tree);
  // Camp and Fire are destroyed too, but only Tree carries a Marker that records it.
  EXPECT_EQ(destroyed_, (std::vector<std::string>{"Tree"}));
  EXPECT_EQ(GameObject::Find("Camp/Fire"), nullptr);
  EXPECT_NE(GameObject::Find("Boat"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper/Pocket"), keeper_child);
  EXPECT_TRUE(keeper->isPersistent());
  EXPECT_EQ(SceneManager::activeSceneName(), "CoreScenes.Lake");
  // The two roots are Boat and Keeper; Pocket survives as a child of Keeper.
  EXPECT_EQ(World::Get().roots().size(), 2u);
}

TEST_F(CoreScenes, ActiveSceneChangedFiresAfterTheNewSceneWoke) {
  std::vector<std::pair<std::string, std::string>> changes;
  std::vector<bool> boat_present;
  // The handler refers to locals of this test, so it is removed under the same key before they go
  // out of scope.
  SceneManager::activeSceneChanged().Add(
      [&](std::string previous, std::string next) {
        changes.emplace_back(previous, next);
        boat_present.push_back(GameObject::Find("Boat") != nullptr);
      },
      this);
  SceneManager::LoadScene("CoreScenes.Lake");
  Frame();
  SceneManager::LoadScene("CoreScenes.Forest");
  Frame();
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"CoreScenes.Forest", "CoreScenes.Lake"},
                                                                       {"CoreScenes.Lake", "CoreScenes.Forest"}}));
  // The handler sees the finished change both times: Boat is already there on arrival at the lake,
  // and already gone on the return to the forest.
  EXPECT_EQ(boat_present, (std::vector<bool>{true, false}));
  SceneManager::activeSceneChanged().Remove(this);
}

TEST_F(CoreScenes, AsyncLoadHeldBackStopsAtNinetyPercent) {
  auto operation = SceneManager::LoadSceneAsync("CoreScenes.Lake");
  ASSERT_NE(operation, nullptr);
  // Set before any frame runs, so the load cannot activate the scene first.
  operation->allowSceneActivation = false;
  float last = 0;
  // Progress may stand still but must not fall, and ten frames are enough for it to reach the
  // point where it is held.
  for (int i = 0; i < 10; ++i) {
    Frame();
    EXPECT_GE(operation->progress(), last);
    last = operation->progress();
  }
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(SceneManager::activeSceneName(), "CoreScenes.Forest");
  EXPECT_NE(GameObject::Find("Tree"), nullptr);
  EXPECT_EQ(GameObject::Find("Boat"), nullptr);

  operation->allowSceneActivation = true;
  // With the hold lifted, one frame must do the whole change: new scene active, old objects gone,
  // operation done.
  Frame();
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "CoreScenes.Lake");
  EXPECT_EQ(GameObject::Find("Tree"), nullptr);
  EXPECT_NE(GameObject::Find("Boat"), nullptr);
  Frames(3);
  EXPECT_EQ(World::Get().roots().size(), 1u);  // loaded once
}

TEST_F(CoreScenes, UnknownSceneIsLoggedAndChangesNothing) {
  SceneManager::LoadScene("CoreScenes.Moon");
  auto operation = SceneManager::LoadSceneAsync("CoreScenes.Moon");
  SceneManager::LoadSceneNow("CoreScenes.Moon");
  Frames(5);
  EXPECT_EQ(operation, nullptr);
  // Each of the three ways to load logs the refusal once.
  EXPECT_EQ(CountLogs(LogLevel::Error, "Scene 'CoreScenes.Moon' couldn't be loaded"), 3);
  EXPECT_EQ(SceneManager::activeSceneName(), "CoreScenes.Forest");
  EXPECT_NE(GameObject::Find("Tree"), nullptr);
  EXPECT_TRUE(destroyed_.empty());
  EXPECT_TRUE(SceneManager::IsRegistered("CoreScenes.Lake"));
  EXPECT_FALSE(SceneManager::IsRegistered("CoreScenes.Moon"));
}

// Routines waiting while the scene that owns them is replaced. Every resume and every poll writes
// to the journal and touches its owner, so one after the owner is gone fails here (and under the
// address sanitizer, at the touch).
class Waiter : public Component {
 public:
  int touches = 0;
};

// Writes its line whether the routine runs to its end or is destroyed while waiting, so a missing
// line means a frame that was left behind. The journal must outlive that frame.
struct NoteOnExit {
  Journal* journal;
  std::string line;
  ~NoteOnExit() { journal->push_back(line); }
};

// The label is taken by value so that it lives in the routine's frame. A reference to the caller's
// temporary string would dangle after the first wait.
Routine WaitSeconds(Waiter* waiter, Journal* journal, std::string label, float seconds) {
  NoteOnExit exit{journal, label + " exited"};
  co_await WaitForSeconds{seconds};
  ++waiter->touches;
  journal->push_back(label + " resumed");
}

Routine WaitCondition(Waiter* waiter, Journal* journal, const bool* open) {
  NoteOnExit exit{journal, "condition exited"};
  // Copies the pointers into the condition, which then touches the waiter on every poll. A poll
  // after the waiter is destroyed would therefore reach dead memory.
  co_await WaitUntil{[=] {
    ++waiter->touches;
    journal->push_back("condition polled");
    return *open;
  }};
  journal->push_back("condition resumed");
}

Routine AwaitChild(Waiter* waiter, Journal* journal) {
  NoteOnExit exit{journal, "parent exited"};
  // The child is a routine with its own frame, which must be destroyed along with this one when
  // the owner goes.
  co_await WaitSeconds(waiter, journal, "child", 2);
  ++waiter->touches;
  journal->push_back("parent resumed");
}

// Raises both counters together, so touches beyond the ticks must come from the waiter's other
// routine.
Routine Tick(Waiter* waiter, int* ticks) {
  for (;;) {
    co_await NextFrame{};
    ++waiter->touches;
    ++*ticks;
  }
}

TEST_F(CoreScenes, SceneChangeEndsTheWaitingRoutinesOfWhatItDestroysAndKeepsPersistentOnes) {
  // Runs the same scenario with a direct and an asynchronous load, each time starting again from
  // Forest.
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "LoadSceneAsync" : "LoadScene");
    SceneManager::LoadSceneNow("CoreScenes.Forest");
    Journal journal;
    bool open = false;
    auto* camper = GameObject::Create("Camper")->AddComponent<Waiter>();
    camper->StartCoroutine(WaitSeconds(camper, &journal, "seconds", 2));
    camper->StartCoroutine(WaitCondition(camper, &journal, &open));
    camper->StartCoroutine(AwaitChild(camper, &journal));
    auto* keeper = GameObject::Create("Keeper")->AddComponent<Waiter>();
    DontDestroyOnLoad(&keeper->gameObject());
    int ticks = 0;
    keeper->StartCoroutine(Tick(keeper, &ticks));
    keeper->StartCoroutine(WaitSeconds(keeper, &journal, "keeper", 2));
    Frame();
    // Shows that the condition routine was really waiting and being polled before the scene
    // changes.
    ASSERT_EQ(std::count(journal.begin(), journal.end(), "condition polled"), 1);

    // Turns false when the camper is destroyed, which lets the loop below stop at that frame
    // instead of counting on a fixed loading time.
    Ref<Waiter> gone(camper);
    if (async) {
      ASSERT_NE(SceneManager::LoadSceneAsync("CoreScenes.Lake"), nullptr);
      for (int i = 0; i < 10 && gone; ++i) Frame();
    } else {
      SceneManager::LoadScene("CoreScenes.Lake");
      Frame();
    }
    ASSERT_FALSE(gone);
    ASSERT_EQ(SceneManager::activeSceneName(), "CoreScenes.Lake");
    // Each of the camper's frames went with it, the awaited child too, and none resumed.
    for (const char* exited : {"seconds exited", "condition exited", "parent exited", "child exited"}) {
      EXPECT_EQ(std::count(journal.begin(), journal.end(), exited), 1) << exited;
    }
    // Exits have been counted and polls before the change are allowed, so both kinds of line are
    // dropped. Anything left would be a routine that resumed.
    journal.erase(
        std::remove_if(journal.begin(), journal.end(),
                       [](const std::string& line) { return line.ends_with("exited") || line == "condition polled"; }),
        journal.end());
    EXPECT_TRUE(journal.empty());

    // From here the condition would hold and the two-second waits would run out within the next
    // three seconds, so any camper routine still scheduled would show itself in the journal.
    open = true;
    int ticks_at_change = ticks;
    RunUntilGameTime(Time::timeAsDouble() + 3);
    EXPECT_EQ(journal, (Journal{"keeper resumed", "keeper exited"}));
    EXPECT_GT(ticks, ticks_at_change + 100);
    // One touch for each tick, plus one from the keeper's timed wait when it resumed.
    EXPECT_EQ(keeper->touches, ticks + 1);
    // A persistent object would survive into the next pass. Its ticking routine also points to
    // ticks, which ends with this pass.
    DestroyImmediate(&keeper->gameObject());
  }
}

class CoreLookups : public CoreFixture {};

class Antlers : public Component {};
class Hooves : public Component {};

TEST_F(CoreLookups, FindWithTagAndFindObjectOfTypeSeeActiveObjectsOnly) {
  auto* hidden = GameObject::Create("Hidden");
  hidden->tag = "Wildlife";
  hidden->AddComponent<Antlers>();
  hidden->SetActive(false);
  auto* parent = GameObject::Create("Herd");
  parent->SetActive(false);
  // Calf itself is not switched off; it is inactive only because its parent is.
  auto* in_hidden_parent = GameObject::Create("Calf", &parent->transform());
  in_hidden_parent->tag = "Wildlife";
  EXPECT_EQ(FindWithTag("Wildlife"), nullptr);
  EXPECT_EQ(FindObjectOfType<Antlers>(), nullptr);
  EXPECT_NE(FindObjectOfType<Antlers>(true), nullptr);

  auto* visible = GameObject::Create("Stag");
  visible->tag = "Wildlife";
  auto* antlers = visible->AddComponent<Antlers>();
  EXPECT_EQ(FindWithTag("Wildlife"), visible);
  EXPECT_EQ(FindGameObjectsWithTag("Wildlife"), (std::vector<GameObject*>{visible}));
  EXPECT_EQ(FindObjectOfType<Antlers>(), antlers);
  EXPECT_EQ(FindObjectsOfType<Antlers>().size(), 1u);
  // The second one is on Hidden, which is found only when inactive objects are asked for.
  EXPECT_EQ(FindObjectsOfType<Antlers>(true).size(), 2u);
  EXPECT_EQ(FindObjectOfType<Hooves>(true), nullptr);

  parent->SetActive(true);
  // Switching the parent on brings Calf back beside Stag, with no change to Calf itself.
  EXPECT_EQ(FindGameObjectsWithTag("Wildlife").size(), 2u);
  EXPECT_EQ(FindWithTag("Nothing"), nullptr);
}

TEST_F(CoreLookups, GetComponentsInChildrenHonoursIncludeInactive) {
  auto* root = GameObject::Create("Deer");
  auto* legs = GameObject::Create("Legs", &root->transform());
  auto* hidden_leg = GameObject::Create("Leg", &legs->transform());
  auto* head = GameObject::Create("Head", &root->transform());
  root->AddComponent<Hooves>();
  auto* leg_hooves = hidden_leg->AddComponent<Hooves>();
  auto* head_hooves = head->AddComponent<Hooves>();
  head->AddComponent<Antlers>();
  // Hides the leg below as well, so the plain search finds the hooves of the root and the head,
  // and the one including inactive objects finds all three.
  legs->SetActive(false);

  EXPECT_EQ(root->GetComponentsInChildren<Hooves>().size(), 2u);
  auto all = root->GetComponentsInChildren<Hooves>(true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1], leg_hooves);  // depth first, in child order
  EXPECT_EQ(root->GetComponentInChildren<Antlers>(), head->GetComponent<Antlers>());
  EXPECT_EQ(legs->GetComponentInChildren<Hooves>(), nullptr);
  EXPECT_EQ(legs->GetComponentInChildren<Hooves>(true), leg_hooves);
  // The search upwards begins at the object itself, so it returns the leg's own component.
  EXPECT_EQ(hidden_leg->GetComponentInParent<Hooves>(), leg_hooves);
  EXPECT_EQ(head_hooves->GetComponent<Antlers>(), head->GetComponent<Antlers>());

  // A destroyed component drops out of lookups at once when destroyed immediately.
  DestroyImmediate(head_hooves);
  // Only the root's own hooves remain: the head's are destroyed and the leg's are inactive.
  EXPECT_EQ(root->GetComponentsInChildren<Hooves>().size(), 1u);
}

// Three objects share the name Door, so the result shows the search order. Switching off Hall and
// then Lodge moves the match from the first door to the second and then to the third.
TEST_F(CoreLookups, FindByNameOrPathSeesActiveObjectsDepthFirst) {
  auto* lodge = GameObject::Create("Lodge");
  auto* hall = GameObject::Create("Hall", &lodge->transform());
  auto* door = GameObject::Create("Door", &hall->transform());
  auto* cellar = GameObject::Create("Cellar", &lodge->transform());
  auto* cellar_door = GameObject::Create("Door", &cellar->transform());
  auto* shed = GameObject::Create("Shed");
  auto* shed_door = GameObject::Create("Door", &shed->transform());

  EXPECT_EQ(GameObject::Find("Door"), door);
  EXPECT_EQ(GameObject::Find("Lodge/Cellar/Door"), cellar_door);
  EXPECT_EQ(GameObject::Find("Shed/Door"), shed_door);
  EXPECT_EQ(GameObject::Find("Lodge"), lodge);
  EXPECT_EQ(GameObject::Find("Lodge/Attic"), nullptr);
  EXPECT_EQ(GameObject::Find("Hall/Door"), nullptr);  // a path starts at a root
  EXPECT_EQ(GameObject::Find("Barn"), nullptr);
  EXPECT_EQ(door->Path(), "Lodge/Hall/Door");

  hall->SetActive(false);
  EXPECT_EQ(GameObject::Find("Door"), cellar_door);
  EXPECT_EQ(GameObject::Find("Lodge/Hall/Door"), nullptr);
  lodge->SetActive(false);
  EXPECT_EQ(GameObject::Find("Door"), shed_door);
  EXPECT_EQ(GameObject::Find("Lodge"), nullptr);
  EXPECT_EQ(lodge->transform().Find("Hall/Door"), &door->transform());  // transforms see all
}

}  // namespace
}  // namespace engine::testing_core
