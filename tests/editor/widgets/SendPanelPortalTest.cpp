/*
 * Clicks the send panel's buttons in a real main window and checks what arrives at the portal
 * commands. A recorder takes the place of the installed commands and writes each call into a list
 * held by the fixture, while a scripted prompter answers the questions on the way. The recorder,
 * the plan and the plan's file state are global, so the fixture sets them up before a test and
 * puts them back after it.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/Globals.h"
#include "editor/widgets/MainWindow.h"
#include "editor/widgets/PortalPanel.h"
#include "editor/widgets/ShellCommands.h"
#include "exchange/PortalCommands.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

namespace {
namespace send_panel_portal_test {

// The portal's commands as the send panel reaches them: each call noted with its selection.
class RecordedPortalCommands final : public КомандыПортала {
public:
    struct Call {
        QString key;
        ВыборОбмена selection;
    };
    // The list is held by reference because the recorder is handed over to the installed commands
    // and cannot be reached by the test afterwards. The list has to outlive the recorder.
    explicit RecordedPortalCommands(QList<Call>& calls) : m_calls(calls) {}
    bool доступны() const override { return true; }
    bool выполнить(const QString& key, const ВыборОбмена& selection) override {
        m_calls.append({key, selection});
        return true;
    }

private:
    QList<Call>& m_calls;
};

class SendPanelPortal : public testing::Test {
protected:
    SendPanelPortal() {
        SettingsStore::setValue("User", "QNewPart", "0");
        файлПлана() = {};
        установитьКомандыПортала(std::make_unique<RecordedPortalCommands>(m_calls));
    }
    // Taking the recorder out here comes before the fixture's members are destroyed, so it does
    // not outlive the list it writes to. The changed flag is cleared so that the next test does
    // not inherit an edited plan.
    ~SendPanelPortal() override {
        установитьКомандыПортала(nullptr);
        currentPlan().УстановитьПланИзменен(false);
        файлПлана() = {};
    }
    QList<RecordedPortalCommands::Call> m_calls;
    ScriptedPrompter m_prompter;
};

}  // namespace send_panel_portal_test

using send_panel_portal_test::SendPanelPortal;

TEST_F(SendPanelPortal, SendAndRefreshReachThePortalCommandsWithThePlansPackage) {
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    PortalPanel* panel = window.shell().portalPanel();
    const QString zip = ПапкаПрограммы() + QStringLiteral("/Архив/План 1.zip");
    // The number of the description is turned into the element number for instance 1. A negative
    // number means the description was not found and would address a wrong element, so the test
    // stops there.
    const int d = НомерЗакладки(QStringLiteral("XMLПутьКФайлуZIP"));
    ASSERT_GE(d, 0);
    currentPlan().setValue(НомерЭлемента(1, d), zip);

    // The question to save (No), then the package's own question: No sends nothing.
    m_prompter.answer(Answer::No);
    // A send asks two questions, so two answers are queued before the click, in the order of
    // asking. The first No declines saving and does not stop the send; the second decides it.
    m_prompter.answer(Answer::No);
    panel->sendButton()->click();
    ASSERT_EQ(m_prompter.shown().size(), 2);
    EXPECT_EQ(m_prompter.shown()[1].text, QStringLiteral("Отправить ZIP-архив \"План 1.zip\", сохраненный в папке \"%1\"?")
                                              .arg(QFileInfo(zip).absolutePath()));
    EXPECT_TRUE(m_calls.isEmpty());
    // Yes: the send with the plan's path and package, over the main window.
    m_prompter.answer(Answer::No);
    m_prompter.answer(Answer::Yes);
    panel->sendButton()->click();
    ASSERT_EQ(m_calls.size(), 1);
    EXPECT_EQ(m_calls[0].key, QStringLiteral("keySend"));
    EXPECT_EQ(m_calls[0].selection.путьZip, zip);
    EXPECT_TRUE(m_calls[0].selection.путьПлана.endsWith(QStringLiteral("/План 1.vmr")))
        << m_calls[0].selection.путьПлана.toStdString();
    EXPECT_EQ(m_calls[0].selection.окно, &window);
    // "Обновить все": the refresh, without a question.
    m_prompter.clear();
    // The prompter was cleared just before, so an empty list of questions afterwards belongs to
    // the refresh alone.
    panel->refreshButton()->click();
    ASSERT_EQ(m_calls.size(), 2);
    EXPECT_EQ(m_calls[1].key, QStringLiteral("keyRefresh"));
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

}  // namespace
