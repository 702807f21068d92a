#pragma once
// How many threads a job gets: one policy for the sort, the de-duplication pass and the loads.

#include <cstddef>

// Past eight threads the memory is the bound: on a machine of fifteen processors no sort, pass or
// load ran faster with more, and every thread costs its stack (under Wine up to half a MiB more).
inline constexpr unsigned kMostThreads = 8;

// The processors this process may run on: its affinity (what `taskset` or the starting program
// left it), not the machine's count; at least 1.
unsigned ProcessorsAvailable();

// What a job says of itself to get its threads.
struct ThreadJob {
    size_t items = 0;              // its size
    size_t threadsFrom = 0;        // below so many items starting threads would not pay
    unsigned most = kMostThreads;  // the most threads it can use, the caller's among them
};

// The threads a job gets on `processors` processors, the caller's among them: one per processor, at
// most the job's `most` and kMostThreads; the caller's alone for a job below its `threadsFrom`
// items or on one processor.
unsigned ThreadsFor(const ThreadJob& job, unsigned processors = ProcessorsAvailable());

// The threads that work of its own gets beside `busy` threads that run already: the processors
// left over, at most `most`; none where none is left.
unsigned ThreadsBeside(unsigned busy, unsigned most, unsigned processors = ProcessorsAvailable());
