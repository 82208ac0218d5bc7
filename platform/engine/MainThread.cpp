/*
 * Keeps a mutex-guarded queue that Post fills and Drain empties, and the id of the thread regarded
 * as main.
 */
#include "platform/engine/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/World.h"

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::thread::id g_main = std::this_thread::get_id();
}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(g_mutex);
        // Swapping lets the work run without the lock, so it may call Post itself; what it posts
        // waits for the next Drain.
        work.swap(g_queue);
    }
    for (auto& w : work)
        if (w) SafeCall(w);
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == g_main;
}

void MainThread::Adopt() {
    g_main = std::this_thread::get_id();
}

void MainThread::Clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}
