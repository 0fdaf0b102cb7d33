#include "engine/latest_writer.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace {

// While the thread is held on a first job, a burst arrives: only the older
// job of a stream that had a newer one is dropped, the rest run in order.
TEST(LatestWriterTest, ANewerJobDropsOnlyTheWaitingJobOfItsOwnStream) {
  std::mutex mutex;
  std::vector<std::string> ran;
  auto job = [&](std::string name) {
    return [&, name] {
      const std::lock_guard lock(mutex);
      ran.push_back(name);
    };
  };
  std::promise<void> release, holding;
  engine::LatestWriter::Post("hold", [&] {
    holding.set_value();
    release.get_future().wait();
  });
  holding.get_future().wait();
  engine::LatestWriter::Post("save", job("save 1"));
  engine::LatestWriter::Post("notifications", job("schedule 1"));
  engine::LatestWriter::Post("save", job("save 2"));
  engine::LatestWriter::Post("notifications", job("schedule 2"));
  engine::LatestWriter::Post("notifications", job("schedule 3"));
  release.set_value();
  engine::LatestWriter::Flush();
  EXPECT_EQ(ran, (std::vector<std::string>{"save 2", "schedule 3"}));
}

}  // namespace
