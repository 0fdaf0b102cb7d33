#pragma once
// One thread that puts the newest version of each state on disk, off the
// frame. A job is the whole write of one version of its state (its
// `stream`: the save, the notification schedule): a job still waiting when
// a newer one of the same stream arrives is dropped, so a burst of changes
// costs one write and the thread never writes an older version after a
// newer one. Jobs of other streams are never dropped for it.
#include <functional>
#include <string_view>

namespace engine::LatestWriter {

// Hands `job` to the thread and returns at once. Jobs run one at a time, in
// the order handed over (less the dropped ones); a job must not call Flush.
void Post(std::string_view stream, std::function<void()> job);

// Waits until every job handed over so far has run or been dropped. A
// change of the data folder and a reload of the stored settings wait here
// first; so do reads of a file the jobs write, and the app's exit.
void Flush();

}  // namespace engine::LatestWriter
