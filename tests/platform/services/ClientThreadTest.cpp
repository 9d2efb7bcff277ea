#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/CallRecorder.h"
#include "platform/services/ClientThread.h"

using namespace platform;

namespace {

TEST(ClientThread, RunsTasksOnItsOwnThreadByDueTimeThenPostingOrder) {
    std::vector<int> order;  // written only on the client thread, read after WaitIdle
    std::atomic<bool> allOnClient{true};
    {
        ClientThread client("test");
        auto note = [&](int n) {
            return [&, n] {
                if (!client.OnThisThread()) allOnClient = false;
                order.push_back(n);
            };
        };
        client.Post(note(3), 0.05);
        client.Post(note(1));
        client.Post(note(2));
        client.Post([&] { client.Post(note(4), 0.06); });  // a task posting another
        client.WaitIdle();
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    }
    EXPECT_TRUE(allOnClient);
}

// What a headless run waits for before each frame: the answers already due,
// also one that a due task posts to another client; not the later ones.
TEST(ClientThread, SettleAllWaitsForDueTasksOnEveryClientOnly) {
    std::atomic<int> ran{0};
    std::atomic<bool> laterRan{false};
    ClientThread a("a"), b("b");
    a.Post([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++ran;
        b.Post([&] { ++ran; });
    });
    b.Post([&] { laterRan = true; }, 60);
    ClientThread::SettleAll();
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(laterRan);
}

TEST(ClientThread, AFailingTaskDoesNotStopTheOthersAndShutdownDropsLaterTasks) {
    std::atomic<int> ran{0};
    {
        ClientThread client("test");
        client.Post([] { throw std::runtime_error("boom"); });
        client.Post([&] { ++ran; });
        client.WaitIdle();
        client.Post([&] { ran += 100; }, 60.0);  // never due before the end
    }
    EXPECT_EQ(ran.load(), 1);
}

TEST(ClientThread, ADrivenClockRunsWhatIsDueByEachAdvanceAcrossClientsAndNothingLater) {
    ClientThread::SetDrivenClock(true);
    ClientThread::AdvanceTo(0);
    std::vector<int> order;  // each task runs while AdvanceTo waits for it
    std::mutex mutex;
    auto note = [&](int n) {
        return [&, n] {
            std::lock_guard lock(mutex);
            order.push_back(n);
        };
    };
    {
        ClientThread a("a"), b("b");
        a.Post(note(1), 0.5);
        a.Post([&] { b.Post(note(2)); }, 1.0);  // a task handing work to another client, due at once
        b.Post(note(3), 3600);                  // an hour of driven time: never real seconds
        ClientThread::AdvanceTo(0.4);
        EXPECT_TRUE(order.empty());
        ClientThread::AdvanceTo(1.0);
        EXPECT_EQ(order, (std::vector<int>{1, 2}));
        ClientThread::AdvanceTo(3600);
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    }
    ClientThread::SetDrivenClock(false);
}

TEST(CallRecorder, RecordsFromManyThreadsWithoutLosingAny) {
    CallRecorder recorder;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                recorder.SetTime(i);
                recorder.Record("client" + std::to_string(t), "Call", {i});
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(recorder.Calls().size(), 1600u);
    // Each thread's calls keep their order.
    for (int t = 0; t < 8; ++t) {
        auto calls = recorder.CallsOf("client" + std::to_string(t));
        ASSERT_EQ(calls.size(), 200u);
        for (int i = 0; i < 200; ++i) EXPECT_EQ(calls[i].args[0], i);
    }
}

}  // namespace
