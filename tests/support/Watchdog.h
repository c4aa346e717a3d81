#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace varoziz::test {

// Guards code that must neither hang nor swallow memory: when it takes longer than allowed,
// or the process grows by more than the allowance, the test program ends with a message
// instead of waiting forever or filling the machine's memory.
class Watchdog {
public:
    explicit Watchdog(std::string what, std::chrono::seconds limit = std::chrono::seconds(20),
                      long growthMegabytes = 1024)
        : m_what(std::move(what))
        , m_startKb(residentKb())
        , m_growthKb(growthMegabytes * 1024) {
        m_thread = std::thread([this, limit] { watch(limit); });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    static long residentKb() {
        std::ifstream status("/proc/self/status");
        std::string word;
        while (status >> word)
            if (word == "VmRSS:") {
                long kb = 0;
                status >> kb;
                return kb;
            }
        return 0;
    }

    void watch(std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_done; })) {
            const char* problem = nullptr;
            if (std::chrono::steady_clock::now() > deadline)
                problem = "did not finish in time";
            else if (residentKb() - m_startKb > m_growthKb)
                problem = "took far too much memory";
            if (problem) {
                std::fprintf(stderr, "Watchdog: %s %s\n", m_what.c_str(), problem);
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    std::string m_what;
    long m_startKb;
    long m_growthKb;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

} // namespace varoziz::test
