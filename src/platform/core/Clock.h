#pragma once

namespace varoziz {

// The single source of "now" for the whole program, as a date-time value (days since
// 30 December 1899, the fraction being the time of day). Tests replace it to move time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

// Local wall-clock time of the machine.
class SystemClock final : public Clock {
public:
    double now() const override;
};

// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0.0)
        : m_now(start) {}
    double now() const override { return m_now; }
    void set(double value) { m_now = value; }
    void advanceSeconds(double seconds) { m_now += seconds / 86400.0; }

private:
    double m_now = 0.0;
};

} // namespace varoziz
