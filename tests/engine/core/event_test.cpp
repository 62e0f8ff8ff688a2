/*
 * Tests Event, a list of callbacks tied to targets, and SceneEvent, which adds a label to each
 * entry. Listeners write their name and method to a shared journal, so one comparison checks who
 * was called, in what order and with which argument. Component targets matter because the event
 * has to notice that they were destroyed and pass over them. Changes made to the list during a
 * call, including an entry removing itself, must not disturb that call.
 */
#include <string>
#include <vector>

#include "engine/core/core_test_fixture.h"
#include "engine/core/event.h"
#include "engine/core/scene_event.h"

namespace engine::testing_core {
namespace {

using Journal = std::vector<std::string>;

struct Listener {
  Listener(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
  Journal* journal;
  std::string name;
  // Needed just by RemoveSelf, so a test that adds that method must set it before invoking.
  Event<int>* event = nullptr;

  void OnHit(int damage) { journal->push_back(name + ".OnHit" + std::to_string(damage)); }
  void OnMiss(int) { journal->push_back(name + ".OnMiss"); }
  void RemoveSelf(int) {
    event->Remove(this, &Listener::RemoveSelf);
    journal->push_back(name + ".RemoveSelf");  // still finishes this call
  }
};

class Watcher : public Component {
 public:
  int calls = 0;
  void OnKill(int) { ++calls; }
};

class CoreEvent : public CoreFixture {
 protected:
  Journal journal_;
};

TEST_F(CoreEvent, InvokeCallsASnapshotTakenWhenItStarts) {
  Event<int> event;
  Listener remover(&journal_, "A");
  Listener other(&journal_, "B");
  remover.event = &event;
  event.Add(&remover, &Listener::RemoveSelf);
  event.Add(&other, &Listener::OnHit);
  // Added during the call: first called next time.
  event.Add([&](int) { event.Add(&other, &Listener::OnMiss); }, this);

  event.Invoke(1);
  EXPECT_EQ(journal_, (Journal{"A.RemoveSelf", "B.OnHit1"}));
  EXPECT_FALSE(event.Contains(&remover, &Listener::RemoveSelf));
  event.Remove(this);

  journal_.clear();
  event.Invoke(2);
  EXPECT_EQ(journal_, (Journal{"B.OnHit2", "B.OnMiss"}));
  EXPECT_EQ(event.Count(), 2u);
}

TEST_F(CoreEvent, RemoveDropsTheLastMatchingEntry) {
  Event<int> event;
  Listener a(&journal_, "A");
  Listener b(&journal_, "B");
  event.Add(&a, &Listener::OnHit);
  event.Add(&a, &Listener::OnMiss);
  event.Add(&b, &Listener::OnHit);
  event.Add(&a, &Listener::OnHit);
  // The list is A.OnHit, A.OnMiss, B.OnHit, A.OnHit. Dropping the last match keeps A.OnHit in
  // front; dropping the first would have moved it behind B.OnHit.
  event.Remove(&a, &Listener::OnHit);
  event.Invoke(5);
  EXPECT_EQ(journal_, (Journal{"A.OnHit5", "A.OnMiss", "B.OnHit5"}));

  // Same target, other member, or other target with the same member: no match.
  event.Remove(&b, &Listener::OnMiss);
  EXPECT_EQ(event.Count(), 3u);
  event.Remove(&a, &Listener::OnHit);
  event.Remove(&a, &Listener::OnHit);  // nothing left to remove
  journal_.clear();
  event.Invoke(6);
  EXPECT_EQ(journal_, (Journal{"A.OnMiss", "B.OnHit6"}));
}

TEST_F(CoreEvent, ListenerWhoseTargetWasDestroyedIsSkipped) {
  Event<int> event;
  auto* deferred = GameObject::Create("Deferred")->AddComponent<Watcher>();
  auto* immediate = GameObject::Create("Immediate")->AddComponent<Watcher>();
  event.Add(deferred, &Watcher::OnKill);
  event.Add(immediate, &Watcher::OnKill);
  // Destroyed at once, while the other target is merely marked; the two Invokes see one target in
  // each state.
  DestroyImmediate(immediate);
  Destroy(&deferred->gameObject());
  event.Invoke(1);
  EXPECT_EQ(deferred->calls, 1);  // alive until the end of the frame
  EXPECT_EQ(immediate->calls, 0);
  Frame();
  event.Invoke(2);  // would touch freed memory if not skipped
  // Entries of destroyed targets are skipped but stay in the list, so Count is not the number of
  // live listeners.
  EXPECT_EQ(event.Count(), 2u);
}

TEST_F(CoreEvent, CopiesAreIndependentLists) {
  Event<int> original;
  Listener a(&journal_, "A");
  original.Add(&a, &Listener::OnHit);
  Event<int> copy = original;
  copy.Add(&a, &Listener::OnMiss);
  original.Invoke(1);
  EXPECT_EQ(journal_, (Journal{"A.OnHit1"}));
  // Clearing the original leaves the copy's two entries, the one it was copied with and the one
  // added afterwards.
  original.Clear();
  EXPECT_FALSE(original.HasListeners());
  EXPECT_EQ(copy.Count(), 2u);
}

TEST_F(CoreEvent, SceneEventSkipsDestroyedTargets) {
  SceneEvent on_complete;
  auto* gate = GameObject::Create("Gate");
  int opened = 0, plain = 0;
  on_complete.AddListener(gate, "Gate.Open", [&] { ++opened; });
  // An entry without a target has nothing that could be destroyed, so it is called both times, and
  // its label is empty.
  on_complete.AddListener([&] { ++plain; });
  on_complete.Invoke();
  DestroyImmediate(gate);
  on_complete.Invoke();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(plain, 2);
  // The gate's label is still listed after the gate is gone; just its call is skipped.
  EXPECT_EQ(on_complete.Labels(), (std::vector<std::string>{"Gate.Open", ""}));
}

}  // namespace
}  // namespace engine::testing_core
