#pragma once

// Injected I/O failures for tests of the file layer and the code that saves through it. Nothing
// from outside the process can arm a failure: only these calls do, and the game never makes them.

namespace engine::files::faults {

// The steps of a crash-safe write (`WriteAtomic`), of `MoveAside` and of `ReadBounded`. Read stays
// last: it sizes the table.
enum class Step { Open, Write, Fsync, Close, Rename, FsyncFolder, MoveAside, Read };

// Makes the (skip+1)-th later call of `step` fail with `error_number` as its errno. One failure is
// armed per step; arming again replaces it.
void FailNext(Step step, int error_number, int skip = 0);
// Disarms every step.
void Clear();

// For the file layer: true when this call of `step` is to fail, with errno already set.
bool ShouldFail(Step step);

}  // namespace engine::files::faults
