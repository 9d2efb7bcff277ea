#include "platform/services/ClientThread.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "platform/core/Log.h"

namespace platform {

namespace {

std::atomic<bool> gDriven{false};
std::atomic<double> gDrivenNow{0.0};
// The live clients, for SettleAll and AdvanceTo: they hold the lock for their
// whole pass, so no client goes away under them. Never destroyed: clients may
// outlive this file's statics.
struct Clients {
    std::mutex mutex;
    std::vector<ClientThread*> list;
};
Clients& LiveClients() {
    static Clients* clients = new Clients;
    return *clients;
}

double RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void ClientThread::SetDrivenClock(bool driven) { gDriven.store(driven); }
bool ClientThread::drivenClock() { return gDriven.load(); }
double ClientThread::Now() { return gDriven.load() ? gDrivenNow.load() : RealSeconds(); }

void ClientThread::AdvanceTo(double seconds) {
    {
        Clients& live = LiveClients();
        std::lock_guard clients(live.mutex);
        gDrivenNow.store(seconds);
        for (ClientThread* c : live.list) {
            // Taken once after the store: a client that read the time before it now waits, and hears this.
            { std::lock_guard lock(c->mutex_); }
            c->wake_.notify_all();
        }
    }
    SettleAll();
}

ClientThread::ClientThread(std::string name) : name_(std::move(name)) {
    thread_ = std::thread([this] { Loop(); });
    Clients& live = LiveClients();
    std::lock_guard clients(live.mutex);
    live.list.push_back(this);
}

ClientThread::~ClientThread() {
    {
        Clients& live = LiveClients();
        std::lock_guard clients(live.mutex);
        std::erase(live.list, this);
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ClientThread::Post(std::function<void()> task, double delaySeconds) {
    if (!task) return;
    const double due = Now() + (delaySeconds > 0 ? delaySeconds : 0);
    {
        std::lock_guard lock(mutex_);
        tasks_.push(Task{due, nextSeq_++, std::move(task)});
    }
    wake_.notify_all();
}

void ClientThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void ClientThread::WaitDue() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !BusyLocked() || stopping_; });
}

void ClientThread::SettleAll() {
    Clients& live = LiveClients();
    std::lock_guard clients(live.mutex);
    // A task may post to another client: settled means a whole pass found nothing to wait for.
    for (bool settled = false; !settled;) {
        settled = true;
        for (ClientThread* t : live.list) {
            bool busy = false;
            {
                std::lock_guard tl(t->mutex_);
                busy = t->BusyLocked();
            }
            if (busy) {
                settled = false;
                t->WaitDue();
            }
        }
    }
}

void ClientThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (tasks_.empty()) {
            if (stopping_) break;
            wake_.wait(lock);
            continue;
        }
        const double due = tasks_.top().due;
        const double now = Now();
        if (due > now) {
            if (stopping_) break;  // later tasks are dropped at shutdown
            if (gDriven.load()) {
                wake_.wait(lock);  // AdvanceTo or a post wakes it
            } else {
                wake_.wait_until(lock, std::chrono::steady_clock::now() +
                                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(due - now)));
            }
            continue;
        }
        Task task = tasks_.top();
        tasks_.pop();
        running_ = true;
        lock.unlock();
        try {
            task.run();
        } catch (const std::exception& e) {
            Log::Errorf("{}: a callback failed on the client's thread: {}", name_, e.what());
        } catch (...) {
            Log::Errorf("{}: a callback failed on the client's thread", name_);
        }
        lock.lock();
        running_ = false;
        idle_.notify_all();  // WaitDue waits on each task, WaitIdle on the last
    }
    // Dropped tasks count as done for anyone waiting.
    while (!tasks_.empty()) tasks_.pop();
    idle_.notify_all();
}

}  // namespace platform
