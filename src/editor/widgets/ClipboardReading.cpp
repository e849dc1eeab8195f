#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>

#include <mutex>
#include <thread>

#include "editor/widgets/ClipboardReading.h"

#include "app/Globals.h"

namespace {

// How long the user's input waits for a reading before its progress window shows.
constexpr int kОкноЧерезМс = 250;

}  // namespace

bool ПрочитатьБуферВФоне(QWidget* окно, const std::function<void()>& чтение, std::atomic<bool>& стоп) {
    // The end of the reading quits the loop the window's thread waits in (posted while the loop is
    // there: the mutex keeps it so).
    struct Shared {
        std::mutex mutex;
        QEventLoop* loop = nullptr;
        bool done = false;
    } shared;
    QEventLoop loop;
    shared.loop = &loop;
    std::thread worker([&чтение, &shared] {
        чтение();
        const std::lock_guard lock(shared.mutex);
        shared.done = true;
        if (shared.loop)
            QMetaObject::invokeMethod(shared.loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    const auto done = [&shared] {
        const std::lock_guard lock(shared.mutex);
        return shared.done;
    };
    QTimer::singleShot(kОкноЧерезМс, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    bool cancelled = false;
    if (!done()) {
        QProgressDialog progress(QStringLiteral("Чтение буфера обмена..."), QStringLiteral("Отмена"), 0, 0, окно);
        progress.setObjectName(QStringLiteral("clipboardReading"));
        progress.setWindowTitle(НазваниеПрограммы);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
            cancelled = true;
            loop.quit();
        });
        progress.show();
        // The end posted after the first wait is heard by this one.
        if (!done())
            loop.exec();
    }
    {
        const std::lock_guard lock(shared.mutex);
        shared.loop = nullptr;
        cancelled = cancelled && !shared.done;
    }
    if (cancelled)
        стоп = true;
    worker.join();
    return !cancelled;
}
