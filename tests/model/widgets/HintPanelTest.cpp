/*
 * Checks a hint panel's initial state, then shows two hints in turn on the same panel: the first
 * replaces caption and text, the second has no caption and replaces the text alone.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "model/HelpTexts.h"
#include "model/widgets/HintPanel.h"
#include "support/QtPrinters.h"

namespace {

TEST(HintPanel, ShowsTheHintAndKeepsTheCaptionWhenNoneIsGiven) {
    HintPanel panel;
    EXPECT_EQ(panel.title(), "Панель информации:");
    EXPECT_EQ(panel.objectName(), "Frm2");
    EXPECT_TRUE(panel.textBox()->isReadOnly());

    panel.показать({QStringLiteral("Титульный лист"), QStringLiteral("Поле\r\n    Текст подсказки.")});
    EXPECT_EQ(panel.title(), "Титульный лист");
    // The line break passed as \r\n comes back as a plain \n.
    EXPECT_EQ(panel.text(), "Поле\n    Текст подсказки.");
    EXPECT_EQ(panel.textBox()->font().pointSize(), 10);

    panel.показать({std::nullopt, ТекстПодсказкаНеНайдена()});
    EXPECT_EQ(panel.title(), "Титульный лист");
    EXPECT_TRUE(panel.text().startsWith("Подсказка не найдена.\n\n"));
}

}  // namespace
