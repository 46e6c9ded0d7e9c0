#pragma once
// A lock over one critical section, for the queues the news flash shares between threads.
#include <mutex>

class CSlockPlus {
public:
    virtual ~CSlockPlus() = default;
    void Lock() { mutex_.lock(); }
    void Unlock() { mutex_.unlock(); }
    // So that a condition variable can wait on it.
    void lock() { Lock(); }
    void unlock() { Unlock(); }

private:
    std::mutex mutex_;
};

// Holds a CSlockPlus for one scope.
class CSlockPlusHold {
public:
    explicit CSlockPlusHold(CSlockPlus& lock) : lock_(lock) { lock_.Lock(); }
    ~CSlockPlusHold() { lock_.Unlock(); }
    CSlockPlusHold(const CSlockPlusHold&) = delete;
    CSlockPlusHold& operator=(const CSlockPlusHold&) = delete;

private:
    CSlockPlus& lock_;
};
