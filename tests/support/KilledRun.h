#pragma once

// A part of a test run in a child process of the test program, which ends at once without
// unwinding, as a run that is killed part way does: what it leaves on the disk is what a kill
// leaves. The child shares the parent's own folder of the program's (os::UserDataFolder).
//
// The child runs the tests KilledRunChild*.DISABLED_Steps (one a test file), with the step's name
// and the file it works on in the environment (KilledRunStep, KilledRunTarget); each does the steps
// it knows and skips the others.

#include <string>

// Runs the step in a child and waits for it to end; false when it could not be run.
bool RunKilled(const std::string& step, const std::string& target);

// In the child: the step and the file the parent asked for.
std::string KilledRunStep();
std::string KilledRunTarget();
// In the child: ends the process at once, as a kill does.
[[noreturn]] void EndAsKilled();

// The tests' own folder that a parent hands to its children; "" in a run of its own.
std::string InheritedUserDataFolder();
