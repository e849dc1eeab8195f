#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <source_location>

#include "platform/ColourChooser.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/widgets/DialogColourChooser.h"
#include "platform/widgets/DialogFileChooser.h"
#include "platform/widgets/DialogPrompter.h"
#include "support/Waits.h"

// The program's real dialogs (message and input boxes, file and colour choosers) for a test
// that answers them as the user does; the silent ones come back afterwards.
class RealDialogs {
public:
    RealDialogs() : m_prompter(QStringLiteral("Тессера: Межевой план")) {}
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

private:
    DialogPrompter m_prompter;
    DialogFileChooser m_files;
    DialogColourChooser m_colours;
    Service<Prompter>::Scope m_prompterInstalled{m_prompter};
    Service<FileChooser>::Scope m_filesInstalled{m_files};
    Service<ColourChooser>::Scope m_coloursInstalled{m_colours};
};

namespace modal {

// The visible, enabled button of a window whose text (without "&") is `text`; nullptr when none.
inline QAbstractButton* button(QWidget* window, const QString& text) {
    if (!window)
        return nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && b->text().remove(u'&') == text)
            return b;
    return nullptr;
}

// The button of a window's button box that plays `role` (accept: OK, Open, Choose; reject:
// Cancel); nullptr when none.
inline QAbstractButton* buttonOfRole(QWidget* window, QDialogButtonBox::ButtonRole role) {
    if (!window)
        return nullptr;
    for (QDialogButtonBox* box : window->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == role && b->isVisible() && b->isEnabled())
                return b;
    return nullptr;
}

// A click of the user's mouse on a button; false when there is none.
inline bool click(QAbstractButton* b) {
    if (!b)
        return false;
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    return true;
}
inline bool click(QWidget* window, const QString& text) { return click(button(window, text)); }

// The name typed into a file dialog's name box (the box of an input dialog), then its accept button.
inline bool typeAndAccept(QWidget* window, const QString& text) {
    QLineEdit* edit = window ? window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!edit && window)
        edit = window->findChild<QLineEdit*>();
    if (!edit)
        return false;
    edit->selectAll();
    QTest::keyClicks(edit, QString());
    edit->setText(text);
    return click(buttonOfRole(window, QDialogButtonBox::AcceptRole));
}

// Whether a modal window is a running task's progress window (the export's, the classifier's
// conversion, a schema's compile): a progress dialog, or a dialog with a progress bar of its own.
// Such a window shows only where the task runs long (a slow or busy machine), so a test's answers
// are not handed it unless the test asks for it: closing it would cancel the task.
inline bool isProgressWindow(const QWidget* window) {
    return qobject_cast<const QProgressDialog*>(window) ||
           window->findChild<QProgressBar*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

// Whether a watch hands over the progress windows too (a test of the progress window itself)
// or lets them run, as it does by default.
enum class Progress { LetRun, Answered };

namespace detail {

// What modal::Driver (support/DialogDriver.h) watches with; tests use the driver.
// Runs `answer` on each modal window that comes up (other than the windows that were modal
// when the watch began, and the progress windows unless `progress` asks for them) until it
// returns true or the watch is dropped; a timer looks for QApplication::activeModalWidget()
// every 10 ms. `answered` counts the windows handed over.
// Each answer runs from a call of its own, not inside the timer's tick: a timer is not fired
// again while its own handler runs, so a window the answer opens in turn (the question a
// save asks, a nested editor) would stay unanswered and the test would hang.
class Watch {
public:
    explicit Watch(std::function<bool(QWidget*)> answer, Progress progress = Progress::LetRun)
        : m_answer(std::move(answer)), m_progress(progress) {
        m_before = QApplication::activeModalWidget();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(10);
    }
    int answered() const { return m_answered; }
    bool done() const { return m_done; }
    // Whether every window the watch saw is closed.
    bool closed() const {
        for (const QPointer<QWidget>& seen : m_seen)
            if (seen && seen->isVisible())
                return false;
        return true;
    }

private:
    void look() {
        QWidget* up = QApplication::activeModalWidget();
        if (m_done || !up || up == m_before || (m_progress == Progress::LetRun && isProgressWindow(up)))
            return;
        for (const QPointer<QWidget>& seen : std::as_const(m_seen))
            if (seen == up)
                return;
        // A window the answer opens meanwhile (a question after a save) is looked at too.
        m_seen.append(up);
        ++m_answered;
        const QPointer<QWidget> window(up);
        QTimer::singleShot(0, &m_calls, [this, window] {
            if (window && !m_done && m_answer(window))
                m_done = true;
        });
    }

    std::function<bool(QWidget*)> m_answer;
    Progress m_progress;
    QObject m_calls;  // the answers still to run go with the watch
    QTimer m_timer;
    QPointer<QWidget> m_before;
    QList<QPointer<QWidget>> m_seen;
    int m_answered = 0;
    bool m_done = false;
};

}  // namespace detail

// Runs `action` once `condition` holds, looking every 10 ms while the events run on (no event loop
// of its own: for an answer given inside a modal window's loop); after `ms` it says it gave up
// (a failure at the line that asked) and runs `action` all the same, for the test to go on to
// what it then finds. Nothing runs once `context` is gone.
inline void when(QObject* context, std::function<bool()> condition, std::function<void()> action, int ms = kAMomentMs,
                 const std::source_location where = std::source_location::current()) {
    auto* timer = new QTimer(context);
    const auto deadline = std::make_shared<QDeadlineTimer>(ms);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, condition, action, ms, where] {
        if (!condition()) {
            if (!deadline->hasExpired())
                return;
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "gave up after " << ms / 1000.0 << " s waiting for the condition of this line";
        }
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start(10);
}

// With TESSERA_SCREENSHOT_DIR set, the screen as the user sees it (a window and the modal
// window over it) saved there as <name>.png; on a platform without a screen to grab, the
// window `fallback`.
inline void screenshot(const QString& name, QWidget* fallback) {
    const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QApplication::processEvents();
    QPixmap picture;
    if (QGuiApplication::platformName() == u"xcb" && QGuiApplication::primaryScreen())
        picture = QGuiApplication::primaryScreen()->grabWindow(0);
    if (picture.isNull() && fallback)
        picture = fallback->grab();
    picture.save(folder + u'/' + name + QStringLiteral(".png"));
}

}  // namespace modal
