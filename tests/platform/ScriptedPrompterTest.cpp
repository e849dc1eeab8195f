#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ScriptedPrompter.h"

#include "support/QtPrinters.h"

TEST(ScriptedPrompter, RecordsMessagesAndAnswersFromTheScript) {
    ScriptedPrompter script;
    script.answer(Answer::No);
    EXPECT_EQ(prompter().message("Сохранить?", MessageButtons::YesNoCancel, MessageIcon::Question), Answer::No);
    // Unscripted: the default answer, else the first button.
    EXPECT_EQ(prompter().message("a", MessageButtons::YesNo, MessageIcon::None, {}, Answer::No), Answer::No);
    EXPECT_EQ(prompter().message("b", MessageButtons::OkCancel), Answer::Ok);
    script.type(QString("План 2"));
    EXPECT_EQ(prompter().input("Имя"), std::optional<QString>("План 2"));
    EXPECT_EQ(prompter().input("Имя"), std::nullopt);
    EXPECT_EQ(script.texts(), (QStringList{"Сохранить?", "a", "b", "Имя", "Имя"}));
    EXPECT_EQ(script.shown().first().icon, MessageIcon::Question);
}

// A question with named buttons is answered by a caption of the script, else by its default
// button; a caption the question lacks fails the test that scripted it.
TEST(ScriptedPrompter, AnswersAQuestionWithNamedButtonsByTheCaptionPressed) {
    ScriptedPrompter script;
    const QList<NamedButton> buttons{{"Сохранить копию"}, {"Перезаписать", ButtonRole::Destructive}};
    script.press("Перезаписать");
    EXPECT_EQ(prompter().choose("Файл существует.", buttons, 0, 0), 1);
    EXPECT_EQ(prompter().choose("Снова.", buttons, 0, 1), 0);
    script.press("Удалить");
    EXPECT_THROW(prompter().choose("Ещё.", buttons, 0, 0), std::invalid_argument);
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown().first().text, "Файл существует.");
    EXPECT_EQ(script.shown().first().captions, (QStringList{"Сохранить копию", "Перезаписать"}));
    EXPECT_EQ(script.shown().first().icon, MessageIcon::Question);
    // A message whose standard buttons are named keeps its captions and its answers.
    script.answer(Answer::No);
    EXPECT_EQ(prompter().messageNamed("Заменить?", MessageButtons::YesNoCancel, {"Заменить", "Сохранить как..."}),
              Answer::No);
    EXPECT_EQ(script.shown().last().captions, (QStringList{"Заменить", "Сохранить как..."}));
}

// Before a prompter is installed, a question presses its default button.
TEST(ScriptedPrompter, TheSilentPrompterPressesTheDefaultButtonOfAQuestion) {
    const Service<Prompter>::Scope silent(nullptr);
    EXPECT_EQ(prompter().choose("?", {{"А"}, {"Б"}, {"В"}}, 2, 0), 2);
}

TEST(ScriptedPrompter, RestoresThePreviousPrompterAndSink) {
    Prompter* before = &prompter();
    StatusSink* sinkBefore = &statusSink();
    {
        ScriptedPrompter script;
        RecordingStatusSink sink;
        EXPECT_EQ(&prompter(), &script);
        statusSink().showStatus("Файл успешно открыт.");
        EXPECT_EQ(sink.texts(), QStringList{"Файл успешно открыт."});
    }
    EXPECT_EQ(&prompter(), before);
    EXPECT_EQ(&statusSink(), sinkBefore);
}
