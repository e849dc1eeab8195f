/*
 * Runs work on a thread of its own while the caller waits in a local event loop, and shows a
 * progress window if the work takes long. Two shared atomic flags link the threads: `cancel` asks
 * the work to stop, and `done`, polled by a timer, reports its end. Finished work is joined;
 * cancelled work is detached and ends by itself.
 */
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <thread>

#include "tools/widgets/SchemaWorkProgress.h"

#include "app/Globals.h"

namespace {

// How long work may run before its progress window shows.
constexpr int kProgressDelayMs = 300;
// How often the window's thread looks whether the work has ended.
constexpr int kPollMs = 15;

}  // namespace

// Returns true only for work that ended without a cancel. The work may outlast this call, so it
// must own what it uses, and an exception leaving it would terminate the program.
bool выполнитьСОжиданием(const std::function<void(const std::atomic<bool>&)>& работа, QWidget* parent,
                         const QString& текст, const std::function<void()>& послеОтмены, bool модально) {
    struct Состояние {
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
    };
    const auto state = std::make_shared<Состояние>();
    std::thread worker([state, работа] {
        работа(state->cancel);
        state->done = true;
    });
    QDialog window(parent);
    window.setObjectName(QStringLiteral("schemaCompileProgress"));
    window.setWindowTitle(НазваниеПрограммы);
    window.setModal(модально);
    auto* label = new QLabel(текст, &window);
    label->setWordWrap(true);
    auto* bar = new QProgressBar(&window);
    bar->setRange(0, 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &window);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addWidget(buttons);
    window.setMinimumWidth(460);
    QEventLoop loop;
    // «Отмена», Escape and the window's close button alike.
    QObject::connect(&window, &QDialog::rejected, &loop, [&] {
        state->cancel = true;
        loop.quit();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (state->done)
            loop.quit();
    });
    poll.start(kPollMs);
    QTimer::singleShot(kProgressDelayMs, &window, [&] {
        if (!state->done && !state->cancel)
            window.show();
    });
    if (!state->done)
        loop.exec();
    poll.stop();
    window.hide();
    // A cancel wins even if the work has just finished, so the caller then gets false and the
    // callback.
    if (state->done && !state->cancel) {
        worker.join();
        return true;
    }
    // Matters when the loop ended without «Отмена», as when the application quits.
    state->cancel = true;
    worker.detach();
    if (послеОтмены && parent) {
        // The end of the stopped work, looked for on the window's thread.
        auto* wait = new QTimer(parent);
        // The timer belongs to `parent`, so the callback is dropped if that window is destroyed
        // first.
        QObject::connect(wait, &QTimer::timeout, parent, [wait, state, послеОтмены] {
            if (!state->done)
                return;
            wait->stop();
            wait->deleteLater();
            послеОтмены();
        });
        wait->start(kPollMs);
    }
    return false;
}
