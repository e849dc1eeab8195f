#pragma once

#include <atomic>
#include <functional>

namespace загрузка_текста {

// What the window is told while the work goes on, and asks of it.
struct Ход {
    std::function<void(int процент)> процент;  // the share filled; -1 while the file is read
    std::function<bool()> отменено;             // the user pressed «Отмена» (or closed the window)
};

// What a work on a thread of its own shares with the window's thread: the window's wish that it
// stop (the user cancelled), and how far it got (the percent shown; -1 while it cannot say).
struct Связь {
    std::atomic<bool> стоп = false;
    std::atomic<int> процент = -1;
};

// Runs `работа` on a thread of its own while the window's events go on, the percent it gives
// shown through `ход`. True when it is done; false as soon as the user cancelled: the work is
// told to stop and let go, owning what it uses.
bool выполнитьВФоне(const std::function<void(Связь&)>& работа, const Ход& ход);
bool выполнитьВФоне(const std::function<void()>& работа, const Ход& ход);

}  // namespace загрузка_текста
