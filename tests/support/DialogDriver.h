#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>
#include <optional>
#include <source_location>
#include <vector>

#include "support/ModalWindows.h"

namespace modal {

// The driver of the modal windows that one command of a test brings up, answered as the user
// answers them. Each window that comes up is recorded (its class in kinds(), its object name in
// names(), its caption in titles()) and handed to the answer given for its class; a window of no such class is closed.
// An answer returns true when its window is the last one the test waits for (done() then
// holds). The driver watches from its making until it is dropped:
//
//     modal::Driver driver;
//     driver.confirm<ImportOptionsDialog>();
//     driver.on<ChoiceDialog>([](ChoiceDialog& d) { modal::click(d.cancelButton()); return true; });
//     window->commandTable().ButtonMenuClick(item);
//     EXPECT_EQ(driver.names(), (QStringList{"frmImKoor", "VibUch"}));
//
// A driver made with one answer hands it every window, whatever its class (the windows of a
// command whose classes the test does not name: message boxes, file and input dialogs):
//
//     modal::Driver driver([&](QWidget* up) { return modal::click(up, "Да"); });
//
// A running task's progress window (modal::isProgressWindow) is neither handed over nor closed:
// it shows only on a slow machine, and closing it would cancel the task. A test of the progress
// window itself asks for it: modal::Driver driver(answer, modal::Progress::Answered).
//
// Message boxes answered with planned buttons, their texts and icons kept: modal::MessageBoxes.
class Driver {
public:
    Driver() = default;
    explicit Driver(std::function<bool(QWidget*)> answer, Progress progress = Progress::LetRun) : m_progress(progress) {
        m_answers.push_back([answer = std::move(answer)](QWidget* window) -> std::optional<bool> {
            return answer(window);
        });
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The answer to a window of class Dialog (the first answer given for a class serves).
    template <class Dialog>
    Driver& on(std::function<bool(Dialog&)> answer) {
        m_answers.push_back([answer = std::move(answer)](QWidget* window) -> std::optional<bool> {
            if (auto* dialog = qobject_cast<Dialog*>(window))
                return answer(*dialog);
            return std::nullopt;
        });
        return *this;
    }
    // A window of class Dialog confirmed as it stands: a click on its okButton().
    template <class Dialog>
    Driver& confirm(bool last = false) {
        return on<Dialog>([last](Dialog& dialog) {
            click(dialog.okButton());
            return last;
        });
    }

    const QStringList& kinds() const { return m_kinds; }
    const QStringList& names() const { return m_names; }
    const QStringList& titles() const { return m_titles; }
    bool done() const { return m_watch.done(); }
    // Whether every window that came up is closed again.
    bool closed() const { return m_watch.closed(); }
    // How many windows came up.
    int answered() const { return m_watch.answered(); }

private:
    bool answer(QWidget* window) {
        m_kinds << QString::fromLatin1(window->metaObject()->className());
        m_names << window->objectName();
        m_titles << window->windowTitle();
        for (const auto& answer : m_answers)
            if (const std::optional<bool> last = answer(window))
                return *last;
        window->close();
        return false;
    }

    QStringList m_kinds;
    QStringList m_names;
    QStringList m_titles;
    std::vector<std::function<std::optional<bool>(QWidget*)>> m_answers;
    Progress m_progress = Progress::LetRun;
    // Last: it watches once the rest is there.
    detail::Watch m_watch{[this](QWidget* window) { return answer(window); }, m_progress};
};

// Waits until every window the driver's command brought up is closed and no popup is open, then
// lets the events they left run (posted events, deferred deletes, timers due): what the command
// does after its dialogs is done; false, saying so, when a window stayed up for `ms`.
inline bool settle(const Driver& driver, int ms = kAMomentMs,
                   const std::source_location where = std::source_location::current()) {
    const bool closed = waitFor([&driver] { return driver.closed() && !QApplication::activePopupWidget(); },
                                QStringLiteral("the command's windows closed"), ms, where);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return closed;
}

// The message boxes a test's command brings up, answered as the user would: each box is noted
// (text and icon) and closed with the next planned button, else with its default button (Enter
// where it has none); a window of another class is left to the test. With TESSERA_SCREENSHOTS
// set, each box is saved there as "<name>-<n>.png" first.
class MessageBoxes {
public:
    explicit MessageBoxes(QString name) : m_name(std::move(name)) {
        m_driver.on<QWidget>([this](QWidget& window) {
            if (auto* box = qobject_cast<QMessageBox*>(&window))
                answer(*box);
            return false;
        });
    }

    struct Shown {
        QString text;
        QMessageBox::Icon icon;
    };
    QList<Shown> shown;
    // The buttons of the next boxes, in order.
    QList<QMessageBox::StandardButton> planned;
    // Looks at each box (and the windows behind it) before it is answered.
    std::function<void(QMessageBox*)> onShown;

    QStringList texts() const {
        QStringList list;
        for (const Shown& box : shown)
            list << box.text;
        return list;
    }

private:
    void answer(QMessageBox& box) {
        shown.append({box.text(), box.icon()});
        if (onShown)
            onShown(&box);
        if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
            box.grab().save(folder + QStringLiteral("/%1-%2.png").arg(m_name).arg(shown.size()));
        QAbstractButton* button = box.defaultButton();
        if (!planned.isEmpty())
            button = box.button(planned.takeFirst());
        if (button)
            button->click();
        else
            QTest::keyClick(&box, Qt::Key_Return);
    }

    QString m_name;
    Driver m_driver;
};

}  // namespace modal
