#pragma once
// Work spread over a few worker threads while the window's thread keeps yielding.

#include <chrono>
#include <cstddef>
#include <functional>

// How often the window's thread yields while it waits for worker threads: about as often as the
// message pump wants to run.
inline constexpr std::chrono::milliseconds kWorkerYieldPeriod{5};

// How many threads a pass over `items` items gets: one below `threadsFrom` (starting threads
// would not pay), otherwise as many as the machine has, at most eight.
unsigned WorkerThreadsFor(size_t items, size_t threadsFrom);

// Runs job(0) to job(jobs - 1), each once, on up to `threads` worker threads, while the calling
// thread, the window's, waits: it yields to the user interface as soon as the workers run, then
// about every 5 ms until every job has ended, calling beforeYield (when given) before each yield,
// so that a command can show its progress. No job runs after the call returns. The first failure
// a job throws is thrown here, once every worker has stopped; jobs not yet begun are then skipped.
// A thread that cannot be started, whatever the reason (memory included), is one worker fewer, so
// the call fails only with a job; with one thread, or when no thread can be started, the calling
// thread runs the jobs in order, without yielding between them.
void RunOnWorkers(size_t jobs, unsigned threads, const std::function<void(size_t)>& job,
                  const std::function<void()>& beforeYield = {});
// The same for a pass of a few tens of milliseconds during which no window message may run: the
// calling thread waits for the workers without yielding.
void RunOnWorkersWithoutYielding(size_t jobs, unsigned threads, const std::function<void(size_t)>& job);
