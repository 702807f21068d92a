#pragma once
// Names filed on one thread per part of the index, as a large load's part threads file them.

#include <thread>
#include <vector>

#include "core/NameIndex.h"

// Calls file(hash, i) for each i from `from` up to `to` (exclusive), in order, on the thread of the
// part its name's hash falls in, one thread per part; returns once all have ended.
template <typename NameOf, typename File>
void FileOnePartAThread(int from, int to, NameOf nameOf, File file) {
    std::vector<std::thread> threads;
    for (unsigned part = 0; part < NameIndex::kParts; ++part) {
        threads.emplace_back([&, part] {
            for (int i = from; i < to; ++i) {
                const uint32_t hash = NameIndex::HashOf(nameOf(i));
                if (NameIndex::PartOf(hash) == part) {
                    file(hash, i);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}
