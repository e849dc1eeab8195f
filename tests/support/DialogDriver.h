#pragma once

#include "support/ModalWindows.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace modal {

// The driver of the modal windows that one command of a test brings up, answered as the user
// answers them. Each window that comes up is recorded (its class in kinds(), its object name in
// names(), its caption in titles()) and handed to the answer given for its class; a window of no such class is closed.
// An answer returns true when its window is the last one the test waits for (done() then
// holds). The driver watches (modal::Watch) from its making until it is dropped:
//
//     modal::Driver driver;
//     driver.confirm<ImportOptionsDialog>();
//     driver.on<ChoiceDialog>([](ChoiceDialog& d) { modal::click(d.cancelButton()); return true; });
//     window->commandTable().ButtonMenuClick(item);
//     EXPECT_EQ(driver.names(), (QStringList{"frmImKoor", "VibUch"}));
class Driver {
public:
    Driver() = default;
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
    // Last: it watches once the rest is there.
    Watch m_watch{[this](QWidget* window) { return answer(window); }};
};

}  // namespace modal
