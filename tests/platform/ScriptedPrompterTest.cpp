#include <gtest/gtest.h>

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
