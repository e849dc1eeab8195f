#pragma once

// A timer of the window's thread, ticking every 20 ms while it lives: the longest it waited (an
// event loop held by the window shows as a long wait), and a look at the window at each tick.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

class EventLoopTicks {
public:
    explicit EventLoopTicks(std::function<void()> look = {}) : m_look(std::move(look)) {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
            if (m_look)
                m_look();
        });
        m_timer.start(20);
    }
    qint64 longestGap() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    std::function<void()> m_look;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};
