/*
 * Pins down the order in which components are woken, started, updated, disabled and destroyed, and
 * what the world does when callbacks change it while it runs. Many tests work by journal: Recorder
 * components append a line per hook to journal_, the test moves time on with Frame, Frames or
 * RunUntilGameTime, and the list or a count of its lines is compared. Clearing the journal between
 * steps limits a comparison to what came after. The last tests turn to Ref, which reads as empty
 * once its target is destroyed, and to the failure and assertion macros.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/core_test_fixture.h"

namespace engine::testing_core {
namespace {

using Journal = std::vector<std::string>;

int Count(const Journal& journal, const std::string& line) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

// Writes "<label>.<Hook>" for every lifecycle call but FixedUpdate (whose count depends on the frame).
class Recorder : public Component {
 public:
  Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  // These run after the hook's own line is written, so the journal keeps the hook ahead of
  // whatever the callback sets off. An unset one is skipped.
  std::function<void()> on_awake;
  std::function<void()> on_disable;
  std::function<void()> on_destroy;

 protected:
  void Awake() override {
    Note("Awake");
    if (on_awake) on_awake();
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override {
    Note("OnDisable");
    if (on_disable) on_disable();
  }
  void OnDestroy() override {
    Note("OnDestroy");
    if (on_destroy) on_destroy();
  }

 private:
  void Note(const char* hook) { journal_->push_back(label_ + "." + hook); }
  Journal* journal_;
  std::string label_;
};

class CoreLifecycle : public CoreFixture {
 protected:
  Journal journal_;
};

TEST_F(CoreLifecycle, AwakeAndOnEnableRunInsideAddComponentAndStartOnceBeforeFirstUpdate) {
  auto* object = GameObject::Create("Hunter");
  object->AddComponent<Recorder>(&journal_, "R");
  EXPECT_EQ(journal_, (Journal{"R.Awake", "R.OnEnable"}));

  journal_.clear();
  Frame();
  EXPECT_EQ(journal_, (Journal{"R.Start", "R.Update", "R.LateUpdate"}));

  Frames(5);
  EXPECT_EQ(Count(journal_, "R.Start"), 1);
  EXPECT_EQ(Count(journal_, "R.Awake"), 0);
  // The journal was cleared after Awake, so it covers one Frame and then five more: 6 updates, but
  // a single Start.
  EXPECT_EQ(Count(journal_, "R.Update"), 6);
}

TEST_F(CoreLifecycle, InactiveObjectDefersAwakeUntilItBecomesActive) {
  auto* parent = GameObject::Create("Parent");
  auto* child = GameObject::Create("Child", &parent->transform());
  parent->SetActive(false);
  auto* own = GameObject::Create("Own");
  own->SetActive(false);

  own->AddComponent<Recorder>(&journal_, "Own");
  child->AddComponent<Recorder>(&journal_, "Child");
  Frames(3);
  EXPECT_TRUE(journal_.empty());
  // Switching the parent off leaves the child's own flag alone: activeSelf stays true while
  // activeInHierarchy turns false, and it is the latter that holds Awake back.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());

  own->SetActive(true);
  EXPECT_EQ(journal_, (Journal{"Own.Awake", "Own.OnEnable"}));

  // The child wakes when its parent does.
  journal_.clear();
  parent->SetActive(true);
  EXPECT_EQ(journal_, (Journal{"Child.Awake", "Child.OnEnable"}));

  journal_.clear();
  Frame();
  EXPECT_EQ(Count(journal_, "Own.Start"), 1);
  EXPECT_EQ(Count(journal_, "Child.Start"), 1);
}

TEST_F(CoreLifecycle, SetActiveAndSetEnabledPairOnDisableWithOnEnable) {
  auto* object = GameObject::Create("Deer");
  auto* recorder = object->AddComponent<Recorder>(&journal_, "R");
  Frame();
  journal_.clear();

  object->SetActive(false);
  object->SetActive(false);  // no change, no call
  EXPECT_EQ(journal_, (Journal{"R.OnDisable"}));
  Frames(2);
  EXPECT_EQ(Count(journal_, "R.Update"), 0);
  object->SetActive(true);
  EXPECT_EQ(journal_.back(), "R.OnEnable");
  EXPECT_EQ(Count(journal_, "R.Awake"), 0);

  journal_.clear();
  recorder->SetEnabled(false);
  EXPECT_FALSE(recorder->isActiveAndEnabled());
  Frames(2);
  EXPECT_EQ(journal_, (Journal{"R.OnDisable"}));
  recorder->SetEnabled(true);
  Frame();
  // No second Start appears: it already ran in the first frame, and enabling again repeats
  // OnEnable alone.
  EXPECT_EQ(journal_, (Journal{"R.OnDisable", "R.OnEnable", "R.Update", "R.LateUpdate"}));

  // A disabled component on an object switched off and on stays quiet.
  journal_.clear();
  recorder->SetEnabled(false);
  object->SetActive(false);
  object->SetActive(true);
  // The one OnDisable comes from SetEnabled(false). Switching the object off adds no second one,
  // and switching it on must not enable a component whose own flag is off.
  EXPECT_EQ(journal_, (Journal{"R.OnDisable"}));
}

TEST_F(CoreLifecycle, StartWaitsUntilTheComponentIsFirstEnabled) {
  auto* object = GameObject::Create("Deer");
  // Outside a build, AddComponent would run Awake and OnEnable before SetEnabled(false) could be
  // called. Inside one both wait, so EndBuild finds the component disabled: Awake still runs,
  // while OnEnable and Start wait for the first enabling.
  World::Get().BeginBuild();
  auto* recorder = object->AddComponent<Recorder>(&journal_, "R");
  recorder->SetEnabled(false);
  World::Get().EndBuild();
  EXPECT_EQ(journal_, (Journal{"R.Awake"}));
  Frames(2);
  EXPECT_EQ(journal_, (Journal{"R.Awake"}));
  recorder->SetEnabled(true);
  Frame();
  EXPECT_EQ(journal_, (Journal{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(CoreLifecycle, DestroyRunsOnDestroyAtTheEndOfTheFrame) {
  auto* object = GameObject::Create("Crow");
  object->AddComponent<Recorder>(&journal_, "R");
  Frame();
  journal_.clear();

  Destroy(object);
  // Destroy only schedules the end. Until the frame closes the object is alive, its components can
  // be found and no teardown hook has run.
  EXPECT_TRUE(object->IsAlive());
  EXPECT_NE(object->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(journal_.empty());
  Frame();
  // Still updated in the frame it was destroyed in, then torn down.
  EXPECT_EQ(journal_, (Journal{"R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
  EXPECT_TRUE(World::Get().roots().empty());
  EXPECT_EQ(World::Get().behaviourCount(), 0u);
}

TEST_F(CoreLifecycle, DelayedDestroyWaitsForGameTime) {
  auto* object = GameObject::Create("Crow");
  Ref<GameObject> ref(object);
  object->AddComponent<Recorder>(&journal_, "R");
  Frame();
  Destroy(object, 1.0f);
  // Looks at both sides of the one second delay: the object is still there at 0.9 and gone a frame
  // after 1.0. The Ref is what makes the second check possible, as the raw pointer must not be
  // used by then.
  RunUntilGameTime(0.9);
  EXPECT_TRUE(ref);
  EXPECT_EQ(Count(journal_, "R.OnDestroy"), 0);
  RunUntilGameTime(1.0);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Count(journal_, "R.OnDestroy"), 1);
}

TEST_F(CoreLifecycle, DestroyingOneComponentKeepsTheObject) {
  auto* object = GameObject::Create("Crow");
  auto* first = object->AddComponent<Recorder>(&journal_, "A");
  object->AddComponent<Recorder>(&journal_, "B");
  Destroy(first);
  Frame();
  EXPECT_EQ(Count(journal_, "A.OnDestroy"), 1);
  EXPECT_EQ(Count(journal_, "B.OnDestroy"), 0);
  ASSERT_NE(object->GetComponent<Recorder>(), nullptr);
  journal_.clear();
  Frame();
  EXPECT_EQ(journal_, (Journal{"B.Update", "B.LateUpdate"}));

  // The transform goes only with its object.
  Destroy(&object->transform());
  // Both forms of destruction are refused and log an error naming the Transform, hence the count
  // of 2 below.
  DestroyImmediate(&object->transform());
  Frame();
  EXPECT_TRUE(object->transform().IsAlive());
  EXPECT_EQ(CountLogs(LogLevel::Error, "Transform"), 2);
}

// A persistent singleton: a second copy destroys its own object while being created.
class Singleton : public Component {
 public:
  static inline Singleton* instance = nullptr;
  int updates = 0;

 protected:
  // A duplicate destroys its object while AddComponent is still running, so it must return at once
  // and leave instance alone. The first copy claims the pointer and is kept across scene loads.
  void Awake() override {
    if (instance && instance != this) {
      DestroyImmediate(&gameObject());
      return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
  }
  void Update() override { ++updates; }
  void OnDestroy() override {
    // The comparison keeps a dying duplicate from blanking the pointer to the surviving copy.
    if (instance == this) instance = nullptr;
  }
};

TEST_F(CoreLifecycle, DuplicateSingletonDestroyingItsObjectInAwakeIsSafe) {
  // A static outlives the test, so it is cleared at the start and again at the end; a stale
  // pointer would make the next first copy take itself for a duplicate.
  Singleton::instance = nullptr;
  auto* first = GameObject::Create("Sound")->AddComponent<Singleton>();
  ASSERT_EQ(Singleton::instance, first);

  auto* copy_object = GameObject::Create("Sound");
  Ref<GameObject> copy_ref(copy_object);
  // The component is already destroyed when AddComponent returns, so the result goes straight into
  // a Ref, which must read as empty.
  Ref<Singleton> copy(copy_object->AddComponent<Singleton>());
  EXPECT_FALSE(copy);
  EXPECT_FALSE(copy_ref);
  EXPECT_EQ(Singleton::instance, first);
  // Adding more to the dead object does nothing (its memory lives until the end of the frame).
  copy_object->AddComponent<Recorder>(&journal_, "Late");

  Frames(3);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(World::Get().roots().size(), 1u);
  EXPECT_EQ(first->updates, 3);

  Singleton::instance = nullptr;
}

class SelfRemoving : public Component {
 protected:
  // Removes the component alone and not its object, in the middle of the AddComponent call that
  // created it. The Ref in the test must come back empty, and a component added afterwards must
  // work as usual.
  void Awake() override { DestroyImmediate(this); }
  void Update() override { ADD_FAILURE() << "a removed component was updated"; }
};

TEST_F(CoreLifecycle, ComponentRemovingItselfInAwakeLeavesItsObject) {
  auto* object = GameObject::Create("Holder");
  Ref<SelfRemoving> removed(object->AddComponent<SelfRemoving>());
  object->AddComponent<Recorder>(&journal_, "R");
  EXPECT_FALSE(removed);
  EXPECT_EQ(object->GetComponent<SelfRemoving>(), nullptr);
  Frames(2);
  EXPECT_EQ(Count(journal_, "R.Update"), 2);
}

// Reads the reference set by the builder in Awake.
class NeedsTarget : public Component {
 public:
  Ref<GameObject> target;
  bool saw_target = false;

 protected:
  void Awake() override { saw_target = static_cast<bool>(target); }
};

TEST_F(CoreLifecycle, BuildBatchDefersAwakeUntilReferencesAreSet) {
  World& world = World::Get();
  world.BeginBuild();
  auto* holder = GameObject::Create("Holder");
  auto* needs = holder->AddComponent<NeedsTarget>();
  holder->AddComponent<Recorder>(&journal_, "R");
  // Builds nest: the inner EndBuild must not wake anything while the outer build is open. The
  // empty journal after it proves this, and so leaves time to set the target before Awake reads
  // it.
  world.BeginBuild();  // nested, as a template instantiated by a scene builder
  auto* target = GameObject::Create("Target");
  world.EndBuild();
  EXPECT_TRUE(journal_.empty());
  needs->target = target;
  world.EndBuild();

  EXPECT_TRUE(needs->saw_target);
  EXPECT_EQ(journal_, (Journal{"R.Awake", "R.OnEnable"}));
  EXPECT_FALSE(world.building());
}

TEST_F(CoreLifecycle, RunningComponentsChangedDuringABuildStillGetOnDisableAndOnEnable) {
  auto* object = GameObject::Create("Fader");
  auto* recorder = object->AddComponent<Recorder>(&journal_, "R");
  Frame();
  journal_.clear();

  World::Get().BeginBuild();
  recorder->SetEnabled(false);
  // A build holds back the first waking of new components only. One that already runs gets
  // OnDisable and OnEnable at once, so the SetEnabled pair and the SetActive pair each leave two
  // lines, four in all.
  EXPECT_EQ(journal_, (Journal{"R.OnDisable"}));
  recorder->SetEnabled(true);
  object->SetActive(false);
  object->SetActive(true);
  World::Get().EndBuild();
  EXPECT_EQ(journal_, (Journal{"R.OnDisable", "R.OnEnable", "R.OnDisable", "R.OnEnable"}));

  // An object switched off during the build: its new components stay asleep, running ones stop.
  journal_.clear();
  World::Get().BeginBuild();
  // Added while the object is active but not yet awake when it is switched off. EndBuild must
  // judge by the state at that moment, so "New" sleeps until SetActive(true), which wakes it after
  // R has been enabled.
  object->AddComponent<Recorder>(&journal_, "New");
  object->SetActive(false);
  World::Get().EndBuild();
  EXPECT_EQ(journal_, (Journal{"R.OnDisable"}));
  object->SetActive(true);
  EXPECT_EQ(journal_, (Journal{"R.OnDisable", "R.OnEnable", "New.Awake", "New.OnEnable"}));
}

TEST_F(CoreLifecycle, TeardownCallbacksMayChangeTheDyingObject) {
  auto* object = GameObject::Create("Flock");
  auto* child = GameObject::Create("Bird", &object->transform());
  auto* first = object->AddComponent<Recorder>(&journal_, "A");
  object->AddComponent<Recorder>(&journal_, "B");
  auto* third = object->AddComponent<Recorder>(&journal_, "C");
  auto* bird = child->AddComponent<Recorder>(&journal_, "Bird");
  Recorder* sibling = third;
  // Three changes strike the object while it is being torn down: A destroys its sibling C, A also
  // adds a component from OnDisable, and the child's component creates a new child under the dying
  // parent. Teardown therefore can't rely on its lists of components and children staying as they
  // were when it began.
  first->on_destroy = [&] { DestroyImmediate(sibling); };
  first->on_disable = [object, this] { object->AddComponent<Recorder>(&journal_, "Added"); };
  bird->on_destroy = [object] { GameObject::Create("Feather", &object->transform()); };
  Frame();
  journal_.clear();

  DestroyImmediate(object);
  for (const char* label : {"A", "B", "C", "Bird"}) {
    // Exactly one: C is reached both by A's callback and by the teardown of the object, and must
    // not be destroyed twice or missed.
    EXPECT_EQ(Count(journal_, std::string(label) + ".OnDestroy"), 1) << label;
  }
  // The "Feather" created during teardown must go with its parent and not turn up as a root.
  EXPECT_TRUE(World::Get().roots().empty());
  EXPECT_EQ(World::Get().behaviourCount(), 0u);
  Frames(2);
  EXPECT_EQ(Count(journal_, "Added.Update"), 0);
}

TEST_F(CoreLifecycle, FrameRunsHooksCallbacksRoutinesAndInvokesInOrder) {
  class Ordered : public Component {
   public:
    explicit Ordered(Journal* journal) : journal_(journal) {}

   protected:
    void Start() override {
      StartCoroutine(FixedLoop());
      StartCoroutine(FrameLoop());
      // With a period of 0.001 s, the measured frame of 0.025 s spans 25 periods, yet the expected
      // journal holds one "Invoke": missed repeats are not made up within a frame.
      InvokeRepeating(
          "Tick", [this] { journal_->push_back("Invoke"); }, 0, 0.001f);
    }
    void FixedUpdate() override { journal_->push_back("FixedUpdate"); }
    void Update() override { journal_->push_back("Update"); }
    void LateUpdate() override { journal_->push_back("LateUpdate"); }

   private:
    Routine FixedLoop() {
      for (;;) {
        co_await WaitForFixedUpdate{};
        journal_->push_back("FixedRoutine");
      }
    }
    Routine FrameLoop() {
      for (;;) {
        co_await NextFrame{};
        journal_->push_back("Routine");
      }
    }
    Journal* journal_;
  };

  World& world = World::Get();
  std::vector<int> hooks;
  for (auto [phase, name] :
       {std::pair{World::Phase::Input, "Input"}, std::pair{World::Phase::PhysicsStep, "PhysicsStep"},
        std::pair{World::Phase::UIPass, "UIPass"}, std::pair{World::Phase::Render, "Render"},
        std::pair{World::Phase::EndOfFrame, "EndOfFrame"}}) {
    hooks.push_back(world.AddHook(phase, [this, name = std::string(name)] { journal_.push_back(name); }));
  }
  GameObject::Create("Clock")->AddComponent<Ordered>(&journal_);
  // This frame runs Start, which launches the routines and the invoke. Its lines are dropped so
  // that the next frame shows the steady order, with the routines already waiting.
  Frame();
  journal_.clear();
  Frame(0.025);  // exactly one fixed step
  for (int hook : hooks) world.RemoveHook(hook);

  // The fixed part comes first: FixedUpdate, the physics step, then routines waiting for it. Frame
  // routines and invokes follow Update and precede LateUpdate, so LateUpdate sees their results.
  EXPECT_EQ(journal_, (Journal{"Input", "FixedUpdate", "PhysicsStep", "FixedRoutine", "Update", "Routine", "Invoke",
                               "LateUpdate", "UIPass", "Render", "EndOfFrame"}));
  journal_.clear();
  Frame();
  EXPECT_TRUE(std::find(journal_.begin(), journal_.end(), "Input") == journal_.end());
}

TEST_F(CoreLifecycle, HookRemovedDuringAPassIsSkippedAndOneAddedWaitsForTheNextPass) {
  World& world = World::Get();
  int second_calls = 0, third_calls = 0, late_calls = 0;
  int third = 0, late = 0;
  // Runs first and takes third out before the pass reaches it. The check on late makes it add that
  // hook once, in the first frame. In the second frame it removes third again, so removing an id
  // that is already gone must do no harm.
  int first = world.AddHook(World::Phase::Render, [&] {
    world.RemoveHook(third);
    if (!late) late = world.AddHook(World::Phase::Render, [&] { ++late_calls; });
  });
  // The lambda captures second by reference because the id is assigned when AddHook returns, after
  // the lambda was built; it is read when the hook runs.
  int second = world.AddHook(World::Phase::Render, [&] {
    ++second_calls;
    world.RemoveHook(second);  // removing itself while running
  });
  third = world.AddHook(World::Phase::Render, [&] { ++third_calls; });
  Frame();
  EXPECT_EQ(second_calls, 1);
  EXPECT_EQ(third_calls, 0);
  EXPECT_EQ(late_calls, 0);
  Frame();
  EXPECT_EQ(second_calls, 1);
  EXPECT_EQ(late_calls, 1);
  world.RemoveHook(first);
  world.RemoveHook(late);
  Frame();
  EXPECT_EQ(late_calls, 1);
}

// Frame hooks declared in any way a component type may declare them.
class PrivateHooks : public Component {
 public:
  int calls = 0;

 private:
  // Private overrides are still called through the base class, since access is checked against the
  // static type of the call.
  void Update() override { ++calls; }
  void FixedUpdate() override { ++calls; }
  void LateUpdate() override { ++calls; }
};

class BaseHooks : public Component {
 public:
  int calls = 0;

 protected:
  void Update() override { ++calls; }
};
// Declares no hook of its own; the Update it inherits must still be found and called.
class InheritsHooks : public BaseHooks {};

class OverloadedHooks : public Component {
 public:
  int calls = 0;
  // This overload makes the bare name ambiguous, so a type's hook can't be detected simply by
  // taking the address of LateUpdate.
  void LateUpdate(int) {}

 protected:
  void LateUpdate() override { ++calls; }
};

TEST_F(CoreLifecycle, FrameHooksAreCalledHoweverTheTypeDeclaresThem) {
  auto* object = GameObject::Create("Hooks");
  auto* private_hooks = object->AddComponent<PrivateHooks>();
  auto* inherited = object->AddComponent<InheritsHooks>();
  auto* overloaded = object->AddComponent<OverloadedHooks>();
  Frame();
  Frame(0.02);  // one fixed step
  // Two frames give 2 Update and 2 LateUpdate calls, and the single fixed step adds 1 FixedUpdate:
  // 5.
  EXPECT_EQ(private_hooks->calls, 5);
  EXPECT_EQ(inherited->calls, 2);
  EXPECT_EQ(overloaded->calls, 2);
}

TEST_F(CoreLifecycle, ExceptionsInCallbacksAreLoggedAndOtherComponentsGoOn) {
  class Faulty : public Component {
   public:
    bool throw_in_update = true;

   protected:
    // Throwing here must not escape AddComponent or retire the component: the test still expects
    // its Update and LateUpdate to be called, and logged, in both later frames.
    void Awake() override { throw std::runtime_error("no settings"); }
    void Update() override {
      if (throw_in_update) throw std::runtime_error("bad aim");
    }
    // An int is not a std::exception and has no what(), so the matching check looks for the hook
    // and the type without a message.
    void LateUpdate() override { throw 42; }
  };

  auto* object = GameObject::Create("Rifle");
  object->AddComponent<Faulty>();
  object->AddComponent<Recorder>(&journal_, "R");
  EXPECT_EQ(CountLogs(LogLevel::Error, "Exception in Awake of Faulty on 'Rifle': no settings"), 1);
  EXPECT_EQ(journal_, (Journal{"R.Awake", "R.OnEnable"}));

  Frames(2);
  EXPECT_EQ(CountLogs(LogLevel::Error, "Exception in Update of Faulty on 'Rifle': bad aim"), 2);
  EXPECT_EQ(CountLogs(LogLevel::Error, "Exception in LateUpdate of Faulty"), 2);
  EXPECT_EQ(Count(journal_, "R.Update"), 2);
  EXPECT_EQ(Count(journal_, "R.LateUpdate"), 2);
}

TEST_F(CoreLifecycle, SendMessageReachesReceiversOrReportsNone) {
  class Target : public Component {
   public:
    int damage = 0;
    bool OnMessage(std::string_view name, const MessageArg& arg) override {
      if (name != "ApplyDamage") return false;
      damage += std::get<int>(arg);
      return true;
    }
  };

  auto* deer = GameObject::Create("Deer");
  auto* target = deer->AddComponent<Target>();
  deer->AddComponent<Recorder>(&journal_, "R");
  EXPECT_TRUE(deer->SendMessage("ApplyDamage", 30));
  EXPECT_EQ(target->damage, 30);

  EXPECT_FALSE(deer->SendMessage("Heal", 5));
  EXPECT_EQ(CountLogs(LogLevel::Error, "SendMessage Heal has no receiver!"), 1);
  EXPECT_FALSE(deer->SendMessage("Heal", 5, SendMessageOptions::DontRequireReceiver));
  // The shorter text also matches the error logged by the earlier call, so a count still at 1
  // means that DontRequireReceiver added nothing.
  EXPECT_EQ(CountLogs(LogLevel::Error, "SendMessage Heal"), 1);

  // A receiver that throws is logged; the message still counts as unhandled by it.
  class Broken : public Component {
   public:
    bool OnMessage(std::string_view, const MessageArg&) override { throw std::runtime_error("boom"); }
  };
  auto* rock = GameObject::Create("Rock");
  rock->AddComponent<Broken>();
  EXPECT_FALSE(rock->SendMessage("ApplyDamage", 1));
  EXPECT_EQ(CountLogs(LogLevel::Error, "Exception in SendMessage of Broken on 'Rock': boom"), 1);
}

// Names of the children of `parent` in order, or of the roots.
std::vector<std::string> ChildNames(const Transform* parent) {
  std::vector<std::string> names;
  // A null parent stands for the top level, where the world's own list is read.
  if (!parent) {
    for (auto& root : World::Get().roots()) names.push_back(root->name);
    return names;
  }
  for (int i = 0; i < parent->childCount(); ++i) {
    // Checked on each listing, so that an index left stale by a removal or a move shows up even
    // where the names are in the right order.
    EXPECT_EQ(parent->GetChild(i)->GetSiblingIndex(), i);
    names.push_back(parent->GetChild(i)->gameObject().name);
  }
  return names;
}

TEST_F(CoreLifecycle, DestroyingSiblingsKeepsTheOrderOfTheRest) {
  using Names = std::vector<std::string>;
  auto* parent = GameObject::Create("Flock");
  std::vector<GameObject*> birds;
  for (const char* name : {"A", "B", "C", "D", "E", "F"})
    birds.push_back(GameObject::Create(name, &parent->transform()));
  std::vector<GameObject*> roots;
  for (const char* name : {"R1", "R2", "R3", "R4"}) roots.push_back(GameObject::Create(name));

  // At once: gone from the list the moment it is destroyed, the others read in order.
  DestroyImmediate(birds[0]);
  DestroyImmediate(birds[3]);
  EXPECT_EQ(ChildNames(&parent->transform()), (Names{"B", "C", "E", "F"}));
  DestroyImmediate(roots[1]);
  EXPECT_EQ(ChildNames(nullptr), (Names{"Flock", "R1", "R3", "R4"}));
  // Flock is a root too and holds index 0, R1 holds 1, so with R2 gone R3 moves from 3 to 2.
  EXPECT_EQ(roots[2]->transform().GetSiblingIndex(), 2);

  // At the end of the frame, several at once, then moved and reparented among the holes.
  Destroy(birds[1]);
  Destroy(birds[5]);
  Destroy(roots[0]);
  Frame();
  EXPECT_EQ(ChildNames(&parent->transform()), (Names{"C", "E"}));
  EXPECT_EQ(ChildNames(nullptr), (Names{"Flock", "R3", "R4"}));
  // G is appended to give C, E, G. Destroying C and moving G to the front gives G, E.
  auto* g = GameObject::Create("G", &parent->transform());
  DestroyImmediate(birds[2]);
  g->transform().SetAsFirstSibling();
  EXPECT_EQ(ChildNames(&parent->transform()), (Names{"G", "E"}));
  // R4 joins at the end for G, E, R4. With E destroyed, R3 then lands behind R4, and Flock is left
  // as the one root.
  roots[3]->transform().SetParent(&parent->transform());
  DestroyImmediate(birds[4]);
  birds[4] = nullptr;
  roots[2]->transform().SetParent(&parent->transform());
  EXPECT_EQ(ChildNames(&parent->transform()), (Names{"G", "R4", "R3"}));
  EXPECT_EQ(ChildNames(nullptr), (Names{"Flock"}));
  EXPECT_EQ(GameObject::Find("Flock/R3"), roots[2]);
}

TEST_F(CoreLifecycle, StepOrResetDuringAFrameIsRefused) {
  auto* object = GameObject::Create("Crow");
  int hook_runs = 0;
  // Calls Step and Reset from inside a frame. Both must log and return without effect: two frames
  // give two errors of each kind, frameCount stays at 2 with no nested frame counted, and the
  // object survives.
  int hook = World::Get().AddHook(World::Phase::UIPass, [&] {
    ++hook_runs;
    World::Get().Step();
    World::Get().Reset();
  });
  Frames(2);
  World::Get().RemoveHook(hook);
  EXPECT_EQ(hook_runs, 2);
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_TRUE(object->IsAlive());
  EXPECT_EQ(CountLogs(LogLevel::Error, "World::Step was called during a frame"), 2);
  EXPECT_EQ(CountLogs(LogLevel::Error, "World::Reset was called during a frame"), 2);
}

TEST_F(CoreLifecycle, ResetLeavesNothingOfTheRunBehind) {
  struct Counter : Component {
    int* runs;
    explicit Counter(int* r) : runs(r) {}
  };
  int runs = 0;
  auto* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  auto* counter = keeper->AddComponent<Counter>(&runs);
  counter->Invoke(
      "later", [&] { ++runs; }, 0.5f);
  // The lambda captures nothing and takes the pointer as a parameter on purpose. A coroutine
  // copies its parameters into its own frame, while captures stay in the lambda object, a
  // temporary that is gone before the routine resumes.
  counter->StartCoroutine([](int* r) -> Routine {
    co_await WaitForFixedUpdate{};
    ++*r;
  }(&runs));
  Destroy(GameObject::Create("Doomed"), 0.1f);
  SceneManager::Register("CoreLifecycle.Empty", [&] { ++runs; });
  // Must still be pending when Reset comes: had the scene been built, its callback would have
  // raised runs, which is expected to be 0 at the end.
  SceneManager::LoadScene("CoreLifecycle.Empty");
  // Left open on purpose. Reset has to close the build, or the Awake of "Fresh" below would be
  // held back, and it has to drop the half-built object without waking it.
  World::Get().BeginBuild();
  GameObject::Create("Half built")->AddComponent<Recorder>(&journal_, "R");
  Time::SetTimeScale(2);

  World::Get().Reset();
  EXPECT_TRUE(World::Get().roots().empty());
  EXPECT_FALSE(World::Get().building());
  EXPECT_EQ(World::Get().behaviourCount(), 0u);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::frameCount(), 0);
  // Nothing pending from before runs: no invoke, routine, destroy or scene change.
  auto* fresh = GameObject::Create("Fresh")->AddComponent<Recorder>(&journal_, "F");
  EXPECT_EQ(journal_, (Journal{"F.Awake", "F.OnEnable"}));
  // One second passes both the 0.5 s invoke and the 0.1 s destroy, so either would have fired had
  // it survived the reset.
  RunUntilGameTime(1);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(fresh->IsAlive());
  EXPECT_EQ(ChildNames(nullptr), (std::vector<std::string>{"Fresh"}));
}

class CoreRef : public CoreFixture {};

TEST_F(CoreRef, EmptyOnlyOnceTheTargetIsDestroyed) {
  auto* object = GameObject::Create("Crow");
  auto* transform = &object->transform();
  Ref<GameObject> ref(object);
  Ref<Transform> component_ref(transform);
  // A Ref to a derived type converts to one of its base and goes on tracking the same target, so
  // both empty together when the object dies.
  Ref<Component> base_ref = component_ref;
  Ref<GameObject> empty;
  EXPECT_FALSE(empty);
  EXPECT_TRUE(empty == nullptr);
  EXPECT_TRUE(ref == object);
  EXPECT_TRUE(base_ref == transform);

  Destroy(object);
  // A scheduled destroy does not empty the Ref; that happens when the target really goes, at the
  // end of the frame.
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref->name, "Crow");
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(component_ref);
  EXPECT_FALSE(base_ref);
  EXPECT_EQ(ref.Get(), nullptr);

  auto* other = GameObject::Create("Pigeon");
  Ref<GameObject> immediate(other);
  DestroyImmediate(other);
  EXPECT_FALSE(immediate);
}

// The two error tiers: a checked failure logs where it happened and leaves the call; an assertion
// stops a debug build and costs nothing in release.
int FailIfNegative(int value, int* reached) {
  // Returns -1 from this function when the condition holds, so the lines below may count on value
  // being 0 or more.
  HUNT_FAIL_IF_V(value < 0, -1, fmt::format("negative value {}", value));
  ++*reached;
  return value;
}

void FailIfZero(int value, int* reached) {
  HUNT_FAIL_IF(value == 0, "zero value");
  ++*reached;
}

TEST_F(CoreRef, CheckedFailuresLogTheirLineAndReturn) {
  int reached = 0;
  EXPECT_EQ(FailIfNegative(4, &reached), 4);
  EXPECT_EQ(FailIfNegative(-7, &reached), -1);
  FailIfZero(1, &reached);
  FailIfZero(0, &reached);
  // The counter lies behind the checks: 4 and 1 get through, -7 and 0 do not.
  EXPECT_EQ(reached, 2);
  ASSERT_EQ(logs_.size(), 2u);
  EXPECT_EQ(logs_[0].level, LogLevel::Error);
  // The log begins with this file's path from the source root, so moving or renaming the file
  // means changing the text here.
  EXPECT_TRUE(logs_[0].text.starts_with("tests/engine/core/lifecycle_test.cpp:")) << logs_[0].text;
  EXPECT_TRUE(logs_[0].text.ends_with(": negative value -7")) << logs_[0].text;
  EXPECT_TRUE(logs_[1].text.ends_with(": zero value")) << logs_[1].text;
}

TEST_F(CoreRef, DereferencingAnEmptyRefIsAnAssertionInDebugBuilds) {
  Ref<GameObject> empty;
#ifdef NDEBUG
  int evaluated = 0;
  // With NDEBUG the macro does not evaluate its argument, so an expression the program depends on
  // must not be placed inside it.
  HUNT_ASSERT(++evaluated > 0);
  EXPECT_EQ(evaluated, 0);  // compiled out
#else
  // The threadsafe style starts the test binary afresh for a death test instead of just forking,
  // so this test runs again in the child up to the statement that should die.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(static_cast<void>(empty->name), "object.h:[0-9]+: assertion failed: target != nullptr");
  auto* object = GameObject::Create("Crow");
  Ref<GameObject> ref(object);
  DestroyImmediate(object);
  // A Ref whose target has died must stop in the same way as one that was never set, here through
  // operator* instead of the arrow.
  EXPECT_DEATH(static_cast<void>((*ref).name), "assertion failed: target != nullptr");
#endif
  // Get hands back null without asserting, in both kinds of build, and so suits code that expects
  // the target may be gone.
  EXPECT_EQ(empty.Get(), nullptr);
}

}  // namespace
}  // namespace engine::testing_core
