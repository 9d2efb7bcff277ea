#include "platform/services/ClientThread.h"

#include <exception>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace {
std::mutex gThreadsMutex;
std::vector<ClientThread*> gThreads;
}  // namespace

ClientThread::ClientThread(std::string name) : name_(std::move(name)) {
    thread_ = std::thread([this] { Loop(); });
    std::lock_guard lock(gThreadsMutex);
    gThreads.push_back(this);
}

ClientThread::~ClientThread() {
    {
        std::lock_guard lock(gThreadsMutex);
        std::erase(gThreads, this);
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
    const auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0));
    {
        std::lock_guard lock(mutex_);
        tasks_.push(Task{std::chrono::steady_clock::now() + delay, nextSeq_++, std::move(task)});
    }
    wake_.notify_all();
}

void ClientThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

bool ClientThread::BusyLocked() const {
    return running_ || (!tasks_.empty() && tasks_.top().due <= std::chrono::steady_clock::now());
}

void ClientThread::WaitDue() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !BusyLocked(); });
}

void ClientThread::SettleAll() {
    std::lock_guard lock(gThreadsMutex);
    // A task may post to another client: settled means a whole pass found nothing to wait for.
    for (bool settled = false; !settled;) {
        settled = true;
        for (ClientThread* t : gThreads) {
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
        const auto due = tasks_.top().due;
        if (due > std::chrono::steady_clock::now()) {
            if (stopping_) break;  // later tasks are dropped at shutdown
            wake_.wait_until(lock, due);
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
