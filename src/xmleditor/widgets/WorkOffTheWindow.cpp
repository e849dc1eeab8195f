#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <memory>
#include <mutex>
#include <thread>

#include "xmleditor/widgets/WorkOffTheWindow.h"

namespace загрузка_текста {

namespace {

// How often the window's thread looks at «Отмена» and the share done while a work runs.
constexpr int kLookMs = 25;

}  // namespace

bool выполнитьВФоне(const std::function<void(Связь&)>& работа, const Ход& ход) {
    // Shared with the thread, which outlives this call when the user cancels. The window's thread
    // waits in an event loop of its own, which the work's end quits at once (posted while the
    // loop is there: the mutex keeps it so); in between the window's events go on, and its thread
    // wakes for nothing else but a look at the user's «Отмена» and the share done.
    struct Shared {
        Связь связь;
        std::mutex mutex;
        QEventLoop* loop = nullptr;
    };
    const auto shared = std::make_shared<Shared>();
    QEventLoop loop;
    shared->loop = &loop;
    std::thread worker([работа, shared] {
        работа(shared->связь);
        const std::lock_guard lock(shared->mutex);
        if (shared->loop)
            QMetaObject::invokeMethod(shared->loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    bool cancelled = false;
    int shown = -1;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (ход.отменено && ход.отменено()) {
            cancelled = true;
            loop.quit();
        } else if (const int percent = shared->связь.процент; percent != shown && percent >= 0 && ход.процент) {
            ход.процент(shown = percent);
        }
    });
    look.start(kLookMs);
    loop.exec();
    look.stop();
    {
        const std::lock_guard lock(shared->mutex);
        shared->loop = nullptr;
    }
    if (cancelled) {
        shared->связь.стоп = true;
        worker.detach();
        return false;
    }
    worker.join();
    return true;
}

bool выполнитьВФоне(const std::function<void()>& работа, const Ход& ход) {
    return выполнитьВФоне([работа](Связь&) { работа(); }, ход);
}

}  // namespace загрузка_текста
