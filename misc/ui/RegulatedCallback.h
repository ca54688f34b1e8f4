// Progress callback that passes on only every N-th notification.
#pragma once

class RegulatedCallback {
public:
    RegulatedCallback() : m_interval(1), m_counter(0) {}
    // A negative interval is stored as 0: nothing passes.
    explicit RegulatedCallback(int interval) : m_interval(interval < 0 ? 0 : interval), m_counter(0) {}
    virtual ~RegulatedCallback() = default;
    RegulatedCallback(const RegulatedCallback&) = default;
    RegulatedCallback& operator=(const RegulatedCallback&) = default;

    // Stores the interval as given (a negative one passes every |interval|-th
    // call) and restarts the count.
    virtual void SetInterval(int interval) {
        m_interval = interval;
        m_counter = 0;
    }
    // What a subclass does on every N-th notification.
    virtual void Callback(void* data) = 0;
    // Called by the reporting operation once per step.
    virtual void Notify(void* data) {
        if (m_interval == 0) return;
        ++m_counter;
        if (m_counter % m_interval == 0) Callback(data);
    }

protected:
    int m_interval;
    int m_counter;
};
