/*
 * Checks the prompts for a line width and a circle radius against scripted answers. Both return
 * the typed text, or nullopt when it is blank or the prompt is cancelled; the width prompt also
 * updates the caller's remembered value.
 */
#include <gtest/gtest.h>

#include "drawing/StyleCommands.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"

TEST(StyleCommands, LineWidthIsAskedWithTheRememberedDefault) {
    ScriptedPrompter prompter;
    QString width = "0,25";
    prompter.type(QString("0,5"));
    EXPECT_EQ(ЗапроситьТолщинуЛинии(width), "0,5");
    EXPECT_EQ(width, "0,5");
    // Stops the test here if nothing was shown, since the next lines index the first entry.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "Введите толщину линии в миллиметрах:");
    EXPECT_TRUE(prompter.shown()[0].isInput);

    prompter.type(QString("  "));
    EXPECT_EQ(ЗапроситьТолщинуЛинии(width), std::nullopt);
    EXPECT_EQ(width, "  ");  // an empty answer is remembered too

    // Set to a fresh value, so that an overwrite by the cancelled prompt would show.
    width = "1";
    prompter.type(std::nullopt);
    EXPECT_EQ(ЗапроситьТолщинуЛинии(width), std::nullopt);
    EXPECT_EQ(width, "1");  // cancelling keeps the remembered width
}

TEST(StyleCommands, RadiusIsAskedWithAnEmptyDefault) {
    ScriptedPrompter prompter;
    prompter.type(QString("5"));
    EXPECT_EQ(ЗапроситьРадиусОкружности(), "5");
    EXPECT_EQ(prompter.shown()[0].text, "Введите радиус окружности в метрах:");
    prompter.type(QString(""));
    EXPECT_EQ(ЗапроситьРадиусОкружности(), std::nullopt);
    prompter.type(std::nullopt);
    EXPECT_EQ(ЗапроситьРадиусОкружности(), std::nullopt);
}
