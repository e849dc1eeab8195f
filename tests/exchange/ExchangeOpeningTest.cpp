/*
 * Tests how the exchange window is opened and how the numbered panel buttons drive it, with a
 * recording window in place of a real one. The void overrides append to one list, so comparing
 * that list checks both which calls were made and their order. The button tests fetch the window
 * through a callable that logs itself first, so the moment of the fetch is checked too. Questions
 * and refusals land in the scripted prompter.
 */
#include <gtest/gtest.h>

#include "exchange/ExchangeOpening.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

namespace exchange_opening_test {

// A window that records what it was asked, in order.
class ОкноЗаписей final : public ОкноОбмена {
public:
    void задатьПоиск(const QString& find, const QString& findZip) override { calls << "find " + find + " " + findZip; }
    // Only the first two of the five flags reach the list, each written as 1 or 0.
    void задатьРазвернутость(const std::array<bool, 5>& msWQ) override {
        calls << QStringLiteral("msWQ %1%2").arg(msWQ[0]).arg(msWQ[1]);
    }
    void показать() override { calls << "show"; }
    void Form_Activate() override { calls << "activate"; }
    void Toolbar1_ButtonClick(const QString& key) override { calls << key; }
    // Not recorded in the list, so a test can't tell from it when or how often the selection was
    // read.
    std::optional<std::pair<QString, QString>> выбранныйПакет() const override { return selected; }
    void датьФокус() override { calls << "focus"; }

    QStringList calls;
    // The file name comes first and the full path second; nullopt means nothing is selected.
    std::optional<std::pair<QString, QString>> selected;
};

class ExchangeOpening : public testing::Test {
protected:
    // The callable captures the fixture and returns its window by reference, so it must not
    // outlive the test.
    std::function<ОкноОбмена&()> keyMail() {
        return [this]() -> ОкноОбмена& {
            window.calls << "keyMail";
            return window;
        };
    }
    ОкноЗаписей window;
    ScriptedPrompter prompter;
    const ПланОбмена plan{"/p/План.vmr", "/p/План.zip"};
};

}  // namespace exchange_opening_test

using exchange_opening_test::ExchangeOpening;

TEST_F(ExchangeOpening, OpeningHandsOverThePlanAndTheRememberedGroups) {
    // Stored before the opening, which is expected to turn it into "msWQ 10": first flag on,
    // second off.
    SettingsStore::setValue("Setting", "fileexpand", "True");
    ОткрытьОбмен([this]() -> ОкноОбмена& { return window; }, plan);
    EXPECT_EQ(window.calls, (QStringList{"find /p/План.vmr /p/План.zip", "msWQ 10", "show", "activate"}));
}

TEST_F(ExchangeOpening, ThePanelButtons) {
    КнопкаОтправки(1, keyMail(), plan);
    EXPECT_EQ(window.calls, (QStringList{"keyMail", "find /p/План.vmr /p/План.zip", "keyRefresh", "focus"}));
    window.calls.clear();
    // Differs from button 1 only in the missing "keyRefresh"; the plan is still handed over and
    // the focus still set.
    КнопкаОтправки(2, keyMail(), plan);
    EXPECT_EQ(window.calls, (QStringList{"keyMail", "find /p/План.vmr /p/План.zip", "focus"}));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ExchangeOpening, SendingAsksFirstAndRefusesWithoutAPackage) {
    const QString refusal = "Отправка невозможна, т.к. ZIP-архив не сформирован и/или путь к нему не введен в поле \"Имя файла "
                            "ZIP-архива\" раздела \"XML\".";
    // Two forms of "no package": no selection at all, and a selection whose both fields hold the
    // placeholder text. Both must end in the same refusal, without "keySend".
    for (const auto& selected : {std::optional<std::pair<QString, QString>>{},
                                 std::optional<std::pair<QString, QString>>{{"ZIP-архив не сформирован", "ZIP-архив не сформирован"}}}) {
        window.calls.clear();
        prompter.clear();
        window.selected = selected;
        КнопкаОтправки(3, keyMail(), plan);
        EXPECT_EQ(window.calls, (QStringList{"keyMail", "find /p/План.vmr /p/План.zip", "activate", "focus"}));
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].text, refusal);
        EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Critical);
    }
    window.selected = std::make_pair(QStringLiteral("План.zip"), QStringLiteral("/p/Архив/План.zip"));
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        window.calls.clear();
        prompter.clear();
        prompter.answer(answer);
        КнопкаОтправки(3, keyMail(), plan);
        ASSERT_EQ(prompter.shown().size(), 1);
        // The name is the first half of the pair, while the folder is the second half without its
        // last part: "/p/Архив/План.zip" gives "/p/Архив".
        EXPECT_EQ(prompter.shown()[0].text, "Отправить ZIP-архив \"План.zip\", сохраненный в папке \"/p/Архив\"?");
        EXPECT_EQ(prompter.shown()[0].buttons, MessageButtons::YesNo);
        // One comparison covers both answers: "keySend" must be present after Yes and absent after
        // No.
        EXPECT_EQ(window.calls.contains("keySend"), answer == Answer::Yes);
    }
}
