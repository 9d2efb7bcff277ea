#include "platform/services/ClientThread.h"

#include <exception>

#include "platform/core/Log.h"

namespace platform {

ClientThread::ClientThread(std::string name) : name_(std::move(name)) {
    thread_ = std::thread([this] { Loop(); });
}

ClientThread::~ClientThread() {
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
        if (tasks_.empty()) idle_.notify_all();
    }
    // Dropped tasks count as done for anyone waiting.
    while (!tasks_.empty()) tasks_.pop();
    idle_.notify_all();
}

}  // namespace platform
